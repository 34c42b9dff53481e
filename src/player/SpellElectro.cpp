#include "player/SpellElectro.hpp"

#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/Physics2D.hpp"
#include "player/Player.hpp"
#include "player/WeaponController.hpp"

namespace spells {

int HitEnemiesIn(const engine::Collider2D& area, size_t room, int power, const char* spellName) {
    const auto found = area.engine().Sys<engine::Physics2D>().OverlapCollider(area, room);
    int hits = 0;
    for (engine::Collider2D* c : found) {
        if (!c->gameObject().CompareTag("Enemy")) continue;
        auto* enemy = c->gameObject().GetComponent<EnemyBase>();
        if (!enemy) continue;
        enemy->Damage_Physical(static_cast<float>(power), 0);
        CountSpellDamage(spellName, power);
        ++hits;
    }
    return hits;
}

void CountSpellDamage(const char* spellName, int damage) {
    GameManager* gm = GameManager::instance;
    if (!gm || !gm->player || !gm->player->weapon) return;
    const int slot = gm->player->weapon->SlotOf(spellName);
    if (slot == 1) gm->stat_spell_1 += damage;
    else if (slot == 2) gm->stat_spell_2 += damage;
}

void ResumeNormalFire() {
    GameManager* gm = GameManager::instance;
    if (gm && gm->player && gm->player->weapon) gm->player->weapon->To_Normal_Attack();
}

}  // namespace spells

namespace {
constexpr float kLifetime = 1.5f;  // seconds
constexpr float kTickDelay = 0.5f;  // seconds between shocks
constexpr size_t kRoom = 10;        // colliders one shock looks at
constexpr int kShockSound = 30;
}  // namespace

void SpellElectro::Activate(int mpower) {
    gameObject().SetActive(true);
    if (!col) col = gameObject().GetComponent<engine::Collider2D>();
    power = mpower;
    timer = static_cast<float>(engine().time()) + kLifetime;
    StartRoutine("Damage", Damage());
}

void SpellElectro::Deactivate() { gameObject().SetActive(false); }

engine::Routine SpellElectro::Damage() {
    while (timer > static_cast<float>(engine().time()) + spells::kTimeSlack) {
        if (engine::Collider2D* area = col.get()) spells::HitEnemiesIn(*area, kRoom, power, "Electro");
        if (SoundManager::instance) SoundManager::instance->PlaySound(kShockSound);
        co_await engine::WaitForSeconds(kTickDelay);
    }
    spells::ResumeNormalFire();
    Deactivate();
}
