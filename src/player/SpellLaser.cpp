#include "player/SpellLaser.hpp"

#include <cmath>

#include "core/GameManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Tween.hpp"
#include "player/SpellHelpers.hpp"

namespace {
constexpr float kLaserGroundY = -2.36f;  // the beam's foot, world units
constexpr float kSpellLaserDepth = 10;
constexpr float kAheadOfCamera = 1;           // first x, world units from the camera's target x
constexpr float kSpellLaserLifetime = 5;      // seconds from Init to the end of the burning
constexpr float kSpellLaserTickDelay = 0.3f;  // seconds between burns
constexpr size_t kSpellLaserRoom = 10;        // colliders one burn looks at
constexpr float kSpellLaserFollow = 0.05f;    // share of the way to the enemy covered per fixed step
constexpr float kSwayStep = 0.1f;             // radians per fixed step
// The opening (seconds): the height in 0.5, the width in 1.5, the flash after 0.5 in 1; the burning
// starts when the flash is fully open.
constexpr float kLineRise = 0.5f, kLineWiden = 1.5f, kFlashDelay = 0.5f, kFlashOpen = 1;
constexpr float kOpenSeconds = kFlashDelay + kFlashOpen;
// The closing (seconds): the flash in 1, the width in 1.5, the height back to 1 in 0.5 after 1; the
// beam goes when the height is back.
constexpr float kFlashClose = 1, kLineNarrow = 1.5f, kLineFallDelay = 1, kLineFall = 0.5f;
constexpr float kCloseSeconds = kLineFallDelay + kLineFall;

// Tweens one axis of a child's scale, owned by the beam so they die with it.
engine::Tween ScaleAxis(engine::GameObject* owner, engine::GameObject* part, int axis, float to,
                        float seconds) {
    if (!part) return {};
    float& value = axis == 0 ? part->transform.localScale.x : part->transform.localScale.y;
    return engine::Tweens::Value(
        owner, value, to, seconds, [ref = engine::Ref<engine::GameObject>(part), axis](float v) {
            if (engine::GameObject* p = ref.get())
                (axis == 0 ? p->transform.localScale.x : p->transform.localScale.y) = v;
        });
}
}  // namespace

void SpellLaser::Init(int mpower) {
    power = mpower;
    if (engine::GameObject* line = lineTrans.get()) line->transform.localScale = engine::Vec3::Zero();
    if (engine::GameObject* flash = flashTrans.get()) flash->transform.localScale = engine::Vec3::Zero();
    if (!attackBox) attackBox = gameObject().GetComponent<engine::BoxCollider2D>();

    const float camX = GameManager::instance ? GameManager::instance->camPosX : 0;
    pos = {camX + kAheadOfCamera, kLaserGroundY, kSpellLaserDepth};
    transform().SetPosition(pos);
    posX = pos.x;
    timer.Start(engine().time(), kSpellLaserLifetime);
    StartRoutine("Beam", Beam());
}

void SpellLaser::FixedUpdate() {
    GameManager* gm = GameManager::instance;
    if (gm && !gm->enemyArr.empty()) {
        if (EnemyBase* first = gm->enemyArr.front().get())
            posX += (first->transform().position().x - posX) * kSpellLaserFollow;
    }
    ang += kSwayStep;
    pos.x = posX + std::sin(ang) * ampletuda;
    transform().SetPosition(pos);
}

engine::Routine SpellLaser::Beam() {
    Open();
    co_await engine::WaitForSeconds(kOpenSeconds);
    co_await Damage();
    Close();
    co_await engine::WaitForSeconds(kCloseSeconds);
    // Only goes: the gun's "GunLaser" clip ended the laser's spell long ago, so a spell state now
    // belongs to a later action (a speed attack, a drone) that ends itself.
    engine().Destroy(&gameObject());
}

engine::Routine SpellLaser::Damage() {
    while (!timer.IsDue(engine().time())) {
        if (engine::BoxCollider2D* area = attackBox.get())
            spells::HitEnemiesIn(*area, kSpellLaserRoom, power, "Laser");
        co_await engine::WaitForSeconds(kSpellLaserTickDelay);
    }
}

void SpellLaser::Open() {
    engine::GameObject* self = &gameObject();
    ScaleAxis(self, lineTrans.get(), 1, 1.5f, kLineRise);
    ScaleAxis(self, lineTrans.get(), 0, 1, kLineWiden);
    engine::Tweens::Scale(flashTrans.get(), engine::Vec3{1, 1, 0}, kFlashOpen).SetDelay(kFlashDelay);
}

void SpellLaser::Close() {
    engine::GameObject* self = &gameObject();
    engine::Tweens::Scale(flashTrans.get(), 0.f, kFlashClose);
    ScaleAxis(self, lineTrans.get(), 0, 0, kLineNarrow);
    ScaleAxis(self, lineTrans.get(), 1, 1, kLineFall).SetDelay(kLineFallDelay);
}
