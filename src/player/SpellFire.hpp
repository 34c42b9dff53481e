#pragma once
// The flame in front of the gun: shown for 3.5 s with one roar, it burns every enemy inside it every
// 0.4 s (about nine times), then hides and hands the gun back to normal fire.
#include "player/AreaSpell.hpp"

class SpellFire final : public AreaSpell {
public:
    const char* TypeName() const override { return "SpellFire"; }

protected:
    const AreaSpellRules& Rules() const override;
};
