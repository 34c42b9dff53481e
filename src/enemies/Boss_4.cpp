/*
 * Attacks from the frame update instead of from clip ends: whenever the delay is over, the gun
 * starts a burst and the rockets take one step of a four-step cycle. The gun runs its burst by
 * itself after that.
 */
#include "enemies/Boss_4.hpp"

#include "content/SoundNumbers.hpp"
#include "core/SoundManager.hpp"
#include "enemies/Boss4gun.hpp"
#include "enemies/EnemyProjectiles.hpp"
#include "engine/Animator.hpp"
#include "engine/Particles.hpp"

namespace {
constexpr int kRocketPowerFactor = 3;
}  // namespace

void Boss_4::Init(int curLine, int curNum) {
    BossBase::Init(curLine, curNum);
    // Only after the base Init, which overwrites power from the table: 10 there becomes 30 for the
    // rockets, while the gun reads its own unscaled value.
    power *= kRocketPowerFactor;
}

void Boss_4::UpdateData() {
    // Runs first so that a boss whose hit points have just run out is already marked dead below
    // and starts no attack in that frame.
    BossBase::UpdateData();
    if (!isActive || !isAlive || !AttackDue()) return;
    attackTime.Start(engine().time(), attackDelay);
    if (Boss4gun* gun = boss4Gun.get()) gun->StartShooting();
    // Three launches, one from each launch point, then an attack that loads the three again.
    if (rocketState < 3) {
        // rocketState 0, 1 and 2 launch; at 3 the rockets are shown again and the cycle restarts.
        Launch(static_cast<size_t>(rocketState));
        rocketState += 1;
    } else {
        ShowRockets();
        rocketState = 0;
    }
}

void Boss_4::Launch(size_t n) {
    engine::GameObject* point = n < rockets.size() ? rockets[n].get() : nullptr;
    RocketEnemy::Launch(engine(), rocket, point ? point->transform.position() : transform().position(),
                        power);
    const engine::Ref<engine::GameObject>* shown[] = {&r_1, &r_2, &r_3};
    if (engine::GameObject* r = n < 3 ? shown[n]->get() : nullptr) r->SetActive(false);
    if (SoundManager* sound = FindSound()) sound->PlaySound(sounds::kRocketLaunch);
}

void Boss_4::ShowRockets() {
    for (const auto* r : {&r_1, &r_2, &r_3})
        if (engine::GameObject* go = r->get()) go->SetActive(true);
}

void Boss_4::EndAttack() {
    if (engine::Animator* own = animator.get()) own->SetEnabled(false);
    if (engine::Animator* body = bodyAnimator.get()) body->Play(StateName(EnemyClips::Die));
    if (Boss4gun* gun = boss4Gun.get()) gun->StopShooting();
    if (engine::ParticleSystem* jets = ps.get()) jets->Stop();
}
