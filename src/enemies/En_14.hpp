#pragma once
// Enemy 14: a flamer. Once active it opens a hatch every cycle and sprays a flame that burns the
// dinosaur wherever it stands, on top of the clip-driven blow every enemy has.
#include "enemies/EnemyBase.hpp"

namespace engine {
class ParticleSystem;
}

class En_14 final : public EnemyBase {
public:
    const char* TypeName() const override { return "En_14"; }

    engine::Ref<engine::GameObject> door;    // the open hatch, shown around each flame (template)
    engine::Ref<engine::ParticleSystem> ps;  // the flame (template)

    // Starts the flame cycle, then becomes active as every enemy does.
    void Activation() override;
    // Ends the flame cycle, then leaves as every enemy does.
    void Free() override;

private:
    // One cycle of attackDelay + 5 s: the hatch opens, a second later the flame burns for 3 s, a
    // second after it the hatch closes; then the next cycle.
    engine::Routine AttackLoop();
    // The flame's burns, one every 0.3 s from the moment it starts.
    engine::Routine AttackFire();
};
