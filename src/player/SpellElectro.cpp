/*
 * Hands AreaSpell a fixed set of timings, a name and a tick sound, and keeps no state of its own.
 */
#include "player/SpellElectro.hpp"

#include "content/SoundNumbers.hpp"

namespace {
constexpr AreaSpellRules kElectroRules{
    .lifetime = 1.5f,
    .tickDelay = 0.5f,
    .room = 10,
    .spellName = "Electro",
    .castSound = AreaSpellRules::kNoSound,
    .tickSound = sounds::kElectroHit,  // the crackle of each shock
};
}  // namespace

const AreaSpellRules& SpellElectro::Rules() const {
    return kElectroRules;
}
