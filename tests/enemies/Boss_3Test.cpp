// Boss_3, the giant: a hand blow that shakes the camera, then a leg blow that knocks back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BossWorld.hpp"
#include "enemies/Boss_3.hpp"

namespace {

using namespace enemies_test;

class Boss3 : public BossWorld {};

TEST_F(Boss3, TheHandComesFirstThenTheLegAndTheyKeepAlternating) {
    auto* boss = MakeBoss<Boss_3>(15);
    RunToEntry();
    std::vector<std::string> blows;
    std::string last;
    RunFor(30, [&] {
        const std::string now = boss->animator->CurrentState();
        // A blow is recorded only on the frame where the clip name changes, so a clip lasting many
        // frames counts once. Two equal blows with no other clip between them would count as one.
        if (now != last && now.find("_Attack_") != std::string::npos) blows.push_back(now);
        last = now;
    });
    ASSERT_GE(blows.size(), 4u);
    for (size_t i = 0; i < blows.size(); ++i)
        EXPECT_EQ(blows[i], i % 2 == 0 ? "En_15_Attack_1" : "En_15_Attack_2") << i;
    // Every blow's clip lands its blow: the hand's sound and the leg's.
    RunFor(1.5);
    // The hand opens the sequence, so it takes the odd one out: five blows give (5 + 1) / 2 = 3
    // hand sounds and 5 / 2 = 2 leg sounds.
    EXPECT_EQ(PlaysOf(47), static_cast<int>((blows.size() + 1) / 2));
    EXPECT_EQ(PlaysOf(46), static_cast<int>(blows.size() / 2));
}

// The blow is called directly and no frame runs before the checks, so they see the state exactly
// as the blow left it. DodgeEverything is left out because the player has to be hit.
TEST_F(Boss3, TheHandHitsWithoutKnockBackAndShakesTheCameraUnlessItIsShaking) {
    auto* boss = MakeBoss<Boss_3>(15);
    RunToEntry();
    boss->AttackHand();
    EXPECT_FLOAT_EQ(player->curHp, kPlayerHp - 50);
    EXPECT_EQ(player->punchSpeed, 0);
    EXPECT_EQ(PlaysOf(47), 1);
    EXPECT_TRUE(level->isShake);
    EXPECT_FLOAT_EQ(level->ampletuda, 1);
    EXPECT_EQ(level->ang, 0);

    // Both values differ from the 1 and 0 of a fresh shake, so a second blow that restarted it
    // would be noticed. Its damage still lands: two blows of 50 take 100.
    level->ampletuda = 0.4f;  // a shake well under way
    level->ang = 7;
    boss->AttackHand();
    EXPECT_FLOAT_EQ(level->ampletuda, 0.4f);
    EXPECT_EQ(level->ang, 7);
    EXPECT_FLOAT_EQ(player->curHp, kPlayerHp - 100);
}

TEST_F(Boss3, TheLegHitsWithTheBossesKnockBack) {
    auto* boss = MakeBoss<Boss_3>(15);
    RunToEntry();
    boss->AttackLeg();
    EXPECT_FLOAT_EQ(player->curHp, kPlayerHp - 50);
    // Read before any frame passes, so this is the push as first given. The hand leaves the same
    // field at 0.
    EXPECT_FLOAT_EQ(player->punchSpeed, 0.9f);
    EXPECT_EQ(PlaysOf(46), 1);
    EXPECT_FALSE(level->isShake);
}

}  // namespace
