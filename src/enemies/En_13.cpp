#include "enemies/En_13.hpp"

#include <string>

#include "engine/Animator.hpp"

void En_13::StopAnimation() {
    PlayState(EnemyClips::Wait);
    const double now = engine().time();
    if (!isActive || !attackTime.IsDue(now)) return;
    if (engine::Animator* gun = weaponAnimator.get()) {
        gun->Reset();  // the recoil plays from its start even when it was the last state played
        gun->Play(StateName(EnemyClips::Attack));
    }
    Attack();
    attackTime.Start(now, attackDelay);
}
