/*
 * Swaps the aimed shot for a straight one: a template without a BulletForward leaves only the
 * sound.
 */
#include "enemies/Enemy_Shooter_2.hpp"

#include "core/SoundManager.hpp"
#include "enemies/EnemyProjectiles.hpp"

void Enemy_Shooter_2::Attack() {
    FireStraightShot();
    if (SoundManager* sound = FindSound()) sound->PlaySound(numSound);
}

void Enemy_Shooter_2::FireStraightShot() {
    BulletForward::Fire(engine(), shot, MuzzlePosition(), power);
}
