#include "player/WeaponFollow.hpp"

#include "core/GameManager.hpp"

namespace {
constexpr float kFollowPerFrame = 0.01f;  // share of the remaining height covered each frame
}

void WeaponFollow::Update() {
    const GameManager* gm = GameManager::instance;
    if (!gm) return;
    gunPos = transform().position();
    // Per frame, not per second: the drift is slower at low frame rates, as it always was.
    gunPos.y += (gm->enHeight - gunPos.y) * kFollowPerFrame;
    transform().SetPosition(gunPos);
}
