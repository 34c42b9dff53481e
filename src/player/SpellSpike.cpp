/*
 * Flies one spike through a chain of tweens: Init raises and tilts it, the end of the rise calls
 * Launch, and the end of the dive calls Explode, which deals the damage and destroys the object.
 * Each stage is started by the completion callback of the one before, so Init is the only call
 * needed from outside.
 */
#include "player/SpellSpike.hpp"

#include "battle/LevelManager.hpp"
#include "content/SoundNumbers.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Tween.hpp"
#include "player/SpellHelpers.hpp"
#include "pool/ObjectPooler.hpp"

namespace {
constexpr float kRiseDelay = 0.3f;           // seconds before the rise
constexpr float kRiseTime = 0.3f;            // seconds
constexpr float kTilt = -20;                 // degrees, leaning forward
constexpr float kReach = 20;                 // an enemy closer than this (world units ahead) is aimed at
constexpr float kBlindRange = 10;            // dive length without such an enemy, world units
constexpr float kSpellSpikeGroundY = -1.8f;  // where the dive ends
constexpr float kDiveTime = 0.5f;            // seconds
constexpr size_t kSpellSpikeRoom = 5;        // colliders the blast looks at
constexpr float kSpellSpikeShake = 0.2f;
}  // namespace

void SpellSpike::Init(engine::Vec3 start, float height, int mpower) {
    power = mpower;
    pos = start;
    transform().SetPosition(start);
    if (!col) col = gameObject().GetComponent<engine::Collider2D>();

    engine::GameObject* self = &gameObject();
    // Turn and rise share the same delay and duration, so the spike reaches its full tilt just as
    // Launch is called.
    engine::Tweens::Rotate(self, kTilt, kRiseTime).SetDelay(kRiseDelay);
    engine::Tweens::Move(self, {start.x, height, start.z}, kRiseTime)
        .SetDelay(kRiseDelay)
        .SetEase(engine::EaseType::OutQuad)
        .OnComplete([ref = engine::Ref<SpellSpike>(this)] {
            // The callback holds a Ref and checks it, so a spike that is gone by then is not
            // touched.
            if (SpellSpike* spike = ref.get()) spike->Launch();
        });
}

void SpellSpike::Launch() {
    pos = transform().position();
    GameManager* gm = GameManager::instance;
    float targetX = pos.x + kBlindRange;
    // With the spike at x 5 and enPos at 17 the gap is 12, so the dive ends between x 18 and 20.
    // With enPos at 30 the gap is 25 and it ends at 15.
    if (gm && gm->enPos - pos.x < kReach) targetX = gm->enPos + engine().random().Range(1.f, 3.f);
    engine::Tweens::Move(&gameObject(), {targetX, kSpellSpikeGroundY, pos.z}, kDiveTime)
        .SetEase(engine::EaseType::InBack)
        .OnComplete([ref = engine::Ref<SpellSpike>(this)] {
            if (SpellSpike* spike = ref.get()) spike->Explode();
        });
    if (SoundManager::instance) SoundManager::instance->PlaySound(sounds::kPlasmaSpike);
}

void SpellSpike::Explode() {
    // Read before Destroy below, because the blue explosion is placed at this point.
    pos = transform().position();
    if (engine::Collider2D* area = col.get())
        spells::HitEnemiesIn(*area, kSpellSpikeRoom, power, "PlasmaSpike");
    if (SoundManager::instance) SoundManager::instance->PlaySound(sounds::kExplosion);
    GameManager* gm = GameManager::instance;
    if (gm && gm->LM) gm->LM->Shake(kSpellSpikeShake);
    if (ObjectPooler::Instance)
        ObjectPooler::Instance->SpawnFromPool(PooledObjectType::ExplosionBlue, pos, 0);
    engine().Destroy(&gameObject());
}
