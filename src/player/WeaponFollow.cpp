#include "player/WeaponFollow.hpp"

#include <cmath>

#include "core/GameManager.hpp"
#include "engine/Engine.hpp"
#include "engine/Math.hpp"

namespace {
constexpr float kFollowPerFrame = 0.01f;  // share of the remaining height covered each 60 Hz frame
}

float WeaponFollow::RigY() const {
    const engine::GameObject* rig = transform().parent();
    return rig ? rig->transform.position().y : 0;
}

float WeaponFollow::AimHeight() const {
    return started_ ? RigY() + heightOnRig_ : transform().position().y;
}

void WeaponFollow::Update() {
    const GameManager* gm = GameManager::instance;
    if (!gm) return;
    const float rigY = RigY();
    if (!started_) {
        heightOnRig_ = transform().position().y - rigY;  // the aim starts where the gun is
        started_ = true;
    }
    float height = rigY + heightOnRig_;
    const float share = engine::Mathf::ShareOverFrames(kFollowPerFrame, engine().frames60());
    height += (gm->enHeight - height) * share;
    heightOnRig_ = height - rigY;

    const engine::Vec3 grip = transform().position();
    const float limit = reach * std::tan(kMaxTilt * engine::Mathf::Deg2Rad);
    const float wanted = height - grip.y;
    rise_ = engine::Mathf::Clamp(wanted, -limit, limit);
    tilt_ = engine::Mathf::Rad2Deg * std::atan2(rise_, reach);
    // Within the gun's turn the aim is at the followed height itself (grip + rise may round apart).
    gunPos = {grip.x, rise_ == wanted ? height : grip.y + rise_, grip.z};
    if (engine::GameObject* a = aim.get()) {
        a->transform.SetPosition(gunPos);
        // The gun's own clip turn, without the tilt laid over it.
        a->transform.localRotation = gunTurn_.applied ? gunTurn_.base : transform().localRotation;
    }
}

void WeaponFollow::LateUpdate() {
    if (!started_) return;
    Turn(transform(), gunTurn_, tilt_);
    // The aim keeps up with this frame's clip (recoil, toss, raise): an action that starts before
    // the next Update fires from where the gun is now. Its height rides on the rig as it is.
    if (engine::GameObject* a = aim.get()) {
        a->transform.localPosition.x = transform().localPosition.x;
        a->transform.localRotation = gunTurn_.base;
    }
    if (engine::GameObject* a = arm.get()) Turn(a->transform, armTurn_, ArmTurn(a->transform));
}

// In the rig's frame, which the gun and the arm share: the hold on the gun as the clip turns it,
// and as the tilt turns it further, seen from the shoulder.
float WeaponFollow::ArmTurn(const engine::Transform& armTransform) const {
    const engine::Vec3 grip = transform().localPosition;
    const engine::Vec3 shoulder = armTransform.localPosition;
    auto seenAt = [&](float degrees) {
        const float r = degrees * engine::Mathf::Deg2Rad;
        const float x = grip.x + hand.x * std::cos(r) - hand.y * std::sin(r) - shoulder.x;
        const float y = grip.y + hand.x * std::sin(r) + hand.y * std::cos(r) - shoulder.y;
        return std::atan2(y, x);
    };
    float turn = engine::Mathf::Rad2Deg * (seenAt(gunTurn_.base + tilt_) - seenAt(gunTurn_.base));
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    return turn;
}

void WeaponFollow::Turn(engine::Transform& t, AddedTurn& turn, float degrees) {
    if (!turn.applied || t.localRotation != turn.written) turn.base = t.localRotation;
    t.localRotation = turn.base + degrees;
    turn.written = t.localRotation;
    turn.applied = true;
}
