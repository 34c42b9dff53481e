// En_17, steady fire: a straight shot at activation and then every attackDelay.
#include <gtest/gtest.h>

#include "EnemyWorld.hpp"
#include "enemies/En_17.hpp"

namespace {

using namespace enemies_test;

class En17 : public EnemyWorld {};

TEST_F(En17, FiresAtActivationAndThenEveryDelayWithItsSound) {
    DodgeEverything();
    // Enemy 17: delay 2.2 s. Far away it waits; woken, it fires at once and every 2.2 s.
    auto* gunner = SpawnAs<En_17>(17, 12);
    RunFor(1);
    EXPECT_TRUE(Shots<BulletForward>().empty());
    player->transform().localPosition.x += 3;
    ShotLog<BulletForward> log;
    RunFor(7.5, [&] { log.Look(*this); });
    ASSERT_EQ(log.times.size(), 4u);
    for (size_t i = 1; i < log.times.size(); ++i) EXPECT_NEAR(log.times[i] - log.times[i - 1], 2.2, 1e-6);
    EXPECT_EQ(PlaysOf(gunner->numSound), 4);
    for (auto& shot : log.seen) {
        if (shot) {
            EXPECT_EQ(shot->power, gunner->power);
        }
    }
    gunner->attackTime = {};
    gunner->attackDistanse = 100;
    gunner->StopAnimation();
    EXPECT_EQ(gunner->animator->CurrentState(), "En_17_Wait");
}

}  // namespace
