// Boss_1, the rocket carrier: a salvo of five homing rockets one second apart.
#include <gtest/gtest.h>

#include <vector>

#include "BossWorld.hpp"
#include "enemies/Boss_1.hpp"

namespace {

using engine::Vec3;
using namespace enemies_test;

class Boss1 : public BossWorld {
protected:
    // Runs until the pod starts opening; returns the time it did.
    double RunToSalvo(Boss_1* boss) {
        // MakeBoss leaves the boss hidden for its first 7 s, so the wait for the salvo is counted
        // from the entry.
        RunToEntry();
        // Steps one frame at a time to stop on the very frame the state changes. The cap of 1200
        // frames, 20 s at 60 a second, keeps a boss that never attacks from hanging the run.
        for (int i = 0; i < 60 * 20 && boss->state == BossState::Wait; ++i) engine.RunFrames(1);
        return engine.time();
    }
};

TEST_F(Boss1, ASalvoIsFiveRocketsOneSecondApartFromTheirPlacesThenThePodCloses) {
    DodgeEverything();
    auto* boss = MakeBoss<Boss_1>(5);
    ASSERT_EQ(boss->rockets.size(), 5u);
    const double opened = RunToSalvo(boss);
    ASSERT_EQ(boss->state, BossState::Attack);
    ASSERT_EQ(boss->step, Boss1Step::Open);
    EXPECT_EQ(boss->animator->CurrentState(), "En_5_Attack");
    EXPECT_EQ(boss->numRocket, 0);
    for (const auto& r : boss->rockets) EXPECT_TRUE(r->activeSelf());

    // The places are noted before the first launch and compared exactly later, which works because
    // the boss stands still while it fires.
    std::vector<Vec3> places;
    for (const auto& r : boss->rockets) places.push_back(r->transform.position());
    ShotLog<RocketEnemy> log;
    std::vector<Vec3> launchedAt;
    RunFor(7, [&] {
        // Entries from `before` onwards were added by this frame's look, so each start position is
        // recorded once and in launch order.
        const size_t before = log.seen.size();
        log.Look(*this);
        for (size_t i = before; i < log.seen.size(); ++i) launchedAt.push_back(log.seen[i]->pos);
    });
    ASSERT_EQ(log.times.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            EXPECT_NEAR(log.times[i] - log.times[i - 1], 1.0, 1e-6);
        }
        EXPECT_EQ(launchedAt[i], places[i]);
        EXPECT_FALSE(boss->rockets[i]->activeSelf());
    }
    EXPECT_GE(log.times[0] - opened, 0.7 - 1e-6);  // once the pod has opened (its clip is 0.7 s)
    EXPECT_EQ(PlaysOf(11), 5);
    EXPECT_EQ(boss->state, BossState::Wait);  // closed again: one second after the fifth, then the clip
    // The next attack is timed from the moment the pod starts closing, not from the end of its
    // clip: with the fifth rocket at t, it is due at t + 1 + attackDelay.
    EXPECT_NEAR(boss->attackTime.at, log.times[4] + 1 + boss->attackDelay, 1e-9);
}

TEST_F(Boss1, TheRocketsHitForTheBossesPower) {
    auto* boss = MakeBoss<Boss_1>(5);
    RunToSalvo(boss);
    ShotLog<RocketEnemy> log;
    RunFor(1.5, [&] { log.Look(*this); });
    ASSERT_FALSE(log.seen.empty());
    EXPECT_EQ(log.seen[0]->damage, boss->power);
    EXPECT_EQ(boss->power, 30);
}

TEST_F(Boss1, KillingItMidSalvoStopsTheLaunchesWhileRocketsInFlightGoOn) {
    DodgeEverything();
    auto* boss = MakeBoss<Boss_1>(5);
    RunToSalvo(boss);
    ShotLog<RocketEnemy> log;
    // With launches about 0.7 s and 1.7 s after the opening, 1.9 s lies between the second and the
    // third, due at about 2.7 s.
    RunFor(0.7 + 1.2, [&] { log.Look(*this); });  // the pod opened, two rockets out
    ASSERT_EQ(log.seen.size(), 2u);
    ASSERT_EQ(boss->state, BossState::Attack);
    ASSERT_EQ(boss->step, Boss1Step::Launch);
    Kill(boss);
    // Kill only takes the hit points; the boss reacts when the level next updates it, one frame
    // later.
    RunFor(1.0 / 60);
    EXPECT_EQ(boss->state, BossState::Wait);
    EXPECT_EQ(boss->animator->CurrentState(), "En_5_Return");
    ASSERT_TRUE(log.seen[1]);
    const Vec3 flying = log.seen[1]->transform().position();
    RunFor(0.1);
    ASSERT_TRUE(log.seen[1]);
    EXPECT_NE(log.seen[1]->transform().position(), flying);
    // Five seconds would have covered all three launches still due, so a count of two shows that
    // the salvo was cut off.
    RunFor(5, [&] { log.Look(*this); });
    EXPECT_EQ(log.seen.size(), 2u);
    EXPECT_TRUE(boss->rockets[2]->activeSelf());  // those still on its back stay there
}

}  // namespace
