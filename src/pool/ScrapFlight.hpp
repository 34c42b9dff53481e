#pragma once
// The bouncing flight Scrap and GravityObject share: the launch and one fixed step of it, on the
// fields of FlyingPiece (speedX, speedY, gravX, gravY, jumpY, groundY, isRight, isMove, posVec3,
// rotationVec3). The falling loot box (Box) uses the bounce alone.
#include "engine/Engine.hpp"

namespace scrap_flight {

inline constexpr float kRestBounce = 0.01f;  // at or below this bounce speed the piece stays down

// Launches `o` from where it is towards the ground line `ground` (world y): a spin of 2..10 degrees
// per step, a sideways speed of 0.10..0.30 units per step (half the pieces fly left, spinning the
// other way) and an upward speed drawn from upMin..upMax hundredths of a unit per step.
template <class T>
void Launch(T& o, float ground, float upMin, float upMax) {
    engine::Random& random = o.engine().random();
    o.groundY = ground;
    o.isRight = true;
    o.isMove = true;

    o.rotationVec3.z = -random.Range(2.f, 10.f);
    o.gravX = 0.008f;
    o.speedX = random.Range(10.f, 30.f) / 100;
    if (random.Range(0.f, 100.f) > 50) {  // half the pieces fly left
        o.isRight = false;
        o.speedX = -o.speedX;
        o.rotationVec3.z = -o.rotationVec3.z;
    }
    o.gravY = 0.01f;
    o.jumpY = 0.1f;
    o.speedY = random.Range(upMin, upMax) / 100;

    o.posVec3 = o.transform().position();
}

// The vertical part of a step: speedY falls by gravY; a landing below groundY bounces with jumpY,
// which halves each time, until it is too small and isMove ends. True on a landing.
template <class T>
bool Bounce(T& o) {
    o.speedY -= o.gravY;
    o.posVec3.y += o.speedY;
    if (o.posVec3.y >= o.groundY) return false;
    o.posVec3.y = o.groundY;
    o.speedY = o.jumpY;
    o.jumpY /= 2;
    if (o.jumpY <= kRestBounce) o.isMove = false;
    return true;
}

// Horizontal speed runs down by gravX towards 0 while the piece bounces (Bounce); the spin halves
// at each landing and stops with the piece.
template <class T>
void Step(T& o, engine::Transform& transform) {
    if (!o.isMove) return;
    if (o.isRight) {
        if (o.speedX > 0)
            o.speedX -= o.gravX;
        else
            o.speedX = 0;
    } else {
        if (o.speedX < 0)
            o.speedX += o.gravX;
        else
            o.speedX = 0;
    }
    o.posVec3.x += o.speedX;
    if (Bounce(o)) {
        o.rotationVec3.z /= 2;
        if (!o.isMove) o.rotationVec3 = engine::Vec3::Zero();
    }
    transform.SetPosition(o.posVec3);
    transform.localRotation += o.rotationVec3.z;
}

}  // namespace scrap_flight
