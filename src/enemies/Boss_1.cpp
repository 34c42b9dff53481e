/*
 * Drives the rocket salvo from two sides: clip ends move the attack through its steps, while a
 * timed routine does the launching and decides when the pod closes. The two meet in step, which
 * the routine sets to Return so that the next clip end leads back to waiting.
 */
#include "enemies/Boss_1.hpp"

#include "content/SoundNumbers.hpp"
#include "core/SoundManager.hpp"
#include "enemies/EnemyProjectiles.hpp"

namespace {
constexpr int kSalvo = 5;
constexpr double kLaunchGapSeconds = 1;
constexpr const char* kRocketLaunch = "RocketLaunch";
}  // namespace

void Boss_1::StopAnimation() {
    if (StopAnimationSettled(state)) return;
    switch (state) {
        case BossState::Wait:  // the attack is due
            state = BossState::Attack;
            step = Boss1Step::Open;
            PlayState(EnemyClips::Attack);
            // The last salvo hid these one by one, so they are shown again before the launches
            // restart from index 0.
            ShowRockets();
            numRocket = 0;
            break;
        case BossState::Attack:
            AttackStepEnded();
            break;
        case BossState::Die:  // dying: settled above
        case BossState::Stop:
            break;
    }
}

void Boss_1::AttackStepEnded() {
    switch (step) {
        case Boss1Step::Open:
            StartRoutine(kRocketLaunch, RocketLaunch());
            step = Boss1Step::Launch;
            break;
        case Boss1Step::Launch:  // the routine closes the pod when the salvo is out
            break;
        case Boss1Step::Return:
            state = BossState::Wait;
            PlayState(EnemyClips::Wait);
            break;
    }
}

engine::Routine Boss_1::RocketLaunch() {
    while (numRocket < kSalvo) {
        const size_t n = static_cast<size_t>(numRocket);
        // A missing slot doesn't shorten the salvo: its rocket starts from the boss's position.
        engine::GameObject* slot = n < rockets.size() ? rockets[n].get() : nullptr;
        const engine::Vec3 at = slot ? slot->transform.position() : transform().position();
        RocketEnemy::Launch(engine(), rocket, at, power);
        if (slot) slot->SetActive(false);
        numRocket += 1;
        if (SoundManager* sound = FindSound()) sound->PlaySound(sounds::kRocketLaunch);
        co_await engine::WaitForSeconds(kLaunchGapSeconds);
    }
    PlayState(EnemyClips::Return);
    step = Boss1Step::Return;
    // The delay counts from the closing, 5 seconds after the first launch, not from the start of
    // the attack.
    attackTime.Start(engine().time(), attackDelay);
}

void Boss_1::EndAttack() {
    if (state == BossState::Wait) return;
    StopRoutine(kRocketLaunch);
    PlayState(EnemyClips::Return);
    // Wait is the state from which the death sequence goes on; left in Attack, the boss would
    // never reach its die clip or leave the enemy list.
    state = BossState::Wait;
}

void Boss_1::ShowRockets() {
    for (const auto& r : rockets)
        if (engine::GameObject* go = r.get()) go->SetActive(true);
}
