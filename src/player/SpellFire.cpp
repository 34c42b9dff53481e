#include "player/SpellFire.hpp"

namespace {
constexpr AreaSpellRules kFireRules{
    .lifetime = 3.5f,
    .tickDelay = 0.4f,
    .room = 10,
    .spellName = "Fire",
    .castSound = 37,  // the flame's roar
    .tickSound = AreaSpellRules::kNoSound,
};
}  // namespace

const AreaSpellRules& SpellFire::Rules() const {
    return kFireRules;
}
