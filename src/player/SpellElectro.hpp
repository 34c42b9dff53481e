#pragma once
// The electric field around the gun: shown for 1.5 s, it shocks every enemy inside it at 0, 0.5 and
// 1.0 s, then hides and hands the gun back to normal fire.
#include "engine/Engine.hpp"
#include "engine/Ref.hpp"

namespace engine {
class Collider2D;
}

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
