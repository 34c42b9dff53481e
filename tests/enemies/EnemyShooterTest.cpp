// The shooters that keep the clip-driven attack: Enemy_Shooter (enemy 7, aimed shots),
// Enemy_Shooter_2 (enemy 2, straight shots) and En_13 (enemy 13, whose turret fires on its own).
#include <gtest/gtest.h>

#include <vector>

#include "EnemyWorld.hpp"
#include "enemies/En_13.hpp"
#include "enemies/Enemy_Shooter.hpp"
#include "enemies/Enemy_Shooter_2.hpp"
#include "engine/Animator.hpp"

namespace {

using engine::Vec3;
using namespace enemies_test;

class EnemyShooter : public EnemyWorld {};

TEST_F(EnemyShooter, TheAttackClipsBlowFiresItsShotFromTheMuzzleWithItsSound) {
    DodgeEverything();
    // Enemy 7 fires aimed shots, enemy 2 straight ones; both with their own attack sound.
    const struct {
        int id;
        bool aimed;
    } cases[] = {{7, true}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EnemyBase* enemy = Spawn(c.id, 4);
        engine::GameObject* muzzle = c.aimed ? static_cast<Enemy_Shooter*>(enemy)->shotPoint.get()
                                             : static_cast<Enemy_Shooter_2*>(enemy)->shotPoint.get();
        ASSERT_NE(muzzle, nullptr);
        const Vec3 at = muzzle->transform.position();
        const int sounds = PlaysOf(enemy->numSound);
        enemy->gameObject().SendMessage("Attack");  // the clip's blow moment
        EXPECT_EQ(PlaysOf(enemy->numSound), sounds + 1);
        if (c.aimed) {
            auto shots = Shots<BulletEn7>();
            ASSERT_EQ(shots.size(), 1u);
            EXPECT_EQ(shots[0]->power, enemy->power);
            EXPECT_EQ(shots[0]->transform().position(), at);
            EXPECT_EQ(shots[0]->finish, Vec3(kPlayerX, kPlayerY, kPlayerZ));
            engine.Destroy(&shots[0]->gameObject());
        } else {
            auto shots = Shots<BulletForward>();
            ASSERT_EQ(shots.size(), 1u);
            EXPECT_EQ(shots[0]->power, enemy->power);
            EXPECT_EQ(shots[0]->pos, at);
            engine.Destroy(&shots[0]->gameObject());
        }
        EXPECT_EQ(gm->enemyArr.size(), 1u);
        enemy->Free();
        engine.RunFrames(1);
    }
}

TEST_F(EnemyShooter, WithinReachItShootsOncePerDelayOnItsOwnClips) {
    DodgeEverything();
    // Enemy 2: delay 1.5 s, reach 5. Within reach it fires on the first clip end after each delay;
    // at the edge of its reach it never does.
    const struct {
        float ahead;
        size_t shots;
    } cases[] = {{4.5f, 2}, {5.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ahead);
        EnemyBase* enemy = Spawn(2, c.ahead);
        ShotLog<BulletForward> log;
        RunFor(5.0, [&] { log.Look(*this); });
        EXPECT_EQ(log.times.size(), c.shots);
        for (size_t i = 1; i < log.times.size(); ++i) EXPECT_GE(log.times[i] - log.times[i - 1], 1.5 - 1e-6);
        enemy->Free();
        for (auto& s : Shots<BulletForward>()) engine.Destroy(&s->gameObject());
        engine.RunFrames(1);
    }
}

TEST_F(EnemyShooter, ADelayOfWholeClipsFiresOnTheClipEndItLandsOn) {
    DodgeEverything();
    // Each delay is a whole number of the clips played between two shots, so the shots come exactly
    // one delay apart: the clip end the delay lands on is the one that fires.
    const struct {
        int id;
        bool aimed;
        float ahead;
        double period;  // the delay: the clips from one shot to the next
    } cases[] = {
        {13, false, 9.5f, 3.0},  // En_13: three 1 s body clips
        {2, false, 4.5f, 1.5},   // the 0.5 s recoil, then one 1 s wait clip
        {7, true, 4.5f, 2.5},    // the 0.5 s recoil, then two 1 s wait clips
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EnemyBase* enemy = Spawn(c.id, c.ahead);
        ASSERT_TRUE(enemy->isActive);
        EXPECT_DOUBLE_EQ(enemy->attackDelay, c.period);
        ShotLog<BulletForward> straight;
        ShotLog<BulletEn7> aimed;
        RunFor(5 * c.period + 2, [&] {
            straight.Look(*this);
            aimed.Look(*this);
        });
        const std::vector<double>& times = c.aimed ? aimed.times : straight.times;
        ASSERT_GE(times.size(), 5u);
        for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], c.period, 1e-6) << i;
        enemy->Free();
        for (auto* s : Shots<BulletForward>()) engine.Destroy(&s->gameObject());
        for (auto* s : Shots<BulletEn7>()) engine.Destroy(&s->gameObject());
        engine.RunFrames(1);
    }
}

TEST_F(EnemyShooter, En13FiresOnTheFirstBodyClipEndAfterItsDelayAtAnyDistance) {
    DodgeEverything();
    auto* tank = SpawnAs<En_13>(13, 9.5f);
    ASSERT_TRUE(tank->isActive);
    const double spawned = engine.time();
    tank->attackDistanse = 0;              // no reach at all: the turret does not care
    tank->attackTime.Start(spawned, 2.5);  // between two ends of the 1 s body clip
    engine::Animator* body = tank->animator.get();
    engine::Animator* gun = tank->weaponAnimator.get();
    ASSERT_NE(gun, nullptr);

    ShotLog<BulletForward> log;
    RunFor(2.9, [&] { log.Look(*this); });
    EXPECT_TRUE(log.times.empty());
    RunFor(0.2, [&] { log.Look(*this); });
    ASSERT_EQ(log.times.size(), 1u);
    EXPECT_NEAR(log.times[0], spawned + 3, 1e-6);  // the body clip's third end
    EXPECT_EQ(gun->CurrentState(), "En_13_Attack");
    EXPECT_EQ(body->CurrentState(), "En_13_Wait");
    EXPECT_NEAR(tank->attackTime.at, spawned + 3 + tank->attackDelay, 1e-9);
    EXPECT_EQ(PlaysOf(tank->numSound), 1);

    // The turret's recoil starts over at each shot, even though it is the state already playing.
    RunFor(0.3);
    EXPECT_GT(gun->PlaybackTime(), 0.2f);
    tank->attackTime = {};
    tank->StopAnimation();
    EXPECT_EQ(gun->PlaybackTime(), 0);
    EXPECT_EQ(Shots<BulletForward>().size(), 2u);
}

}  // namespace
