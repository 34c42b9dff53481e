#pragma once
// A pooled particle effect (sparks, a death burst): plays its particles when handed out and returns
// itself once its particle effect's duration is over. Game code may return it earlier; the scheduled
// return is then cancelled so the object is never queued twice.
#include "engine/Engine.hpp"
#include "pool/IPooledObject.hpp"

namespace engine {
class ParticleSystem;
}

class PooledParticleEffect final : public engine::Component, public IPooledObject {
public:
    const char* TypeName() const override { return "PooledParticleEffect"; }
    const engine::OpTable* GetOps() const override;

    PooledObjectType GetPoolType() const override { return PoolType; }
    void SetPoolType(PooledObjectType type) override { PoolType = type; }
    // Once, after the pool made the object: remembers its particle effect and takes its duration.
    void InitObject() override;
    // Handed out: schedules the return after `timer` and plays the particles from the start.
    void OnObjectSpawn() override;
    void OnObjectDespawn() override {}
    // Cancels the scheduled return, then goes back to the pool.
    void Despawn() override;

    PooledObjectType PoolType = PooledObjectType::PopCrit;
    float timer = 1;  // seconds of game time from hand-out to return
    engine::Ref<engine::ParticleSystem> ps;
};
