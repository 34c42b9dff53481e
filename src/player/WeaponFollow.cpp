#include "player/WeaponFollow.hpp"

#include "core/GameManager.hpp"
#include "engine/Engine.hpp"
#include "engine/Math.hpp"

namespace {
constexpr float kFollowPerFrame = 0.01f;  // share of the remaining height covered each 60 Hz frame
}

void WeaponFollow::Update() {
    const GameManager* gm = GameManager::instance;
    if (!gm) return;
    gunPos = transform().position();
    const float share = engine::Mathf::ShareOverFrames(kFollowPerFrame, engine().frames60());
    gunPos.y += (gm->enHeight - gunPos.y) * share;
    transform().SetPosition(gunPos);
}
