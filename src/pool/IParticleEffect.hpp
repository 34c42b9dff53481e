#pragma once
// A pooled timed effect that is not driven by this behaviour's particles (explosions whose parts
// play on their own when shown): returns itself `timer` seconds after it was handed out. Despite
// its name it is a behaviour, not an interface.
#include "engine/Engine.hpp"
#include "pool/IPooledObject.hpp"

namespace engine {
class SortingGroup;
}

class IParticleEffect final : public engine::Component, public IPooledObject {
public:
    const char* TypeName() const override { return "IParticleEffect"; }
    const engine::OpTable* GetOps() const override;

    PooledObjectType GetPoolType() const override { return PoolType; }
    void SetPoolType(PooledObjectType type) override { PoolType = type; }
    // Once, after the pool made the object: remembers its sorting group.
    void InitObject() override;
    // Handed out: schedules the return after `timer`.
    void OnObjectSpawn() override;
    void OnObjectDespawn() override {}
    void Despawn() override;

    // Draws the effect on the sorting layer "Layer_" + lay.
    void Init(int lay);

    PooledObjectType PoolType = PooledObjectType::PopCrit;
    float timer = 1;  // seconds of game time from hand-out to return (template)
    engine::Ref<engine::SortingGroup> sort;
};
