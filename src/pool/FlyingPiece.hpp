#pragma once
// What Scrap and GravityObject share: the state of the bouncing flight (pool/ScrapFlight.hpp), its
// step every fixed step, and the timed return (3 s out unless the template says otherwise).
#include "engine/Math.hpp"
#include "pool/TimedPooledObject.hpp"

class FlyingPiece : public TimedPooledObject {
public:
    // One step of the flight, every fixed step while it moves.
    void FixedUpdate() override;

    float speedX = 0, speedY = 0;  // world units per fixed step
    float gravX = 0, gravY = 0;    // world units per fixed step, per fixed step
    float jumpY = 0;               // speedY of the next bounce, world units per fixed step
    float groundY = 0;             // world y
    bool isRight = true;
    bool isMove = true;
    engine::Vec3 posVec3{};       // world position
    engine::Vec3 rotationVec3{};  // degrees per fixed step (z)

protected:
    FlyingPiece() : TimedPooledObject(3) {}
};
