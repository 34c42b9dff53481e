#pragma once
// A drone's shot: flies straight toward its aim point, hurts the first enemy it touches and is gone
// with a small flash, or fades out the same way once it drops below the ground line.
#include "engine/Engine.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"

namespace engine {
class Collider2D;
}

class DronBullet final : public engine::Component {
public:
    const char* TypeName() const override { return "DronBullet"; }

    // Places the bullet at `start` aimed at `finish` raised by 0.5; `rotation` (the gun's angle) is
    // not needed, the sprite turns along the flight.
    void Init(engine::Vec3 start, engine::Vec3 finish, int power, float rotation);

    void FixedUpdate() override;
    // A contact hurts from its first step on, as long as the bullet has not hit yet.
    void OnTriggerEnter2D(engine::Collider2D& other) override { Hit(other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Hit(other); }

    engine::Vec3 direction{};  // unit vector (or zero)
    engine::Vec3 finish{};
    engine::Ref<engine::GameObject> bulletTransform;  // the sprite, turned along the flight
    bool isActive = true;                             // can still hit
    int power = 0;

private:
    void Hit(engine::Collider2D& other);
    void Free();
};
