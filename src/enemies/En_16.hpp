#pragma once
// Enemy 16: a bunker with a gun hatch. Once active it keeps its hatch shut for attackDelay, opens
// it, and a second later fires a burst of three straight shots 0.2 s apart; a second after the
// burst the hatch shuts again. It fires at any distance and never starts an attack clip.
#include <string>

#include "enemies/Enemy_Shooter_2.hpp"
#include "enemies/RoutineShooter.hpp"

// The names of En_16::state, written once.
namespace En16States {
inline constexpr const char* Close = "Close";    // hatch shut, the pause of attackDelay
inline constexpr const char* Wait = "Wait";      // hatch open, a second before the burst
inline constexpr const char* Attack = "Attack";  // the burst
}  // namespace En16States

class En_16 final : public RoutineShooter<Enemy_Shooter_2> {
public:
    const char* TypeName() const override { return "En_16"; }

    float timer = 0;  // seconds: length of the wait in progress
    int num = 0;      // shots left in the burst
    std::string state = En16States::Close;
    engine::Ref<engine::GameObject> door;  // the shut hatch (template)
    engine::Ref<engine::GameObject> gun;   // the barrel out of the open hatch (template)

    // The hatch starts shut, then the set-up of every enemy.
    void Init(int curLine, int curNum) override;
    // One straight shot at `power`, always with sound 6.
    void Attack() override;

private:
    // The hatch cycle.
    engine::Routine Shooting() override;
    // The step of the cycle for the current state; sets `timer` and the next state.
    void ShootingStep();
    void ShowHatch(bool shut);
};
