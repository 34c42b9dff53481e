#pragma once
// The floating damage number over a hit enemy: pops up, rises 1.5 units slowing down, shrinks away
// and returns itself to the pool 0.9 s after it was started.
#include <string>

#include "engine/Engine.hpp"
#include "engine/Math.hpp"
#include "pool/IPooledObject.hpp"

namespace engine {
class TextMesh;
class SortingGroup;
}  // namespace engine

class PopDamage final : public engine::Component, public IPooledObject {
public:
    const char* TypeName() const override { return "PopDamage"; }
    const engine::OpTable* GetOps() const override;

    PooledObjectType GetPoolType() const override { return PoolType; }
    void SetPoolType(PooledObjectType type) override { PoolType = type; }
    // Once, after the pool made the object: remembers its sorting group.
    void InitObject() override;
    // Handed out: nothing; the enemy's Init call starts the number.
    void OnObjectSpawn() override {}
    void OnObjectDespawn() override {}
    void Despawn() override;

    // Shows "-n" on the sorting layer `lay` and starts the rise, grow and shrink tweens.
    void Init(int n, const std::string& lay);
    // Nothing: the number returns itself when its rise ends.
    void Free() {}

    engine::Ref<engine::TextMesh> txt;  // the world text (template)
    PooledObjectType PoolType = PooledObjectType::PopCrit;
    engine::Ref<engine::SortingGroup> sort;
    engine::Vec3 scaleUp{1.3f, 1.3f, 1};  // the full size the number grows to
};
