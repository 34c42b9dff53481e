#pragma once
// A shooting enemy that keeps the clip-driven attack of every enemy, like Enemy_Shooter, but its
// attack clip fires a straight shot (BulletForward) that flies left at its muzzle's height.
#include "enemies/EnemyBase.hpp"

class Enemy_Shooter_2 : public EnemyBase {
public:
    const char* TypeName() const override { return "Enemy_Shooter_2"; }

    engine::Prefab shot;                        // the BulletForward template (template)
    engine::Ref<engine::GameObject> shotPoint;  // the muzzle; moves with the body (template)

    // A straight shot at `power` from the muzzle, with the attack sound numSound.
    void Attack() override;

protected:
    // World position of the muzzle; the enemy's own without one.
    engine::Vec3 MuzzlePosition() const;
    void FireStraightShot();
};
