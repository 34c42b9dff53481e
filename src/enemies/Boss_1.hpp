#pragma once
// Boss 1 (enemy 5): a rocket carrier. When its delay is over its pod opens and five homing rockets
// leave its back one second apart; a second after the fifth the pod closes.
#include <vector>

#include "enemies/BossBase.hpp"

// The steps of Boss_1's attack (its state is Attack meanwhile): the rocket pod opens, the salvo,
// the pod closes.
enum class Boss1Step { Open, Launch, Return };
constexpr const char* NameOf(Boss1Step s) {
    switch (s) {
        case Boss1Step::Open:
            return "Open";
        case Boss1Step::Launch:
            return "Launch";
        case Boss1Step::Return:
            return "Return";
    }
    return nullptr;
}

class Boss_1 final : public BossBase {
public:
    const char* TypeName() const override { return "Boss_1"; }
    // Each clip ends in StopAnimation, where the next one is chosen.
    std::span<const engine::PlayedState> PlayedStates() const override { return kPlayed; }
    static constexpr engine::PlayedState kPlayed[] = {
        {EnemyClips::Wait, {"StopAnimation"}},
        {EnemyClips::Attack, {"StopAnimation"}},
        {EnemyClips::Return, {"StopAnimation"}},
        {EnemyClips::Die, {"StopAnimation"}},
    };

    BossState state = BossState::Wait;
    Boss1Step step = Boss1Step::Open;  // the attack's step while the state is Attack
    // The five rockets shown on its back; each is also a launch point (template).
    std::vector<engine::Ref<engine::GameObject>> rockets;
    int numRocket = 0;      // rockets launched in the current salvo
    engine::Prefab rocket;  // the RocketEnemy template (template)

    // Called when a clip ends: the salvo's steps, or the death's.
    void StopAnimation() override;

protected:
    float EntryY() const override { return -1.72f; }
    float TargetOffset() const override { return 0; }
    // Stops the launches at once; rockets already flying go on, those still on its back stay.
    void EndAttack() override;

private:
    // A clip of the attack has ended: the salvo after the opening, the wait after the closing.
    void AttackStepEnded();
    // One rocket at once and then one a second; after the fifth, the pod closes.
    engine::Routine RocketLaunch();
    void ShowRockets();
};
