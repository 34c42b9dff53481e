#pragma once
// The flame in front of the gun: shown for 3.5 s, it burns every enemy inside it every 0.4 s (about
// nine times), then hides and hands the gun back to normal fire.
#include "engine/Engine.hpp"
#include "engine/Ref.hpp"

namespace engine {
class Collider2D;
}

class SpellFire final : public engine::Component {
public:
    const char* TypeName() const override { return "SpellFire"; }

    // Shows the flame and starts the burns at `power` damage each.
    void Activate(int power);
    // Hides the flame; its burns stop with it.
    void Deactivate();

    engine::Ref<engine::Collider2D> col;  // the flame area; the first collider of this object when unset
    float timer = 0;  // game seconds at which the flame ends
    int power = 0;

private:
    engine::Routine Damage();
};
