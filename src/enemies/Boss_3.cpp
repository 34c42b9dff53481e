/*
 * Alternates two melee clips, one per attack, with a wait between them. StopAnimation picks the
 * clip and the blow lands through an event in the middle of it, so damage follows the animation
 * and not the timer.
 */
#include "enemies/Boss_3.hpp"

#include "battle/LevelManager.hpp"
#include "content/SoundNumbers.hpp"
#include "core/SoundManager.hpp"
#include "player/Player.hpp"

namespace {
constexpr float kHandShake = 1;  // camera shake amplitude, world units
}  // namespace

const engine::OpTable* Boss_3::GetOps() const {
    static const engine::OpTable ops = [] {
        engine::OpTable t = BossOps();
        t["AttackHand"] = engine::Op(&Boss_3::AttackHand);
        t["AttackLeg"] = engine::Op(&Boss_3::AttackLeg);
        return t;
    }();
    return &ops;
}

void Boss_3::StopAnimation() {
    if (StopAnimationSettled(state)) return;
    switch (state) {
        case BossState::Wait:  // the attack is due
            state = BossState::Attack;
            PlayState(isHand ? EnemyClips::Attack_1 : EnemyClips::Attack_2);
            // Flipped as the blow starts, so the choice is ready for the next attack: hand, leg,
            // hand and so on.
            isHand = !isHand;
            break;
        case BossState::Attack:
            state = BossState::Wait;
            PlayState(EnemyClips::Wait);
            // Counted from the end of the blow. The next one starts at the first wait clip to end
            // after the delay, so the real gap can be longer.
            attackTime.Start(engine().time(), attackDelay);
            break;
        case BossState::Die:  // dying: settled above
        case BossState::Stop:
            break;
    }
}

void Boss_3::AttackHand() {
    if (SoundManager* sound = FindSound()) sound->PlaySound(sounds::kBoss3HandAttack);
    if (Player* target = FindPlayer()) target->Damage_Physical(static_cast<float>(power), 0);
    // The level ignores a shake while one is running.
    if (LevelManager* level = FindLevel()) level->Shake(kHandShake);
}

void Boss_3::AttackLeg() {
    if (SoundManager* sound = FindSound()) sound->PlaySound(sounds::kBoss3LegAttack);
    // Unlike the hand, which passes 0, this hands on the punch read from the table in tenths: 15
    // there arrives as 1.5.
    if (Player* target = FindPlayer()) target->Damage_Physical(static_cast<float>(power), punch);
}

void Boss_3::EndAttack() {
    if (state == BossState::Wait) return;
    PlayState(EnemyClips::Wait);
    // Without this the death steps would find Attack, do nothing, and the die clip would never
    // play.
    state = BossState::Wait;
}
