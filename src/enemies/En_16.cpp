/*
 * Runs the hatch and gun as a small state machine driven by one routine: it performs a step,
 * sleeps for the time that step left in `timer`, and repeats. The state and the shot count carry
 * the cycle across the waits.
 */
#include "enemies/En_16.hpp"

#include "content/SoundNumbers.hpp"
#include "core/SoundManager.hpp"

namespace {
constexpr int kBurstShots = 3;
constexpr float kOpenBeforeBurst = 1;  // seconds
constexpr float kShotGap = 0.2f;       // seconds between the shots of a burst
constexpr float kOpenAfterBurst = 1;   // seconds
}  // namespace

void En_16::Init(int curLine, int curNum) {
    ShowHatch(true);
    Enemy_Shooter_2::Init(curLine, curNum);
}

void En_16::Attack() {
    FireStraightShot();
    if (SoundManager* sound = FindSound()) sound->PlaySound(sounds::kLaserShot);
}

engine::Routine En_16::Shooting() {
    while (true) {
        ShootingStep();
        co_await engine::WaitForSeconds(timer);
    }
}

void En_16::ShootingStep() {
    switch (state) {
        case En16State::Close:
            ShowHatch(true);
            timer = attackDelay;
            state = En16State::Wait;
            break;
        case En16State::Wait:
            ShowHatch(false);
            num = kBurstShots;
            timer = kOpenBeforeBurst;
            state = En16State::Attack;
            break;
        case En16State::Attack:
            // The last shot also waits kShotGap before the zero count is seen, so the hatch shuts
            // 0.2 + 1 = 1.2 s after it. A whole cycle lasts attackDelay + 1 + 3 x 0.2 + 1 s.
            if (num > 0) {  // shots left
                Attack();
                num -= 1;
                timer = kShotGap;
            } else {  // burst over
                timer = kOpenAfterBurst;
                state = En16State::Close;
            }
            break;
    }
}

void En_16::ShowHatch(bool shut) {
    if (engine::GameObject* d = door.get()) d->SetActive(shut);
    if (engine::GameObject* g = gun.get()) g->SetActive(!shut);
}
