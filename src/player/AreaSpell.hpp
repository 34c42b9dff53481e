#pragma once
// What the two spells fixed to the gun share (SpellElectro, SpellFire): shown, the area hits every
// enemy inside it at once and then every tick until its time is up, then it hides and hands the gun
// back to normal fire. Each kind gives its timing, its slot name and its sounds (AreaSpellRules).
#include <cstddef>

#include "engine/Deadline.hpp"
#include "engine/Engine.hpp"
#include "engine/Ref.hpp"

namespace engine {
class Collider2D;
}

struct AreaSpellRules {
    static constexpr int kNoSound = -1;

    float lifetime;         // seconds from Activate to the end
    float tickDelay;        // seconds between hits
    size_t room;            // colliders one hit looks at
    const char* spellName;  // the slot's name, for the statistics of the spell damage
    int castSound;          // played once at Activate, or kNoSound
    int tickSound;          // played with every hit, or kNoSound
};

class AreaSpell : public engine::Component {
public:
    // Shows the area and starts the hits at `power` damage each.
    void Activate(int power);
    // Hides the area; its hits stop with it.
    void Deactivate();

    engine::Ref<engine::Collider2D> col;  // the area; the first collider of this object when unset
    engine::Deadline timer;               // the end of the area (game time)
    int power = 0;

protected:
    virtual const AreaSpellRules& Rules() const = 0;

private:
    engine::Routine Damage();
};
