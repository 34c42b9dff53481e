#pragma once
// One huge bomb falling from the sky with growing speed; on reaching the ground it blasts up to ten
// colliders under it, shakes the camera and destroys itself 2 s later.
#include "engine/Engine.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"

namespace engine {
class BoxCollider2D;
class ParticleSystem;
}  // namespace engine

class SpellMegaBomb final : public engine::Component {
public:
    const char* TypeName() const override { return "SpellMegaBomb"; }

    // Arms the bomb where it stands, `power` damage per enemy caught.
    void Init(int power);
    // The fall, then the blast.
    void FixedUpdate() override;

    engine::Vec3 pos{};
    float speed = 0;                         // fall speed, world units per fixed step
    engine::Ref<engine::BoxCollider2D> col;  // the blast area
    int power = 0;
    engine::Ref<engine::ParticleSystem> ps;  // the explosion
    bool isFree = false;                     // exploded
    engine::Ref<engine::GameObject> bomb;    // the bomb picture

private:
    void Explode();
};
