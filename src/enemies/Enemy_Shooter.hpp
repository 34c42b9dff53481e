#pragma once
// A shooting enemy that keeps the clip-driven attack of every enemy: within its reach and after its
// delay the end of a clip starts the attack clip, whose blow moment fires an aimed shot (BulletEn7)
// from the muzzle instead of striking. The other shooters build on its template and muzzle.
#include "enemies/EnemyBase.hpp"

class Enemy_Shooter : public EnemyBase {
public:
    const char* TypeName() const override { return "Enemy_Shooter"; }

    engine::Prefab shot;  // the shot: a BulletEn7, a BulletForward for straight shooters (template)
    engine::Ref<engine::GameObject> shotPoint;  // the muzzle; moves with the body (template)

    // An aimed shot at `power` from the muzzle, with the attack sound numSound.
    void Attack() override;

protected:
    // World position of the muzzle; the enemy's own without one.
    engine::Vec3 MuzzlePosition() const;
    void FireAimedShot();
};
