#pragma once
// The bouncing flight Scrap and GravityObject share, one fixed step of it. Both keep the same
// fields (speedX, speedY, gravX, gravY, jumpY, groundY, isRight, isMove, posVec3, rotationVec3).
#include "engine/Object.hpp"

namespace scrap_flight {

// Horizontal speed runs down by gravX towards 0, vertical speed falls by gravY; each landing below
// groundY bounces with jumpY, which halves each time (as does the spin), until it is too small
// and the piece lies still.
template <class T>
void Step(T& o, engine::Transform& transform) {
    if (!o.isMove) return;
    if (o.isRight) {
        if (o.speedX > 0) o.speedX -= o.gravX;
        else o.speedX = 0;
    } else {
        if (o.speedX < 0) o.speedX += o.gravX;
        else o.speedX = 0;
    }
    o.speedY -= o.gravY;
    o.posVec3.x += o.speedX;
    o.posVec3.y += o.speedY;
    if (o.posVec3.y < o.groundY) {
        o.posVec3.y = o.groundY;
        o.speedY = o.jumpY;
        o.jumpY /= 2;
        o.rotationVec3.z /= 2;
        if (o.jumpY <= 0.01f) {
            o.isMove = false;
            o.rotationVec3 = engine::Vec3::Zero();
        }
    }
    transform.SetPosition(o.posVec3);
    transform.localRotation += o.rotationVec3.z;
}

}  // namespace scrap_flight
