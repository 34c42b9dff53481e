// En_14, the flamer: its hatch and flame cycle burns the dinosaur wherever it stands.
#include <gtest/gtest.h>

#include <vector>

#include "EnemyWorld.hpp"
#include "enemies/En_14.hpp"
#include "engine/Particles.hpp"

namespace {

using namespace enemies_test;

class En14 : public EnemyWorld {};

TEST_F(En14, TheFlameBurnsEveryPointThreeSecondsForThreeSecondsEachCycleBeyondItsReach) {
    // Enemy 14: delay 3 s, power 45, reach 8. At 9.5 units it wakes but never lands its own blow.
    auto* flamer = SpawnAs<En_14>(14, 9.5f);
    ASSERT_TRUE(flamer->isActive);
    const double t0 = engine.time();
    std::vector<double> burns, doorShown, doorHidden;
    float hp = player->curHp;
    bool door = false;
    RunFor(16.0, [&] {
        const double t = engine.time() - t0;
        if (player->curHp < hp) {
            EXPECT_FLOAT_EQ(hp - player->curHp, 45);
            burns.push_back(t);
        }
        hp = player->curHp;
        const bool shown = flamer->door->activeSelf();
        if (shown != door) (shown ? doorShown : doorHidden).push_back(t);
        door = shown;
        // The flame plays exactly while it burns: from 1 s after the hatch opens to 1 s before it shuts.
        const double inCycle = t - (t < 8 + 1e-6 ? 0 : 8);
        const bool burning = inCycle >= 4 - 1e-6 && inCycle < 7 - 1e-6;
        EXPECT_EQ(flamer->ps->isEmitting(), burning) << "at " << t;
    });
    std::vector<double> expected;
    for (double cycle : {0.0, 8.0})
        for (int k = 0; k < 10; ++k) expected.push_back(cycle + 4 + 0.3 * k);
    ASSERT_EQ(burns.size(), expected.size());
    for (size_t i = 0; i < burns.size(); ++i) EXPECT_NEAR(burns[i], expected[i], 1e-6) << i;
    ASSERT_EQ(doorShown.size(), 2u);
    ASSERT_EQ(doorHidden.size(), 2u);
    EXPECT_NEAR(doorShown[0], 3, 1e-6);
    EXPECT_NEAR(doorHidden[0], 8, 1e-6);
    EXPECT_NEAR(doorShown[1], 11, 1e-6);
    EXPECT_NEAR(doorHidden[1], 16, 1e-6);
    EXPECT_EQ(flamer->animator->CurrentState(), "En_14_Wait");  // out of reach: no blow of its own
}

TEST_F(En14, NoFlameBeforeActivationAndNoneAfterItIsFreed) {
    auto* flamer = SpawnAs<En_14>(14, 12);
    RunFor(6);
    EXPECT_FALSE(flamer->isActive);
    EXPECT_FLOAT_EQ(player->curHp, kPlayerHp);
    player->transform().localPosition.x += 3;  // now within 10
    RunFor(4.5);                               // woken at the next check, the flame is on
    EXPECT_LT(player->curHp, kPlayerHp);
    flamer->Free();
    const float hp = player->curHp;
    RunFor(12);
    EXPECT_FLOAT_EQ(player->curHp, hp);
}

}  // namespace
