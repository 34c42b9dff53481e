#pragma once
// Boss 4 (enemy 20): a hover tank with a gun of its own (Boss4gun) and three rockets. Every
// attackDelay the gun fires a burst, and three attacks out of four also launch a rocket that hits
// for three times the table's power. Its death is driven by its explosions, not by a clip: when
// they are over it leaves the enemy list.
#include <vector>

#include "enemies/BossBase.hpp"

class Boss4gun;
namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

class Boss_4 final : public BossBase {
public:
    const char* TypeName() const override { return "Boss_4"; }
    // Its clips decide nothing: the hover, the body's idle and its death on the body's animator,
    // the gun's clip on the gun's (Boss4gun::kPlayed).
    std::span<const engine::PlayedState> PlayedStates() const override { return kPlayed; }
    static constexpr engine::PlayedState kPlayed[] = {
        {EnemyClips::Wait, {}},
        {EnemyClips::Body, {}},
        {EnemyClips::Die, {}},
    };

    int rocketState = 0;                                   // place in the rocket cycle, 0..3
    engine::Ref<engine::Animator> bodyAnimator;            // the body's own animation (template)
    engine::Ref<Boss4gun> boss4Gun;                        // the gun (template)
    engine::Ref<engine::GameObject> r_1, r_2, r_3;         // the rockets shown on the boss (template)
    engine::Prefab rocket;                                 // the RocketEnemy template (template)
    std::vector<engine::Ref<engine::GameObject>> rockets;  // the three launch points (template)
    engine::Ref<engine::ParticleSystem> ps;                // its hover jets, stopped when it dies (template)

    // The set-up of every boss, and its rockets hit for three times the table's power.
    void Init(int curLine, int curNum) override;
    // The shared part, then an attack whenever the delay is over.
    void UpdateData() override;
    // Its clips decide nothing.
    void StopAnimation() override {}

protected:
    float EntryY() const override { return -1.5f; }
    float TargetOffset() const override { return 3; }
    bool PlaysWaitOnEntry() const override { return false; }
    // Animation off, the body's die clip, the gun stopped mid-burst, the jets off.
    void EndAttack() override;
    // Off the list once the last explosion is over.
    void ExplosionsOver() override { LeaveBattle(); }

private:
    void Launch(size_t n);
    void ShowRockets();
};
