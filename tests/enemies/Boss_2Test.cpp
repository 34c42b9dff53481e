// Boss_2, four guns: five attack clips per attack, each firing two pairs of aimed shots.
#include <gtest/gtest.h>

#include "BossWorld.hpp"
#include "enemies/Boss_2.hpp"

namespace {

using engine::Vec3;
using namespace enemies_test;

class Boss2 : public BossWorld {};

TEST_F(Boss2, EachVolleyFiresTwoAimedShotsFromItsPairOfMusclesAtThePlayerOfTheMoment) {
    DodgeEverything();
    auto* boss = MakeBoss<Boss_2>(10);
    RunToEntry();
    // Pointers to members let one body check both volleys. The second row moves the player 4 units
    // to the left, so a target remembered from the first volley would fail.
    const struct {
        void (Boss_2::*volley)();
        engine::Ref<engine::GameObject> Boss_2::*a;
        engine::Ref<engine::GameObject> Boss_2::*b;
        float playerX;
    } cases[] = {
        {&Boss_2::Soot_1, &Boss_2::shotPoint_1, &Boss_2::shotPoint_2, kPlayerX},
        {&Boss_2::Soot_2, &Boss_2::shotPoint_3, &Boss_2::shotPoint_4, kPlayerX - 4},
    };
    int sounds = PlaysOf(32);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playerX);
        player->transform().localPosition.x = c.playerX;
        // Shots of the previous volley are removed, and the frame after that lets the removal take
        // effect; otherwise the count of two below would include them.
        for (auto* s : Shots<BulletEn7>()) engine.Destroy(&s->gameObject());
        engine.RunFrames(1);
        (boss->*c.volley)();
        auto shots = Shots<BulletEn7>();
        ASSERT_EQ(shots.size(), 2u);
        // The order matters: the first shot listed belongs to the first muzzle of the pair.
        EXPECT_EQ(shots[0]->transform().position(), (boss->*c.a)->transform.position());
        EXPECT_EQ(shots[1]->transform().position(), (boss->*c.b)->transform.position());
        for (auto* s : shots) {
            EXPECT_EQ(s->finish, Vec3(c.playerX, kPlayerY, kPlayerZ));
            EXPECT_EQ(s->power, boss->power);
        }
        EXPECT_EQ(PlaysOf(32), ++sounds);  // one sound per volley
    }
}

TEST_F(Boss2, AnAttackIsFiveAttackClipsInARowThenAWait) {
    DodgeEverything();
    auto* boss = MakeBoss<Boss_2>(10);
    RunToEntry();
    ShotLog<BulletEn7> log;
    double started = -1;
    // The window is 8.7 s: 5 s for the wait before the attack, 3.5 s for five clips of 0.7 s, and
    // 0.2 s to spare. It has to close before a second attack, or the exact counts below would no
    // longer hold.
    RunFor(4 + 1 + 0.7 * 5 + 0.2, [&] {
        log.Look(*this);
        if (started < 0 && boss->state == BossState::Attack) started = engine.time();
    });
    ASSERT_GE(started, 0);
    EXPECT_EQ(boss->state, BossState::Wait);
    EXPECT_EQ(log.times.size(), 20u);  // five clips, two volleys each, two shots a volley
    EXPECT_EQ(PlaysOf(32), 10);
    // The clip counter is back at 0, so the next attack again counts its five clips from the
    // start.
    EXPECT_EQ(boss->numShoot, 0);
    // The next attack is due later than the end of the fifth clip, 3.5 s after the start, so
    // attacks cannot overlap.
    EXPECT_GT(boss->attackTime.at, started + 0.7 * 5);
    EXPECT_EQ(boss->animator->CurrentState(), "En_10_Wait");
}

}  // namespace
