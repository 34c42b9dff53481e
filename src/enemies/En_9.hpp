#pragma once
// Enemy 9: bursts of silent aimed shots, 0.5 s apart: three in the first burst, five in each later
// one, with a pause of attackDelay after each. It fires at any distance once active and never
// starts an attack clip.
#include "enemies/Enemy_Shooter.hpp"

class En_9 final : public Enemy_Shooter {
public:
    const char* TypeName() const override { return "En_9"; }
    // Its bursts come from a routine: the clip only bobs and hands over.
    std::span<const engine::PlayedState> PlayedStates() const override { return kPlayed; }
    static constexpr engine::PlayedState kPlayed[] = {
        {EnemyClips::Wait, {"StopAnimation"}},
    };

    float timer = 0;  // seconds: length of the wait in progress
    int num = 0;      // shots left in the burst

    // The first burst is short (three shots), then the set-up of every enemy.
    void Init(int curLine, int curNum) override;
    // Becomes active as every enemy does and starts the bursts.
    void Activation() override;
    // Stops the bursts, then leaves as every enemy does.
    void Free() override;
    // One aimed shot at `power`, without a sound.
    void Attack() override;
    // Only idles: the routine does the shooting.
    void StopAnimation() override;

private:
    engine::Routine Shooting();
};
