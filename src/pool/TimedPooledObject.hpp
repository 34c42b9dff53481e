#pragma once
// What the pooled effects and debris that return themselves on a timer share (Scrap, GravityObject,
// IParticleEffect, PooledParticleEffect): they keep their kind, go back to the pool `timer` seconds
// of game time after each hand-out, and publish "Despawn" for game code that returns them earlier.
#include "engine/Engine.hpp"
#include "pool/IPooledObject.hpp"

class TimedPooledObject : public engine::Component, public IPooledObject {
public:
    const engine::OpTable* GetOps() const override;

    PooledObjectType GetPoolType() const override { return PoolType; }
    void SetPoolType(PooledObjectType type) override { PoolType = type; }
    // Handed out: schedules the return after `timer`.
    void OnObjectSpawn() override;
    void OnObjectDespawn() override {}
    // Back to the pool at once.
    void Despawn() override;

    PooledObjectType PoolType = PooledObjectType::PopCrit;
    float timer;  // seconds of game time from hand-out to return (template)

protected:
    explicit TimedPooledObject(float seconds) : timer(seconds) {}
    // The operations every timed object publishes; a kind that adds its own starts from a copy.
    static const engine::OpTable& TimedOps();
};
