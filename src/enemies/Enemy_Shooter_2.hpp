#pragma once
// A shooting enemy that keeps the clip-driven attack of every enemy, like Enemy_Shooter (whose
// template and muzzle it keeps), but its attack clip fires a straight shot (BulletForward) that
// flies left at its muzzle's height.
#include "enemies/Enemy_Shooter.hpp"

class Enemy_Shooter_2 : public Enemy_Shooter {
public:
    const char* TypeName() const override { return "Enemy_Shooter_2"; }

    // A straight shot at `power` from the muzzle, with the attack sound numSound.
    void Attack() override;

protected:
    void FireStraightShot();
};
