// En_16, the gun hatch: shut for attackDelay, open, a burst of three, shut again.
#include <gtest/gtest.h>

#include "EnemyWorld.hpp"
#include "enemies/En_16.hpp"

namespace {

using namespace enemies_test;

class En16 : public EnemyWorld {};

TEST_F(En16, TheHatchOpensOnlyAroundItsBurstsOfThree) {
    DodgeEverything();
    // Enemy 16: delay 2 s. Shut 0..2 s, open from 2 s, shots at 3.0, 3.2, 3.4, shut again at 4.6.
    auto* bunker = SpawnAs<En_16>(16, 9.5f);
    // At 9.5 units the enemy wakes as it is spawned, so the times in the table count from here.
    ASSERT_TRUE(bunker->isActive);
    EXPECT_TRUE(bunker->door->activeSelf());
    EXPECT_FALSE(bunker->gun->activeSelf());
    // Rows must be in rising time, because the loop runs only the difference to the previous row.
    // Pairs such as 1.99 and 2.0 lie either side of a change by less than a frame. The cycle lasts
    // 4.6 s, so the hatch opens again at 2.0 + 4.6 = 6.6 s and fires at 7.6, 7.8 and 8.0 s. In
    // state Close the hatch is still open.
    const struct {
        double at;  // seconds after activation
        bool open;
        size_t shots;
        En16State state;
    } moments[] = {
        {1.99, false, 0, En16State::Wait},  {2.0, true, 0, En16State::Attack},
        {2.99, true, 0, En16State::Attack}, {3.0, true, 1, En16State::Attack},
        {3.2, true, 2, En16State::Attack},  {3.4, true, 3, En16State::Attack},
        {4.59, true, 3, En16State::Close},  {4.6, false, 3, En16State::Wait},
        {6.59, false, 3, En16State::Wait},  {6.6, true, 3, En16State::Attack},
        {7.6, true, 4, En16State::Attack},  {8.0, true, 6, En16State::Attack},
    };
    ShotLog<BulletForward> log;
    double now = 0;
    for (const auto& m : moments) {
        SCOPED_TRACE(m.at);
        RunFor(m.at - now, [&] { log.Look(*this); });
        now = m.at;
        EXPECT_EQ(bunker->gun->activeSelf(), m.open);
        EXPECT_EQ(bunker->door->activeSelf(), !m.open);
        EXPECT_EQ(log.times.size(), m.shots);
        EXPECT_EQ(bunker->state, m.state);
    }
}

TEST_F(En16, EveryShotSoundsTheLaserWhateverItsOwnSoundAndItNeverStartsAClip) {
    DodgeEverything();
    auto* bunker = SpawnAs<En_16>(16, 9.5f);
    // Gives the enemy a sound of its own that differs from the laser's number 6, so the two counts
    // can be told apart.
    bunker->numSound = 50;
    const int own = PlaysOf(50);
    RunFor(3.5);
    EXPECT_EQ(Shots<BulletForward>().size(), 3u);
    EXPECT_EQ(PlaysOf(6), 3);
    EXPECT_EQ(PlaysOf(50), own);
    // A huge reach and a cleared attack time meet both conditions for an ordinary attack clip, yet
    // the end of a clip must leave this enemy waiting.
    bunker->attackDistanse = 100;
    bunker->attackTime = {};
    bunker->StopAnimation();
    EXPECT_EQ(bunker->animator->CurrentState(), "En_16_Wait");
}

TEST_F(En16, FreeEndsTheCycle) {
    DodgeEverything();
    auto* bunker = SpawnAs<En_16>(16, 9.5f);
    // At 2.5 s the hatch is open and the first shot is still half a second off; the 3 s after Free
    // run past the time of all three.
    RunFor(2.5);
    bunker->Free();
    RunFor(3);
    EXPECT_TRUE(Shots<BulletForward>().empty());
}

}  // namespace
