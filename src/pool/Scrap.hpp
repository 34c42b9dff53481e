#pragma once
// A piece of scrap flying off a hit or dying enemy: launched up and to one side, it bounces three
// times on the enemy's ground line, spinning less each time, then lies still until its timer
// returns it to the pool.
#include <string>

#include "engine/Math.hpp"
#include "pool/TimedPooledObject.hpp"

namespace engine {
class SpriteRenderer;
}

class Scrap final : public TimedPooledObject {
public:
    Scrap() : TimedPooledObject(3) {}  // 3 s out, unless the template says otherwise
    const char* TypeName() const override { return "Scrap"; }

    // Once, after the pool made the object: picks "Scrap_1".."Scrap_3" for the object's whole life.
    void InitObject() override;

    // Launches the piece from where it is: ground = the line it lands on (world y), layName = the
    // sorting layer, colr = its tint.
    void Init(float ground, const std::string& layName, engine::Color colr);

    // One step of the flight, every fixed step while it moves.
    void FixedUpdate() override;

    engine::Ref<engine::SpriteRenderer> sprite;  // its picture
    float speedX = 0, speedY = 0;              // world units per fixed step
    float gravX = 0, gravY = 0;                // world units per fixed step, per fixed step
    float jumpY = 0;                           // speedY of the next bounce, world units per fixed step
    float groundY = 0;                         // world y
    bool isRight = true;
    bool isMove = true;
    engine::Vec3 posVec3{};       // world position
    engine::Vec3 rotationVec3{};  // degrees per fixed step (z)
};
