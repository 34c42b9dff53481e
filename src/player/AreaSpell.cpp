/*
 * Activate stores the power and the deadline before it starts Damage, the routine that hits, waits
 * and finally hides the object.
 */
#include "player/AreaSpell.hpp"

#include "core/SoundManager.hpp"
#include "engine/Physics2D.hpp"
#include "player/SpellHelpers.hpp"

namespace {
void PlayAreaSpellSound(int n) {
    if (n != AreaSpellRules::kNoSound && SoundManager::instance) SoundManager::instance->PlaySound(n);
}
}  // namespace

void AreaSpell::Activate(int mpower) {
    gameObject().SetActive(true);
    if (!col) col = gameObject().GetComponent<engine::Collider2D>();
    power = mpower;
    timer.Start(engine().time(), Rules().lifetime);
    PlayAreaSpellSound(Rules().castSound);
    StartRoutine("Damage", Damage());
}

void AreaSpell::Deactivate() {
    gameObject().SetActive(false);
}

engine::Routine AreaSpell::Damage() {
    const AreaSpellRules& rules = Rules();
    // The deadline is checked only between waits: with lifetime 1 and tickDelay 0.4, hits land at
    // 0, 0.4 and 0.8 and the area closes near 1.2.
    while (!timer.IsDue(engine().time())) {
        if (engine::Collider2D* area = col.get())
            spells::HitEnemiesIn(*area, rules.room, power, rules.spellName);
        PlayAreaSpellSound(rules.tickSound);
        co_await engine::WaitForSeconds(rules.tickDelay);
    }
    // Only running out of time leads here; a direct call to Deactivate does not resume normal
    // fire.
    spells::ResumeNormalFire();
    Deactivate();
}
