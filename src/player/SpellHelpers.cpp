/*
 * Joins the spells to enemies, statistics and the gun. HitEnemiesIn deals the damage and books
 * each hit through CountSpellDamage, which picks the counter by the slot holding the spell's name.
 * That lookup and ResumeNormalFire both reach the gun through GameManager's player.
 */
#include "player/SpellHelpers.hpp"

#include "core/Counters.hpp"
#include "core/GameManager.hpp"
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
        // Looks only at the tagged object itself, not at its ancestors as the player's bite and
        // punch do.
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
    // A name found in neither slot leaves both counters unchanged.
    if (slot == 1)
        gm->stat_spell_1 = AddToCounter(gm->stat_spell_1, damage, kTopOfInt);
    else if (slot == 2)
        gm->stat_spell_2 = AddToCounter(gm->stat_spell_2, damage, kTopOfInt);
}

void ResumeNormalFire() {
    GameManager* gm = GameManager::instance;
    if (gm && gm->player && gm->player->weapon) gm->player->weapon->To_Normal_Attack();
}

}  // namespace spells
