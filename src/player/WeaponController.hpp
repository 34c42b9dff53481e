#pragma once
// The gun on the dinosaur's back: burst fire while the dinosaur fights and the queue of button
// actions (speed attack, spell slots). For now it keeps the state and the queue; firing and the
// spells come with the weapons work.
#include <string>
#include <vector>

#include "engine/Engine.hpp"

class WeaponController final : public engine::Component {
public:
    const char* TypeName() const override { return "WeaponController"; }
    const engine::OpTable* GetOps() const override;

    std::string state;                  // "" until the first To_Normal_Attack, then "NormalAttack" or "Stop"
    std::vector<std::string> spellArr;  // requested actions, oldest first

    // Start of the battle: reads the equipped gun and sets the buttons up.
    void Init();
    // Normal burst fire.
    void To_Normal_Attack();
    // No fire while the dinosaur walks, waits or retreats.
    void Stop();
    // Queues an action name ("SpeedAttack", "Spell_1", "Spell_2").
    void AddSpell(const std::string& nameId);
};
