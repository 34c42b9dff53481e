/*
 * Runs a two-state drag in Update: while isMoved is false a new press is tested against the
 * object's box, and while it is true drag_ moves the object until the pointer lifts.
 */
#include "screens/Target.hpp"

#include <cmath>

void Target::Update() {
    engine::Input& in = engine().input();
    const engine::Vec2 px = in.PointerPosition();
    if (isMoved) {
        drag_.Follow(gameObject(), px);
        if (in.PointerUp() || !in.PointerHeld()) Release();
        return;
    }
    if (!in.PointerDown() || FingerDrag::IsOverUI(engine(), px)) return;
    engine::Vec3 finger;
    if (!FingerDrag::FingerPoint(px, 0, finger)) return;
    const engine::Vec3 at = transform().position(), scale = transform().lossyScale();
    // Half the box on each side of the centre: a touchSize of 1 at scale 2 reaches 1 world unit.
    if (std::fabs(finger.x - at.x) > touchSize.x * std::fabs(scale.x) / 2 ||
        std::fabs(finger.y - at.y) > touchSize.y * std::fabs(scale.y) / 2)
        return;
    BringToFront(gameObject());
    if (!drag_.PickUp(gameObject(), px)) return;
    distance = drag_.distance;
    delta = drag_.delta;
    isMoved = true;
}

void Target::Release() {
    isMoved = false;
}
