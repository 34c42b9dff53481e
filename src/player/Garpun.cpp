#include "player/Garpun.hpp"

#include "battle/LevelManager.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/Physics2D.hpp"
#include "player/Player.hpp"
#include "player/WeaponController.hpp"

namespace {
constexpr float kOutAcc = 0.2f;     // units per fixed step gained flying out
constexpr float kBackAcc = 0.05f;   // units per fixed step gained reeling in
constexpr float kPunch = 0.3f;
constexpr int kThrows = 3;
constexpr float kFarX = 6.5f;       // local x where a throw turns back
constexpr float kHomeX = -6.7f;     // local x where the harpoon is back in the gun
constexpr int kTurnSound = 28;
constexpr float kHitShake = 0.3f;

// 1 or 2: the button slot of the spell on the equipped gun; 0 when it is not there.
int SpellSlot(const char* spellName) {
    GameManager* gm = GameManager::instance;
    if (!gm || !gm->player || !gm->player->weapon) return 0;
    return gm->player->weapon->SlotOf(spellName);
}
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
    if (state == 1) {
        pos.x += step;
        if (pos.x > kFarX) {
            if (SoundManager::instance) SoundManager::instance->PlaySound(kTurnSound);
            curSpeed = 0;
            state = 2;
            acc = kBackAcc;
        }
    } else {
        pos.x -= step;
        if (pos.x < kHomeX) {
            curSpeed = 0;
            state = 1;
            acc = kOutAcc;
            numShot -= 1;
            if (numShot <= 0) {
                GameManager* gm = GameManager::instance;
                if (gm && gm->player && gm->player->weapon) gm->player->weapon->To_Normal_Attack();
                Deactivate();
                return;
            }
        }
    }
    UpdateRope();
}

void Garpun::OnTriggerEnter2D(engine::Collider2D& other) {
    if (state != 1 || !gameObject().activeInHierarchy() || !other.gameObject().CompareTag("Enemy")) return;
    auto* enemy = other.gameObject().GetComponent<EnemyBase>();
    if (!enemy) return;
    enemy->Damage_Physical(static_cast<float>(power), punch);
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    const int slot = SpellSlot("Garpun");
    if (slot == 1) gm->stat_spell_1 += power;
    else if (slot == 2) gm->stat_spell_2 += power;
    if (gm->LM) gm->LM->Shake(kHitShake);
}

void Garpun::UpdateRope() {
    // The rope runs from the muzzle (the holder's origin) to the back of the harpoon's head.
    engine::GameObject* r = rope.get();
    if (!r) return;
    const float length = transform().localPosition.x + headOffset;
    r->transform.localScale.x = length > 0 ? length : 0;
}
