/*
 * Supplies AreaSpell with constants only; the sound belongs to the cast, and the single burns are
 * silent.
 */
#include "player/SpellFire.hpp"

#include "content/SoundNumbers.hpp"

namespace {
constexpr AreaSpellRules kFireRules{
    .lifetime = 3.5f,
    .tickDelay = 0.4f,
    .room = 10,
    .spellName = "Fire",
    .castSound = sounds::kFire,  // the flame's roar
    .tickSound = AreaSpellRules::kNoSound,
};
}  // namespace

const AreaSpellRules& SpellFire::Rules() const {
    return kFireRules;
}
