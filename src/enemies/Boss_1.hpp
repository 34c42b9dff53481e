#pragma once
// Boss 1 (enemy 5): a rocket carrier. When its delay is over its pod opens and five homing rockets
// leave its back one second apart; a second after the fifth the pod closes.
#include <string>
#include <vector>

#include "enemies/BossBase.hpp"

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

    std::string state = BossStates::Wait;  // "Wait", "Open", "Launch", "Return", "Die" or "Stop"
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
    // One rocket at once and then one a second; after the fifth, the pod closes.
    engine::Routine RocketLaunch();
    void ShowRockets();
};
