#pragma once
// The laser beam from the sky: it opens over 1.5 s in front of the dinosaur, follows the first
// enemy of the list while swaying ±1 unit around it, burns what stands in it every 0.3 s until 5 s
// after it appeared, closes over 1.5 s and destroys itself; the routine Beam runs that whole life.
// It never touches the gun's state: the gun's "GunLaser" clip ends the spell 1.2 s after the cast,
// while the beam is still opening.
#include "engine/Deadline.hpp"
#include "engine/Engine.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"

namespace engine {
class BoxCollider2D;
}

class SpellLaser final : public engine::Component {
public:
    const char* TypeName() const override { return "SpellLaser"; }

    // Starts the beam at `power` damage per burn.
    void Init(int power);
    // Follow and sway.
    void FixedUpdate() override;

    engine::Ref<engine::GameObject> lineTrans;     // the beam sprite (x scale = width, y scale = height)
    engine::Ref<engine::GameObject> flashTrans;    // the glow at its foot
    engine::Ref<engine::BoxCollider2D> attackBox;  // the burning area
    engine::Deadline timer;                        // the end of the burning (game time)
    int power = 0;
    engine::Vec3 pos{};
    float ang = 0;        // sway phase, radians
    float ampletuda = 1;  // sway amplitude, world units
    float posX = 0;       // x of the sway centre

private:
    // From Init: opens, burns (Damage), closes, destroys the beam.
    engine::Routine Beam();
    // Every kSpellLaserTickDelay until `timer`, the first at once.
    engine::Routine Damage();
    void Open();
    void Close();
};
