#pragma once
// The electric field around the gun: shown for 1.5 s, it shocks every enemy inside it at 0, 0.5 and
// 1.0 s, then hides and hands the gun back to normal fire.
#include <cstddef>

#include "engine/Engine.hpp"
#include "engine/Ref.hpp"

namespace engine {
class Collider2D;
}

// Helpers every spell of the gun shares.
namespace spells {
// Small slack (seconds) for end-time checks, so a step that lands a hair before the end time on the
// frame clock counts as at the end.
inline constexpr float kTimeSlack = 0.001f;

// Asks which colliders overlap `area` (at most `room` of them, whatever they are) and deals `power`
// without knock-back to each one tagged "Enemy", counting the damage toward the statistics of the
// slot that holds `spellName`. Returns how many enemies were hit.
int HitEnemiesIn(const engine::Collider2D& area, size_t room, int power, const char* spellName);
// Adds `damage` to the statistics counter of the slot (1 or 2) the equipped gun keeps `spellName` in.
void CountSpellDamage(const char* spellName, int damage);
// Hands the gun back to normal fire; nothing when there is no player or gun.
void ResumeNormalFire();
}  // namespace spells

class SpellElectro final : public engine::Component {
public:
    const char* TypeName() const override { return "SpellElectro"; }

    // Shows the field and starts the shocks at `power` damage each.
    void Activate(int power);
    // Hides the field; its shocks stop with it.
    void Deactivate();

    engine::Ref<engine::Collider2D> col;  // the field area; the first collider of this object when unset
    float timer = 0;  // game seconds at which the field ends
    int power = 0;

private:
    engine::Routine Damage();
};
