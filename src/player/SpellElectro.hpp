#pragma once
// The electric field around the gun: shown for 1.5 s, it shocks every enemy inside it at 0, 0.5 and
// 1.0 s, each shock with its crackle, then hides and hands the gun back to normal fire.
#include "player/AreaSpell.hpp"

class SpellElectro final : public AreaSpell {
public:
    const char* TypeName() const override { return "SpellElectro"; }

protected:
    const AreaSpellRules& Rules() const override;
};
