#pragma once
// Scrap's twin for templates that bring their own picture: the same bouncing flight, launched a
// little higher, without a tint, drawn on a numbered depth line.
#include "engine/Math.hpp"
#include "pool/TimedPooledObject.hpp"

namespace engine {
class SpriteRenderer;
}

class GravityObject final : public TimedPooledObject {
public:
    GravityObject() : TimedPooledObject(3) {}  // 3 s out, unless the template says otherwise
    const char* TypeName() const override { return "GravityObject"; }

    // Once, after the pool made the object: remembers its renderer.
    void InitObject() override;

    // Launches the piece from where it is: ground = the line it lands on (world y), drawn on the
    // sorting layer "Layer_" + lay.
    void Init(float ground, int lay);

    // One step of the flight, every fixed step while it moves.
    void FixedUpdate() override;

    float speedX = 0, speedY = 0;   // world units per fixed step
    float gravX = 0, gravY = 0;     // world units per fixed step, per fixed step
    float jumpY = 0;                // speedY of the next bounce, world units per fixed step
    float groundY = 0;              // world y
    bool isRight = true;
    bool isMove = true;
    engine::Vec3 posVec3{};       // world position
    engine::Vec3 rotationVec3{};  // degrees per fixed step (z)
    engine::Ref<engine::SpriteRenderer> render;
};
