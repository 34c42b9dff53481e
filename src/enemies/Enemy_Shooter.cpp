/*
 * Turns each attack into one aimed shot from where the muzzle is at that moment; the attack sound
 * plays even when the template yields no shot.
 */
#include "enemies/Enemy_Shooter.hpp"

#include "core/SoundManager.hpp"
#include "enemies/EnemyProjectiles.hpp"

void Enemy_Shooter::Attack() {
    FireAimedShot();
    if (SoundManager* sound = FindSound()) sound->PlaySound(numSound);
}

engine::Vec3 Enemy_Shooter::MuzzlePosition() const {
    const engine::GameObject* muzzle = shotPoint.get();
    return muzzle ? muzzle->transform.position() : transform().position();
}

void Enemy_Shooter::FireAimedShot() {
    BulletEn7::Fire(engine(), shot, MuzzlePosition(), power);
}
