#pragma once
// Enemy 9: bursts of silent aimed shots, 0.5 s apart: three in the first burst, five in each later
// one, with a pause of attackDelay after each. It fires at any distance once active and never
// starts an attack clip.
#include "enemies/Enemy_Shooter.hpp"
#include "enemies/RoutineShooter.hpp"

class En_9 final : public RoutineShooter<Enemy_Shooter> {
public:
    const char* TypeName() const override { return "En_9"; }

    float timer = 0;  // seconds: length of the wait in progress
    int num = 0;      // shots left in the burst

    // The first burst is short (three shots), then the set-up of every enemy.
    void Init(int curLine, int curNum) override;
    // One aimed shot at `power`, without a sound.
    void Attack() override;

private:
    // The bursts.
    engine::Routine Shooting() override;
};
