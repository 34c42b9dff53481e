#include "enemies/Enemy_Shooter_2.hpp"

#include "core/SoundManager.hpp"
#include "enemies/EnemyProjectiles.hpp"

void Enemy_Shooter_2::Attack() {
    FireStraightShot();
    if (SoundManager* sound = FindSound()) sound->PlaySound(numSound);
}

engine::Vec3 Enemy_Shooter_2::MuzzlePosition() const {
    const engine::GameObject* muzzle = shotPoint.get();
    return muzzle ? muzzle->transform.position() : transform().position();
}

void Enemy_Shooter_2::FireStraightShot() {
    BulletForward::Fire(engine(), shot, MuzzlePosition(), power);
}
