// The enemies' shots: the aimed shot, the straight shot and the homing rocket.
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyWorld.hpp"
#include "content/EnemyShotTemplates.hpp"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using namespace enemies_test;

// The leading flag selects the behaviour: true gives a template for BulletEn7, false one for
// BulletForward.
const content::ShotLook kAimed{true, engine::Color::White(), engine::Color::White(), 0.4f};
// 0.25 is the distance flown per fixed step, and the last value is the effect left by a hit.
const content::ShotLook kStraight{false, engine::Color::White(),        engine::Color::White(), 0.4f,
                                  0.25f, PooledObjectType::PlasmaEffect};
// Length of one fixed step of an aimed shot, measured in all three dimensions.
constexpr float kAimedStep = 0.6f;

class EnemyProjectiles : public EnemyWorld {
protected:
    BulletEn7* Aimed(Vec3 from, int power) {
        return BulletEn7::Fire(engine, content::EnemyShotPrefab("Aimed", kAimed), from, power);
    }
    BulletForward* Straight(Vec3 from, int power) {
        return BulletForward::Fire(engine, content::EnemyShotPrefab("Straight", kStraight), from, power);
    }
    // Frame after frame until the shot is gone (at most two seconds).
    void RunUntilGone(const Ref<GameObject>& shot) {
        // The reference becomes false when the shot is destroyed, which ends the loop early; the
        // frame limit keeps a shot that misses from hanging the test.
        for (int i = 0; i < 120 && shot; ++i) engine.RunFrames(1);
    }
    // The heading is in degrees: 90 is up, 180 is left toward the dinosaur, -90 is down.
    RocketEnemy* Rocket(Vec3 from, float heading, int damage) {
        return RocketEnemy::Launch(
            engine, content::EnemyRocketPrefab("Rocket", heading, engine::Color::White()), from, damage);
    }
};

// ------------------------------------------------------------------ BulletEn7

TEST_F(EnemyProjectiles, AnAimedShotFliesOnPastWhereThePlayerStoodAndEndsBelowTheGround) {
    DodgeEverything();
    const Vec3 from{5, 1, 20};
    BulletEn7* shot = Aimed(from, 7);
    Ref<GameObject> object(&shot->gameObject());
    // Depth counts in the aim. Here it is (-7, -2, -10) with length about 12.37, so a step of 0.6
    // moves only about 0.34 left and 0.097 down.
    const Vec3 aim = Vec3{kPlayerX, kPlayerY, kPlayerZ} - from;
    EXPECT_EQ(shot->finish, Vec3(kPlayerX, kPlayerY, kPlayerZ));
    EXPECT_NEAR(shot->direction.x, aim.x / aim.Length(), 1e-6);
    EXPECT_NEAR(shot->direction.y, aim.y / aim.Length(), 1e-6);
    EXPECT_NEAR(shot->direction.z, aim.z / aim.Length(), 1e-6);
    EXPECT_NEAR(shot->bulletTransform->transform.rotation(),
                std::atan2(aim.y, aim.x) * engine::Mathf::Rad2Deg, 1e-3);

    player->transform().localPosition.x -= 20;  // it moves away: the shot keeps its line
    const int effects = ActiveOf(PooledObjectType::LaserEffect);
    int steps = 0;
    float lastY = from.y;
    // At 0.097 per step the drop from 1 to below -2.3 takes 35 steps, by which time the shot is
    // near x = -6.9; 200 is only a stop for a shot that does not end.
    while (shot->isActive && steps < 200) {
        lastY = shot->transform().position().y;
        shot->FixedUpdate();
        ++steps;
    }
    const Vec3 end = shot->transform().position();
    EXPECT_GE(lastY, -2.3f);  // the step before it was still above the line
    EXPECT_LT(end.y, -2.3f);
    EXPECT_LT(end.x, kPlayerX);  // past the point it aimed at
    EXPECT_NEAR((end - from).Length(), kAimedStep * static_cast<float>(steps), 1e-3);
    EXPECT_EQ(ActiveOf(PooledObjectType::LaserEffect), effects + 1);
    shot->FixedUpdate();  // spent already: no second effect
    EXPECT_EQ(ActiveOf(PooledObjectType::LaserEffect), effects + 1);
    engine.RunFrames(1);
    EXPECT_FALSE(object);
}

TEST_F(EnemyProjectiles, AnAimedShotHitsThePlayerOnceWithoutKnockBack) {
    // The body collider stays on in this test, so the shot ends on the dinosaur and not at the
    // ground line.
    BulletEn7* shot = Aimed({kPlayerX + 6, 0, 20}, 12);
    Ref<GameObject> object(&shot->gameObject());
    const int effects = ActiveOf(PooledObjectType::LaserEffect);
    RunUntilGone(object);
    EXPECT_FLOAT_EQ(player->curHp, kPlayerHp - 12);
    EXPECT_EQ(player->punchSpeed, 0);
    EXPECT_FALSE(object);
    EXPECT_EQ(ActiveOf(PooledObjectType::LaserEffect), effects + 1);
}

TEST_F(EnemyProjectiles, AShotFiredAtThePlayersOwnSpotStandsStill) {
    DodgeEverything();
    // Start and target coincide, so the aim has length zero; the direction must come out as zero
    // and not as a division by that length.
    BulletEn7* shot = Aimed({kPlayerX, kPlayerY, kPlayerZ}, 1);
    EXPECT_EQ(shot->direction, Vec3(0, 0, 0));
    shot->FixedUpdate();
    EXPECT_EQ(shot->transform().position(), Vec3(kPlayerX, kPlayerY, kPlayerZ));
}

// ------------------------------------------------------------------ BulletForward

TEST_F(EnemyProjectiles, AStraightShotFliesLeftAtItsSpeedAndHitsOnceWithItsEffect) {
    BulletForward* shot = Straight({kPlayerX + 6, 0, 20}, 9);
    Ref<GameObject> object(&shot->gameObject());
    // Three steps bring the shot from x = 4 to 3.25, still well short of the body's right edge at
    // -0.8, so its path can be checked before it hits.
    for (int i = 1; i <= 3; ++i) {
        shot->FixedUpdate();
        EXPECT_NEAR(shot->transform().position().x, kPlayerX + 6 - 0.25f * i, 1e-5);
        EXPECT_FLOAT_EQ(shot->transform().position().y, 0);
    }
    const int effects = ActiveOf(PooledObjectType::PlasmaEffect);
    RunUntilGone(object);
    EXPECT_FLOAT_EQ(player->curHp, kPlayerHp - 9);
    EXPECT_EQ(player->punchSpeed, 0);
    EXPECT_FALSE(object);
    EXPECT_EQ(ActiveOf(PooledObjectType::PlasmaEffect), effects + 1);
}

TEST_F(EnemyProjectiles, AStraightShotThatMissesFliesOnUntilTheSceneEnds) {
    DodgeEverything();
    BulletForward* shot = Straight({kPlayerX + 6, 0, 20}, 9);
    Ref<GameObject> object(&shot->gameObject());
    // Passing the mark below means covering more than 106 units, or over 424 steps of 0.25,
    // without the ground or a range limit ending the flight.
    RunFor(10);
    ASSERT_TRUE(object);
    EXPECT_LT(shot->transform().position().x, kPlayerX - 100);
}

// ------------------------------------------------------------------ RocketEnemy

TEST_F(EnemyProjectiles, ARocketFliesItsTemplatesWayForHalfASecondThenHomes) {
    RocketEnemy* rocket = Rocket({kPlayerX + 8, 2, 20}, 90, 5);  // straight up
    const Vec3 start = rocket->transform().position();
    EXPECT_EQ(rocket->pos, start);
    // 29 frames stop one short of the half second; the single frame run below crosses it and
    // switches homing on.
    RunFor(29.0 / 60);
    EXPECT_FALSE(rocket->isActive);
    EXPECT_NEAR(rocket->transform().position().x, start.x, 1e-4);
    EXPECT_GT(rocket->transform().position().y, start.y + 2);
    EXPECT_FLOAT_EQ(rocket->imgTransform->transform.rotation(), 90);
    RunFor(1.0 / 60);
    EXPECT_TRUE(rocket->isActive);
    EXPECT_EQ(rocket->target.get(), &player->gameObject());
    RunFor(0.2);
    // The rocket turns gradually from 90 toward the left, so after 0.2 s only a partial turn is
    // required.
    EXPECT_GT(rocket->imgTransform->transform.rotation(), 100);  // turning left, toward the dinosaur
}

TEST_F(EnemyProjectiles, ARocketThatDropsBelowThePlayerWithoutComingNearExplodesHarmlessly) {
    // Falling fast, 1.5 units to the dinosaur's right: below its feet before it can turn in.
    RocketEnemy* rocket = Rocket({kPlayerX + 1.5f, kPlayerY + 0.3f, 20}, -90, 40);
    Ref<GameObject> object(&rocket->gameObject());
    const int effects = ActiveOf(PooledObjectType::RocketEffect);
    const int booms = PlaysOf(18);
    RunFor(0.6);
    EXPECT_FALSE(object);
    EXPECT_FLOAT_EQ(player->curHp, kPlayerHp);
    EXPECT_EQ(ActiveOf(PooledObjectType::RocketEffect), effects + 1);
    EXPECT_EQ(PlaysOf(18), booms + 1);
}

TEST_F(EnemyProjectiles, ARocketWithinOneUnitHitsWithItsDamageAndAKnockBack) {
    // Launched from the right and already heading left, so it meets the dinosaur once homing
    // starts. Unlike the two kinds of bullet, its hit also sets punchSpeed.
    RocketEnemy* rocket = Rocket({kPlayerX + 5, kPlayerY + 0.4f, 20}, 180, 40);
    Ref<GameObject> object(&rocket->gameObject());
    RunFor(1.5);
    EXPECT_FALSE(object);
    EXPECT_FLOAT_EQ(player->curHp, kPlayerHp - 40);
    EXPECT_FLOAT_EQ(player->punchSpeed, 0.5f);
    EXPECT_EQ(PlaysOf(18), 1);
}

TEST_F(EnemyProjectiles, ATemplateWithoutTheShotsBehaviourGivesNoShotAndLeavesNothing) {
    const size_t before = engine.objects().size();
    EXPECT_EQ(BulletEn7::Fire(engine, content::EnemyShotPrefab("S", kStraight), {0, 0, 20}, 1), nullptr);
    EXPECT_EQ(BulletForward::Fire(engine, engine::Prefab{}, {0, 0, 20}, 1), nullptr);
    // Objects made from a rejected template disappear only at the end of a frame, so one must pass
    // before the count is compared.
    engine.RunFrames(1);
    EXPECT_EQ(engine.objects().size(), before);
}

}  // namespace
