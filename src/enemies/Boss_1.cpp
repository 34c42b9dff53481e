/*
 * Runs the rocket attack as a state machine stepped by clip ends, except for the salvo, which a
 * timed routine drives. StopAnimation goes from Wait to Open and starts the routine; the routine
 * sets Return itself, and that clip's end leads back to Wait.
 */
#include "enemies/Boss_1.hpp"

#include "core/SoundManager.hpp"
#include "enemies/EnemyProjectiles.hpp"

namespace {
constexpr int kSalvo = 5;
constexpr double kLaunchGapSeconds = 1;
constexpr int kLaunchSound = 11;
constexpr const char* kRocketLaunch = "RocketLaunch";
}  // namespace

void Boss_1::StopAnimation() {
    if (StopAnimationSettled(state)) return;
    if (state == BossStates::Wait) {  // the attack is due
        state = BossStates::Open;
        PlayState(EnemyClips::Attack);
        ShowRockets();
        numRocket = 0;
    } else if (state == BossStates::Open) {
        StartRoutine(kRocketLaunch, RocketLaunch());
        state = BossStates::Launch;
    } else if (state == BossStates::Return) {
        state = BossStates::Wait;
        PlayState(EnemyClips::Wait);
    }
    // "Launch": the routine closes the pod when the salvo is out.
}

// Launches fall at about 0, 1, 2, 3 and 4 seconds and the pod closes at 5. An empty or missing
// slot launches from the boss's own position.
engine::Routine Boss_1::RocketLaunch() {
    while (numRocket < kSalvo) {
        const size_t n = static_cast<size_t>(numRocket);
        engine::GameObject* slot = n < rockets.size() ? rockets[n].get() : nullptr;
        const engine::Vec3 at = slot ? slot->transform.position() : transform().position();
        RocketEnemy::Launch(engine(), rocket, at, power);
        if (slot) slot->SetActive(false);
        numRocket += 1;
        if (SoundManager* sound = FindSound()) sound->PlaySound(kLaunchSound);
        co_await engine::WaitForSeconds(kLaunchGapSeconds);
    }
    PlayState(EnemyClips::Return);
    state = BossStates::Return;
    // The delay counts from the start of the closing clip, so that clip's length is part of it.
    attackTime = static_cast<float>(engine().time()) + attackDelay;
}

void Boss_1::EndAttack() {
    if (state == BossStates::Wait) return;
    // Left running, the routine would later set Return, a state the death steps do not handle, and
    // the boss would stay in the battle.
    StopRoutine(kRocketLaunch);
    PlayState(EnemyClips::Return);
    // Wait is set although the Return clip plays, because the death steps continue from Wait when
    // that clip ends.
    state = BossStates::Wait;
}

void Boss_1::ShowRockets() {
    for (const auto& r : rockets)
        if (engine::GameObject* go = r.get()) go->SetActive(true);
}
