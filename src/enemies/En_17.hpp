#pragma once
// Enemy 17: steady fire. From its activation on it fires a straight shot (Enemy_Shooter_2's, with
// numSound) every attackDelay, at any distance, and never starts an attack clip.
#include "enemies/Enemy_Shooter_2.hpp"
#include "enemies/RoutineShooter.hpp"

class En_17 final : public RoutineShooter<Enemy_Shooter_2> {
public:
    const char* TypeName() const override { return "En_17"; }

private:
    // A shot every attackDelay.
    engine::Routine Shooting() override;
};
