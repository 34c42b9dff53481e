#include "enemies/En_17.hpp"

#include "core/SoundManager.hpp"
#include "enemies/EnemyProjectiles.hpp"

namespace {
constexpr const char* kEn17Shooting = "Shooting";
}  // namespace

void En_17::Activation() {
    Enemy_Shooter::Activation();
    StartRoutine(kEn17Shooting, Shooting());
}

void En_17::Free() {
    StopRoutine(kEn17Shooting);
    Enemy_Shooter::Free();
}

void En_17::Attack() {
    BulletForward::Fire(engine(), shot, MuzzlePosition(), power);
    if (SoundManager* sound = FindSound()) sound->PlaySound(numSound);
}

void En_17::StopAnimation() {
    PlayState(EnemyClips::Wait);
}

engine::Routine En_17::Shooting() {
    while (true) {
        Attack();
        co_await engine::WaitForSeconds(attackDelay);
    }
}
