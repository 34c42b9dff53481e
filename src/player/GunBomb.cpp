#include "player/GunBomb.hpp"

#include <cmath>

#include "battle/LevelManager.hpp"
#include "content/SoundNumbers.hpp"
#include "core/Counters.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/Physics2D.hpp"
#include "player/Player.hpp"
#include "player/WeaponController.hpp"
#include "pool/ObjectPooler.hpp"

namespace {
constexpr const char* kGunBombDespawnTimer = "Despawn";
constexpr size_t kBlastRoom = 5;     // colliders one blast query holds
constexpr float kApexAbove = 6;      // world units above the landing height, half way
constexpr float kMuzzleLead = 0.5f;  // world units along the curve ahead of the muzzle
constexpr float kSpinPerStep = -10;  // degrees per fixed step
constexpr float kBlastShake = 0.2f;

// 1 or 2: the button slot of the spell on the equipped gun; 0 when it is not there.
int SpellSlot(const char* spellName) {
    GameManager* gm = GameManager::instance;
    if (!gm || !gm->player || !gm->player->weapon) return 0;
    return gm->player->weapon->SlotOf(spellName);
}
}  // namespace

void GunBomb::Init(engine::Vec3 start, engine::Vec3 target, int mpower) {
    power = mpower;
    col = gameObject().GetComponent<engine::Collider2D>();
    posVec3.z = 1;
    speed = target.x - start.x;
    stopX = target.x;

    const float x1 = start.x, y1 = start.y;
    const float x2 = start.x + (target.x - start.x) / 2, y2 = target.y + kApexAbove;
    const float x3 = target.x, y3 = target.y;
    if (std::fabs(x2 - x1) < 1e-4f) {
        // A target straight below the muzzle has no parabola through the three points; the bomb
        // lands on the next step anyway, so a flat curve at the landing height will do.
        a = 0;
        b = 0;
        c = y3;
    } else {
        a = (y3 - (x3 * (y2 - y1) + x2 * y1 - x1 * y2) / (x2 - x1)) / (x3 * (x3 - x1 - x2) + x1 * x2);
        b = (y2 - y1) / (x2 - x1) - a * (x1 + x2);
        c = (x2 * y1 - x1 * y2) / (x2 - x1) + a * x1 * x2;
    }
    dx = start.x + kMuzzleLead;
}

void GunBomb::OnObjectSpawn() {
    CancelInvoke(kGunBombDespawnTimer);
    InvokeFn([this] { Despawn(); }, timer, kGunBombDespawnTimer);
}

void GunBomb::Despawn() {
    CancelInvoke(kGunBombDespawnTimer);
    ReturnToPool(gameObject());
}

void GunBomb::FixedUpdate() {
    if (dx < stopX) {
        posVec3 = {dx, a * dx * dx + b * dx + c, 1};
        transform().SetPosition(posVec3);
        dx += speed * static_cast<float>(engine::Engine::kFixedDeltaTime);
        if (engine::GameObject* sprite = bomb.get()) sprite->transform.localRotation += kSpinPerStep;
        return;
    }
    Explode();
}

void GunBomb::Explode() {
    GameManager* gm = GameManager::instance;
    const int slot = SpellSlot("Bombardir");

    colliders.clear();
    if (col && col->isActive())
        colliders = engine().Sys<engine::Physics2D>().OverlapCollider(*col, kBlastRoom);
    for (engine::Collider2D* hit : colliders) {
        // A hit may destroy an enemy; the query's pointers stay valid until the end of the frame.
        if (hit->isDestroying() || !hit->gameObject().CompareTag("Enemy")) continue;
        auto* enemy = hit->gameObject().GetComponent<EnemyBase>();
        if (!enemy) continue;
        enemy->Damage_Physical(static_cast<float>(power), 0);
        if (gm && slot == 1)
            gm->stat_spell_1 = AddToCounter(gm->stat_spell_1, power, kTopOfInt);
        else if (gm && slot == 2)
            gm->stat_spell_2 = AddToCounter(gm->stat_spell_2, power, kTopOfInt);
    }
    colliders.clear();  // raw pointers: never kept past this step
    if (SoundManager::instance) SoundManager::instance->PlaySound(sounds::kExplosion);
    if (gm && gm->LM) gm->LM->Shake(kBlastShake);
    if (ObjectPooler::Instance)
        ObjectPooler::Instance->SpawnFromPool(PooledObjectType::ExplosionBomb, transform().position(), 0);
    Despawn();
}
