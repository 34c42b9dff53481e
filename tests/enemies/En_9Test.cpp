// En_9, bursts of silent aimed shots: three first, then five, 0.5 s apart, attackDelay between.
#include <gtest/gtest.h>

#include <vector>

#include "EnemyWorld.hpp"
#include "enemies/En_9.hpp"

namespace {

using namespace enemies_test;

class En9 : public EnemyWorld {};

TEST_F(En9, BurstsOfThreeThenFiveHalfASecondApartAndSilent) {
    DodgeEverything();
    // Enemy 9: delay 3.3 s.
    const size_t sounds = engine.Sys<engine::AudioSystem>().Events().size();
    auto* turret = SpawnAs<En_9>(9, 9.5f);
    const double t0 = engine.time();
    ShotLog<BulletEn7> log;
    log.Look(*this);  // the first shot leaves at activation
    ASSERT_EQ(log.seen.size(), 1u);
    EXPECT_EQ(log.seen[0]->power, turret->power);
    EXPECT_EQ(log.seen[0]->finish, engine::Vec3(kPlayerX, kPlayerY, kPlayerZ));
    RunFor(10.5, [&] { log.Look(*this); });
    const std::vector<double> expected = {0, 0.5, 1.0, 4.8, 5.3, 5.8, 6.3, 6.8};
    ASSERT_EQ(log.times.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(log.times[i] - t0, expected[i], 1e-6) << i;
    EXPECT_EQ(engine.Sys<engine::AudioSystem>().Events().size(), sounds);
    EXPECT_EQ(turret->animator->CurrentState(), "En_9_Wait");
}

TEST_F(En9, StoppingEndsTheBursts) {
    DodgeEverything();
    auto* turret = SpawnAs<En_9>(9, 9.5f);
    RunFor(0.75);
    turret->Stop();
    ShotLog<BulletEn7> log;
    RunFor(6, [&] { log.Look(*this); });
    EXPECT_EQ(log.times.size(), 2u);  // the two already fired
}

}  // namespace
