#pragma once
// The floating damage number over a hit enemy: pops up, rises 1.5 units slowing down, shrinks away
// and returns itself to the pool 0.9 s after it was started.
//
// So that a volley stays readable, a number started close to others that are still young drifts
// aside while it rises (alternately right and left, further for each neighbour), so a burst fans
// out like a fountain; it starts where it was put and rises exactly as any other. Dark copies of
// the text around it (its outline) keep it readable on every background.
#include <string>
#include <vector>

#include "engine/Deadline.hpp"
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"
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
    // Once, after the pool made the object: remembers its sorting group, its outline texts and the
    // template's colour.
    void InitObject() override;
    // Handed out: nothing; the enemy's Init call starts the number.
    void OnObjectSpawn() override {}
    void OnObjectDespawn() override {}
    void Despawn() override;

    // Shows "-n" on the sorting layer `lay` (in the template's colour) and starts the rise, grow and
    // shrink tweens, from a place beside the young numbers around it.
    void Init(int n, const std::string& lay);
    // The colour of the number just started (the dinosaur's own hits are red).
    void SetColor(engine::Color c);
    // True for kCrowdSeconds of game time after Init: a young number pushes later ones aside.
    bool Crowds() const;
    static constexpr double kCrowdSeconds = 0.45;
    // Nothing: the number returns itself when its rise ends.
    void Free() {}

    engine::Ref<engine::TextMesh> txt;  // the world text (template)
    PooledObjectType PoolType = PooledObjectType::PopCrit;
    engine::Ref<engine::SortingGroup> sort;
    engine::Vec3 scaleUp{1.3f, 1.3f, 1};                 // the full size the number grows to
    std::vector<engine::Ref<engine::TextMesh>> outline;  // dark copies around txt (template children)

    // World units the number drifts sideways while it rises: 0 alone, then +0.55, -0.55, +1.1 ...
    // for each young number started near `at`.
    float Drift(engine::Vec3 at) const;

private:
    engine::Color baseColor_ = engine::Color::White();
    engine::Deadline crowdEnd_;  // the end of the young time started at the last Init (game time)
    engine::Vec3 origin_{};      // where it started rising
};
