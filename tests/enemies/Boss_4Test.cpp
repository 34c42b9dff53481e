// Boss_4, the hover fortress: a gun burst every attack, a rocket on three attacks out of four.
#include <gtest/gtest.h>

#include "BossWorld.hpp"
#include "enemies/Boss4gun.hpp"
#include "enemies/Boss_4.hpp"
#include "engine/Animator.hpp"

namespace {

using namespace enemies_test;

class Boss4 : public BossWorld {};

TEST_F(Boss4, RocketsOnTheFirstThreeAttacksNoneOnTheFourthAndAgainOnTheFifthGunEveryTime) {
    DodgeEverything();
    auto* boss = MakeBoss<Boss_4>(20);
    RunToEntry();
    // Starting 0.1 s early puts exactly one attack in each window of attackDelay below, with its
    // whole burst finished before the window ends.
    RunFor(2 * boss->attackDelay - 0.1);  // just before the first attack
    ShotLog<RocketEnemy> rockets;
    ShotLog<BulletEn7> shots;
    // Each row is the state after one attack, with rocket counts running up from the start. In the
    // fourth row the count stays at 3 while all three rockets are back on the boss; the fifth
    // attack then takes the first one again.
    const struct {
        size_t rockets;
        bool r1, r2, r3;  // the rockets still on the boss
    } attacks[] = {
        {1, false, true, true}, {2, false, false, true}, {3, false, false, false},
        {3, true, true, true},  {4, false, true, true},
    };
    int n = 0;
    for (const auto& a : attacks) {
        SCOPED_TRACE(++n);
        RunFor(boss->attackDelay, [&] {
            rockets.Look(*this);
            shots.Look(*this);
        });
        EXPECT_EQ(rockets.seen.size(), a.rockets);
        EXPECT_EQ(shots.seen.size(), 5u * static_cast<size_t>(n));  // a burst of five each time
        EXPECT_EQ(boss->r_1->activeSelf(), a.r1);
        EXPECT_EQ(boss->r_2->activeSelf(), a.r2);
        EXPECT_EQ(boss->r_3->activeSelf(), a.r3);
    }
    // Sound 11 goes with each rocket, four in five attacks; sound 43 goes with each gun shot, 5 x
    // 5 = 25.
    EXPECT_EQ(PlaysOf(11), 4);
    EXPECT_EQ(PlaysOf(43), 25);
    // The attacks keep their rhythm to the frame: each one exactly attackDelay after the last.
    ASSERT_EQ(rockets.times.size(), 4u);
    EXPECT_NEAR(rockets.times[1] - rockets.times[0], boss->attackDelay, 1e-6);
    EXPECT_NEAR(rockets.times[2] - rockets.times[1], boss->attackDelay, 1e-6);
    // The fourth attack launches nothing, so the gap between the third and fourth rockets spans
    // two delays.
    EXPECT_NEAR(rockets.times[3] - rockets.times[2], 2 * boss->attackDelay, 1e-6);
}

TEST_F(Boss4, RocketsHitForThreeTimesTheTablesPowerAndGunShotsForThePowerItself) {
    DodgeEverything();
    auto* boss = MakeBoss<Boss_4>(20);
    EXPECT_EQ(boss->power, 30);  // the table's 10, tripled
    RunToEntry();
    ShotLog<RocketEnemy> rockets;
    ShotLog<BulletEn7> shots;
    // Half a second past the first attack is enough for its rocket and some of its shots, but not
    // for a second rocket.
    RunFor(2 * boss->attackDelay + 0.5, [&] {
        rockets.Look(*this);
        shots.Look(*this);
    });
    ASSERT_EQ(rockets.seen.size(), 1u);
    ASSERT_FALSE(shots.seen.empty());
    EXPECT_EQ(rockets.seen[0]->damage, 30);
    EXPECT_EQ(shots.seen[0]->power, 10);
    // The gun keeps its own power of 10, apart from the boss's tripled 30, so a change to one must
    // not leak into the other.
    EXPECT_EQ(boss->boss4Gun->power, 10);
}

TEST_F(Boss4, DyingMidBurstStopsTheBurstAtOnceWhileItsRocketFliesOn) {
    DodgeEverything();
    auto* boss = MakeBoss<Boss_4>(20);
    RunToEntry();
    ShotLog<RocketEnemy> rockets;
    ShotLog<BulletEn7> shots;
    RunFor(2 * boss->attackDelay, [&] { shots.Look(*this); });
    // Goes frame by frame to stop right after the second of the five shots, so that the kill lands
    // inside the burst. The limit of 120 frames is 2 s.
    for (int i = 0; i < 120 && shots.seen.size() < 2; ++i) {
        engine.RunFrames(1);
        shots.Look(*this);
        rockets.Look(*this);
    }
    ASSERT_EQ(shots.seen.size(), 2u);
    ASSERT_EQ(rockets.seen.size(), 1u);
    Kill(boss);
    RunFor(1.0 / 60);
    EXPECT_FALSE(boss->isAlive);
    // The gun's animator and the boss's own are switched off, while the separate body animator
    // goes on to play the die clip.
    EXPECT_FALSE(boss->boss4Gun->animator->enabled());
    EXPECT_FALSE(boss->animator->enabled());
    EXPECT_EQ(boss->bodyAnimator->CurrentState(), "En_20_Die");
    ASSERT_TRUE(rockets.seen[0]);
    // Three seconds is far more than the rest of the burst needs, so the three missing shots were
    // cancelled and not merely late.
    RunFor(3, [&] { shots.Look(*this); });
    EXPECT_EQ(shots.seen.size(), 2u);
    EXPECT_EQ(rockets.seen.size(), 1u);
}

}  // namespace
