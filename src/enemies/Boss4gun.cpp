/*
 * Runs a burst as a chain of clips: StartShooting sets the count and plays the first clip, and the
 * end of a clip comes back through StopAnimation, which plays the next while shots are left. The
 * firing itself is an event inside the clip, so the animation sets the rate of fire and numShot
 * only counts clips.
 */
#include "enemies/Boss4gun.hpp"

#include "content/SoundNumbers.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "enemies/EnemyProjectiles.hpp"
#include "engine/Animator.hpp"

namespace {
constexpr int kStatsRow = 20;  // the gun reads the stats of boss 4
constexpr int kBurst = 5;
}  // namespace

const engine::OpTable* Boss4gun::GetOps() const {
    static const engine::OpTable ops = {
        {"StartShooting", engine::Op(&Boss4gun::StartShooting)},
        {"StopShooting", engine::Op(&Boss4gun::StopShooting)},
        {"StopAnimation", engine::Op(&Boss4gun::StopAnimation)},
        {"Shot", engine::Op(&Boss4gun::Shot)},
    };
    return &ops;
}

void Boss4gun::Start() {
    if (engine::Animator* anim = Controller()) anim->SetEnabled(false);
    const GameManager* gm = GM.get();
    if (!gm) return;
    auto row = gm->EnStat.find(kStatsRow);
    if (row == gm->EnStat.end()) return;
    auto it = row->second.find("power");
    // With no game state, row or key, power keeps its default of 0.
    if (it != row->second.end()) power = it->second;
}

engine::Animator* Boss4gun::Controller() {
    if (!animator) animator = gameObject().GetComponent<engine::Animator>();
    return animator.get();
}

void Boss4gun::StartShooting() {
    if (engine::Animator* anim = Controller()) anim->SetEnabled(true);
    // Must come before StopAnimation, which returns at zero. That call spends one at once: the
    // count is 4 while the first clip plays and 0 during the fifth, whose end starts nothing.
    numShot = kBurst;
    StopAnimation();
}

void Boss4gun::StopAnimation() {
    if (numShot <= 0) return;  // the burst is over: the gun rests on its last frame
    if (engine::Animator* anim = Controller()) {
        anim->Reset();
        anim->Play(kPlayed[0].name);
    }
    numShot -= 1;
}

void Boss4gun::Shot() {
    const engine::GameObject* muzzle = shotPoint.get();
    // Without a muzzle object the shot leaves from the gun's own position.
    BulletEn7::Fire(engine(), shot, muzzle ? muzzle->transform.position() : transform().position(), power);
    if (SoundManager* sound = SoundManager::instance) sound->PlaySound(sounds::kBoss4Shot);
}

void Boss4gun::StopShooting() {
    if (engine::Animator* anim = Controller()) {
        anim->Reset();
        anim->SetEnabled(false);
    }
}
