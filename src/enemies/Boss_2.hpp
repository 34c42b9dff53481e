#pragma once
// Boss 2 (enemy 10): four guns. An attack is five attack clips in a row; each clip fires two volleys
// of two aimed shots (Soot_1 from muzzles 1 and 2, Soot_2 from muzzles 3 and 4).
#include "enemies/BossBase.hpp"

class Boss_2 final : public BossBase {
public:
    const char* TypeName() const override { return "Boss_2"; }
    // The attack fires its two cannons at Soot_1 and Soot_2; each clip ends in StopAnimation.
    std::span<const engine::PlayedState> PlayedStates() const override { return kPlayed; }
    static constexpr engine::PlayedState kPlayed[] = {
        {EnemyClips::Wait, {"StopAnimation"}},
        {EnemyClips::Attack, {"Soot_1", "Soot_2", "StopAnimation"}},
        {EnemyClips::Die, {"StopAnimation"}},
    };
    const engine::OpTable* GetOps() const override;

    BossState state = BossState::Wait;  // Wait, Attack, Die or Stop
    int numShoot = 0;                   // attack clips still to play in the current attack
    engine::Ref<engine::GameObject> shotPoint_1, shotPoint_2, shotPoint_3, shotPoint_4;  // muzzles (template)
    engine::Prefab shot;  // the BulletEn7 template (template)

    // Called when a clip ends: the next attack clip, the end of the attack, or the death's steps.
    void StopAnimation() override;
    // Events of the attack clip: two aimed shots at the dinosaur's place of the moment, sound 32.
    void Soot_1();
    void Soot_2();

protected:
    float EntryY() const override { return -1; }
    float TargetOffset() const override { return 2; }
    void EndAttack() override;

private:
    void Volley(const engine::Ref<engine::GameObject>& a, const engine::Ref<engine::GameObject>& b);
};
