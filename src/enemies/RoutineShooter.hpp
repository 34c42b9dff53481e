#pragma once
// The shooters whose fire comes from a routine instead of the attack clip (En_9, En_16, En_17): from
// the activation on the routine "Shooting" fires at any distance, the clip only bobs and hands over,
// and leaving ends the fire. `Shooter` is the kind whose muzzle, template and shot it uses
// (Enemy_Shooter or Enemy_Shooter_2).
#include "enemies/EnemyBase.hpp"

template <class Shooter>
class RoutineShooter : public Shooter {
public:
    // Its fire comes from a routine: the clip only bobs and hands over.
    std::span<const engine::PlayedState> PlayedStates() const override { return kPlayed; }
    static constexpr engine::PlayedState kPlayed[] = {
        {EnemyClips::Wait, {"StopAnimation"}},
    };

    // Becomes active as every enemy does and starts firing.
    void Activation() override {
        Shooter::Activation();
        this->StartRoutine(kShooting, Shooting());
    }
    // Stops firing, then leaves as every enemy does.
    void Free() override {
        this->StopRoutine(kShooting);
        Shooter::Free();
    }
    // Only idles: the routine does the shooting.
    void StopAnimation() override { this->PlayState(EnemyClips::Wait); }

protected:
    static constexpr const char* kShooting = "Shooting";  // the routine's name

    // The fire, from the activation until the enemy leaves.
    virtual engine::Routine Shooting() = 0;
};
