#pragma once
// Enemy 16: a bunker with a gun hatch. Once active it keeps its hatch shut for attackDelay, opens
// it, and a second later fires a burst of three straight shots 0.2 s apart; a second after the
// burst the hatch shuts again. It fires at any distance and never starts an attack clip.
#include "enemies/Enemy_Shooter_2.hpp"
#include "enemies/RoutineShooter.hpp"

// The step of the hatch cycle that comes next.
enum class En16State {
    Close,   // hatch shut, the pause of attackDelay
    Wait,    // hatch open, a second before the burst
    Attack,  // the burst
};
constexpr const char* NameOf(En16State s) {
    switch (s) {
        case En16State::Close:
            return "Close";
        case En16State::Wait:
            return "Wait";
        case En16State::Attack:
            return "Attack";
    }
    return nullptr;
}

class En_16 final : public RoutineShooter<Enemy_Shooter_2> {
public:
    const char* TypeName() const override { return "En_16"; }

    float timer = 0;  // seconds: length of the wait in progress
    int num = 0;      // shots left in the burst
    En16State state = En16State::Close;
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
