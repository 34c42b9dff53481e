#include "enemies/En_14.hpp"

#include "engine/Particles.hpp"
#include "player/Player.hpp"

namespace {
constexpr double kHatchLeadSeconds = 1;  // the hatch stands open this long before and after the flame
constexpr double kFlameSeconds = 3;
constexpr double kBurnStepSeconds = 0.3;
constexpr const char* kLoop = "AttackLoop";
constexpr const char* kFire = "AttackFire";
}  // namespace

void En_14::Activation() {
    StartRoutine(kLoop, AttackLoop());
    EnemyBase::Activation();
}

// The burns end with the cycle too: the object only goes at the end of the frame, and a flame
// still running could burn once more in the frame the flamer died.
void En_14::Free() {
    StopRoutine(kLoop);
    StopRoutine(kFire);
    EnemyBase::Free();
}

// One routine that runs cycle after cycle: the same moments as a cycle that starts the next one.
engine::Routine En_14::AttackLoop() {
    while (true) {
        co_await engine::WaitForSeconds(attackDelay);
        if (engine::GameObject* hatch = door.get()) hatch->SetActive(true);
        co_await engine::WaitForSeconds(kHatchLeadSeconds);
        if (engine::ParticleSystem* flame = ps.get()) flame->Play();
        StartRoutine(kFire, AttackFire());
        co_await engine::WaitForSeconds(kFlameSeconds);
        StopRoutine(kFire);
        if (engine::ParticleSystem* flame = ps.get()) flame->Stop();
        co_await engine::WaitForSeconds(kHatchLeadSeconds);
        if (engine::GameObject* hatch = door.get()) hatch->SetActive(false);
    }
}

engine::Routine En_14::AttackFire() {
    while (true) {
        // The flame reaches the dinosaur wherever it stands: no distance test.
        if (Player* target = FindPlayer()) target->Damage_Physical(static_cast<float>(power), 0);
        co_await engine::WaitForSeconds(kBurnStepSeconds);
    }
}
