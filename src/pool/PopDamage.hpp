#pragma once
// The floating damage number over a hit enemy: pops up, rises 1.5 units slowing down, shrinks away
// and returns itself to the pool 0.9 s after it was started.
//
// So that every number of a volley or a crowd stays readable, a number starts at the nearest place
// around where it was put (in lanes beside it and rows below and above it) from which its whole
// flight stays clear of the numbers still in the air; where none is clear, the place it crosses
// least. It keeps its start low enough that its top never reaches the ceiling it is given (the HUD's
// band); it then rises exactly as any other. Dark copies of the text around it (its outline) keep it
// readable on every background.
#include <limits>
#include <string>
#include <vector>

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

    static constexpr float kNoCeiling = std::numeric_limits<float>::infinity();
    // The sorting layer the battle's numbers are drawn on: in front of the dinosaur and of every
    // depth line, so no robot standing nearer hides a number.
    static constexpr const char* kFrontLayer = "Layer_4";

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
    // shrink tweens, from a place clear of the numbers in the air near it, with its top kept under
    // the world height `ceiling` all the way up.
    void Init(int n, const std::string& lay, float ceiling = kNoCeiling);
    // The colour of the number just started (the dinosaur's own hits are red).
    void SetColor(engine::Color c);
    // Game seconds since Init.
    double Age() const;
    // Nothing: the number returns itself when its rise ends.
    void Free() {}

    // The drawn box around the number at its age now (world units, x and y = lower-left); empty once
    // it has shrunk away.
    engine::Rect Box() const;

    engine::Ref<engine::TextMesh> txt;  // the world text (template)
    PooledObjectType PoolType = PooledObjectType::PopCrit;
    engine::Ref<engine::SortingGroup> sort;
    engine::Vec3 scaleUp{1.3f, 1.3f, 1};                 // the full size the number grows to
    std::vector<engine::Ref<engine::TextMesh>> outline;  // dark copies around txt (template children)

private:
    // Where a number starts, when, and the size of its box at scale 1 (world units).
    struct Flight {
        engine::Vec2 from;
        double startedAt = -1000;  // game seconds
        engine::Vec2 size;
    };
    engine::Rect BoxAt(const Flight& f, double age) const;
    // Frames of their common flight in which the two boxes meet (0 when they never do).
    int Clashes(const Flight& a, const Flight& b) const;
    // The start for a number put at `at`: see the opening comment.
    engine::Vec2 FreePlace(engine::Vec2 at, engine::Vec2 size, float ceiling) const;
    std::vector<const PopDamage*> NumbersInTheAir() const;

    engine::Color baseColor_ = engine::Color::White();
    Flight flight_;
};
