#include "player/Garpun.hpp"

#include "battle/LevelManager.hpp"
#include "content/SoundNumbers.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/Physics2D.hpp"
#include "player/SpellHelpers.hpp"

namespace {
constexpr float kOutAcc = 0.2f;    // units per fixed step gained flying out
constexpr float kBackAcc = 0.05f;  // units per fixed step gained reeling in
constexpr float kPunch = 0.3f;
constexpr int kThrows = 3;
constexpr float kFarX = 6.5f;    // local x where a throw turns back
constexpr float kHomeX = -6.7f;  // local x where the harpoon is back in the gun
constexpr float kHitShake = 0.3f;
}  // namespace

void Garpun::Activate(int mpower) {
    gameObject().SetActive(true);
    if (engine::GameObject* m = mask.get()) m->SetActive(true);
    power = mpower;
    numShot = kThrows;
    acc = kOutAcc;
    punch = kPunch;
    UpdateRope();
}

void Garpun::Deactivate() {
    gameObject().SetActive(false);
    if (engine::GameObject* m = mask.get()) m->SetActive(false);
}

void Garpun::FixedUpdate() {
    const float step = curSpeed;  // the move uses the speed from before this step's gain
    curSpeed += acc;
    engine::Vec3& pos = transform().localPosition;
    switch (state) {
        case GarpunState::Out:
            pos.x += step;
            if (pos.x > kFarX) {
                if (SoundManager::instance) SoundManager::instance->PlaySound(sounds::kHarpoon);
                curSpeed = 0;
                state = GarpunState::Back;
                acc = kBackAcc;
            }
            break;
        case GarpunState::Back:
            pos.x -= step;
            if (pos.x < kHomeX) {
                curSpeed = 0;
                state = GarpunState::Out;
                acc = kOutAcc;
                numShot -= 1;
                if (numShot <= 0) {
                    spells::ResumeNormalFire();
                    Deactivate();
                    return;
                }
            }
            break;
    }
    UpdateRope();
}

void Garpun::OnTriggerEnter2D(engine::Collider2D& other) {
    if (state != GarpunState::Out || !gameObject().activeInHierarchy()) return;
    if (!other.gameObject().CompareTag("Enemy")) return;
    auto* enemy = other.gameObject().GetComponent<EnemyBase>();
    if (!enemy) return;
    enemy->Damage_Physical(static_cast<float>(power), punch);
    spells::CountSpellDamage("Garpun", power);
    GameManager* gm = GameManager::instance;
    if (gm && gm->LM) gm->LM->Shake(kHitShake);
}

void Garpun::UpdateRope() {
    // The rope runs from the muzzle (the holder's origin) to the back of the harpoon's head.
    engine::GameObject* r = rope.get();
    if (!r) return;
    const float length = transform().localPosition.x + headOffset;
    r->transform.localScale.x = length > 0 ? length : 0;
}
