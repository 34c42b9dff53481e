#pragma once
// Boss 3 (enemy 15): a giant that alternates a hand blow, which shakes the camera, with a leg blow,
// which knocks the dinosaur back. The first attack is the hand.
#include "enemies/BossBase.hpp"

class Boss_3 final : public BossBase {
public:
    const char* TypeName() const override { return "Boss_3"; }
    // The blows land at AttackHand and AttackLeg; each clip ends in StopAnimation.
    std::span<const engine::PlayedState> PlayedStates() const override { return kPlayed; }
    static constexpr engine::PlayedState kPlayed[] = {
        {EnemyClips::Wait, {"StopAnimation"}},
        {EnemyClips::Attack_1, {"AttackHand", "StopAnimation"}},
        {EnemyClips::Attack_2, {"AttackLeg", "StopAnimation"}},
        {EnemyClips::Die, {"StopAnimation"}},
    };
    const engine::OpTable* GetOps() const override;

    BossState state = BossState::Wait;  // Wait, Attack, Die or Stop
    bool isHand = true;                 // the next attack is the hand blow

    // Called when a clip ends: the next blow, back to waiting, or the death's steps.
    void StopAnimation() override;
    // Events of the two attack clips at the moment the blow lands; neither tests the distance.
    void AttackHand();
    void AttackLeg();

protected:
    float EntryY() const override { return -1; }
    float TargetOffset() const override { return 3; }
    void EndAttack() override;
};
