/*
 * Fires aimed shots in bursts, with num counting down what is left and zero leading into the long
 * pause.
 */
#include "enemies/En_9.hpp"

namespace {
constexpr int kFirstBurst = 3;
constexpr int kLaterBurst = 5;
constexpr float kEn9ShotGap = 0.5f;  // seconds between the shots of a burst
}  // namespace

void En_9::Init(int curLine, int curNum) {
    num = kFirstBurst;
    Enemy_Shooter::Init(curLine, curNum);
}

void En_9::Attack() {
    FireAimedShot();
}

engine::Routine En_9::Shooting() {
    while (true) {
        // The last shot is still followed by its 0.5 s gap, so with attackDelay 2 the bursts lie
        // 2.5 s apart.
        if (num <= 0) {
            timer = attackDelay;
            co_await engine::WaitForSeconds(timer);
            num = kLaterBurst;
        } else {
            Attack();
            num -= 1;
            timer = kEn9ShotGap;
            co_await engine::WaitForSeconds(timer);
        }
    }
}
