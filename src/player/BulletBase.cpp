#include "player/BulletBase.hpp"

#include "core/Counters.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/Physics2D.hpp"
#include "pool/ObjectPooler.hpp"

namespace {
constexpr const char* kDespawnTimer = "Despawn";
}  // namespace

void BulletBase::Init(int mpower) {
    power = mpower;
    isFree = false;
}

void BulletBase::OnObjectSpawn() {
    curSpeed = speed;
    CancelInvoke(kDespawnTimer);  // a timer left from an earlier flight must not cut this one short
    InvokeFn([this] { Despawn(); }, timer, kDespawnTimer);
}

void BulletBase::Despawn() {
    CancelInvoke(kDespawnTimer);
    isFree = true;
    ReturnToPool(gameObject());
}

void BulletBase::FixedUpdate() {
    // The step uses the speed from before this step's gain.
    engine::Vec3 pos = transform().position();
    pos.x += curSpeed;
    transform().SetPosition(pos);
    curSpeed += acc;
}

void BulletBase::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isFree || !other.gameObject().CompareTag("Enemy")) return;
    auto* enemy = other.gameObject().GetComponent<EnemyBase>();
    if (!enemy) return;
    // Set first: whatever the hit sets off, further contacts of this step are harmless.
    isFree = true;
    enemy->Damage_Physical(static_cast<float>(power), punch);
    if (GameManager* gm = GameManager::instance) {
        if (PoolType == PooledObjectType::SpellBullet)
            gm->stat_speed = AddToCounter(gm->stat_speed, power, kTopOfInt);
        else
            gm->stat_bullet = AddToCounter(gm->stat_bullet, power, kTopOfInt);
    }
    if (ObjectPooler::Instance) ObjectPooler::Instance->SpawnFromPool(fx_type, transform().position(), 0);
    if (SoundManager::instance) SoundManager::instance->PlaySound(sound_id);
    Despawn();
}
