/*
 * Flies one shot along the straight course fixed by Init until an enemy contact or a drop below
 * the floor ends it through Free, whose cleared flag stops further moves and hits.
 */
#include "player/DronBullet.hpp"

#include <cmath>

#include "enemies/EnemyBase.hpp"
#include "engine/Physics2D.hpp"
#include "player/SpellHelpers.hpp"
#include "pool/ObjectPooler.hpp"

namespace {
constexpr float kAimRaise = 0.5f;  // world units the aim point is lifted
constexpr float kSpeed = 0.3f;     // world units per fixed step
constexpr float kFloorY = -2.3f;   // a miss is gone below this
}  // namespace

void DronBullet::Init(engine::Vec3 start, engine::Vec3 mfinish, int mpower, float /*rotation*/) {
    power = mpower;
    transform().SetPosition(start);
    // The drone aims at y -2, which becomes -1.5 here, still above the floor, so a descending miss
    // passes the aim point and flies on to -2.3.
    finish = mfinish + engine::Vec3{0, kAimRaise, 0};
    const engine::Vec3 d = finish - start;
    if (engine::GameObject* sprite = bulletTransform.get())
        sprite->transform.SetRotation(std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg);
    const float length = d.Length();
    direction = length > 1e-5f ? d / length : engine::Vec3::Zero();
}

void DronBullet::FixedUpdate() {
    if (!isActive) return;  // freed in an earlier step of this frame
    transform().Translate(direction * kSpeed);
    if (transform().position().y < kFloorY) Free();
}

void DronBullet::Hit(engine::Collider2D& other) {
    if (!isActive || !other.gameObject().CompareTag("Enemy")) return;
    auto* enemy = other.gameObject().GetComponent<EnemyBase>();
    if (!enemy) return;
    enemy->Damage_Physical(static_cast<float>(power), 0);
    spells::CountSpellDamage("Dron", power);
    Free();
}

void DronBullet::Free() {
    // Cleared before anything else, so another trigger contact while the object still exists
    // neither hurts a second enemy nor spawns a second flash.
    isActive = false;
    if (ObjectPooler::Instance)
        ObjectPooler::Instance->SpawnFromPool(PooledObjectType::LaserEffect, transform().position(), 0);
    engine().Destroy(&gameObject());
}
