/*
 * Counts an attack in clips rather than seconds: the end of a clip either replays the attack clip
 * or returns the boss to waiting, and the shots come from events inside the clip. numShoot carries
 * the count from one clip end to the next.
 */
#include "enemies/Boss_2.hpp"

#include "content/SoundNumbers.hpp"
#include "core/SoundManager.hpp"
#include "enemies/EnemyProjectiles.hpp"

namespace {
constexpr int kClipsPerAttack = 5;
}  // namespace

const engine::OpTable* Boss_2::GetOps() const {
    static const engine::OpTable ops = [] {
        // A copy of the shared table, so the entry operation stays available beside the two
        // volleys.
        engine::OpTable t = BossOps();
        t["Soot_1"] = engine::Op(&Boss_2::Soot_1);
        t["Soot_2"] = engine::Op(&Boss_2::Soot_2);
        return t;
    }();
    return &ops;
}

void Boss_2::StopAnimation() {
    if (StopAnimationSettled(state)) return;
    switch (state) {
        case BossState::Wait:  // the attack is due
            numShoot = kClipsPerAttack;
            PlayState(EnemyClips::Attack);
            state = BossState::Attack;
            break;
        case BossState::Attack:
            // Counts the clip that has just ended: 5 becomes 4, 3, 2, 1 with a replay each time,
            // and 0 ends the attack after 5 x 2 x 2 = 20 shots.
            numShoot -= 1;
            if (numShoot > 0) {
                PlayState(EnemyClips::Attack);  // the looping clip plays once more
                return;
            }
            attackTime.Start(engine().time(), attackDelay);
            PlayState(EnemyClips::Wait);
            state = BossState::Wait;
            break;
        case BossState::Die:  // dying: settled above
        case BossState::Stop:
            break;
    }
}

void Boss_2::Soot_1() {
    Volley(shotPoint_1, shotPoint_2);
}
void Boss_2::Soot_2() {
    Volley(shotPoint_3, shotPoint_4);
}

void Boss_2::Volley(const engine::Ref<engine::GameObject>& a, const engine::Ref<engine::GameObject>& b) {
    for (const auto* muzzle : {&a, &b}) {
        const engine::GameObject* point = muzzle->get();
        // Each shot carries the full power; an unset muzzle fires from the boss's position.
        BulletEn7::Fire(engine(), shot, point ? point->transform.position() : transform().position(), power);
    }
    if (SoundManager* sound = FindSound()) sound->PlaySound(sounds::kBoss2Shot);
}

void Boss_2::EndAttack() {
    if (state == BossState::Wait) return;
    // Replaces the attack clip and its remaining volleys; the state must be Wait for the death
    // steps to continue.
    PlayState(EnemyClips::Wait);
    state = BossState::Wait;
}
