// What the four bosses share: hidden for 7 s behind the level's warning, the entry, damage without
// knock-back, the first attack's delay, the death with its explosions and what it tells the level.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "BossWorld.hpp"
#include "enemies/Boss4gun.hpp"
#include "enemies/Boss_1.hpp"
#include "enemies/Boss_2.hpp"
#include "enemies/Boss_3.hpp"
#include "enemies/Boss_4.hpp"

namespace {

using engine::Vec3;
using namespace enemies_test;

struct BossCase {
    int id;
    float y;                 // entry height
    float offset;            // the front offered as the target, left of x
    double firstClipWindow;  // seconds after 2 x attackDelay within which the first attack starts
    // Whether the boss has started its first attack.
    std::function<bool(BossBase&)> attacking;
};

void PrintTo(const BossCase& c, std::ostream* os) {
    *os << "enemy " << c.id;
}

const BossCase kBosses[] = {
    {5, -1.72f, 0, 1.2, [](BossBase& b) { return static_cast<Boss_1&>(b).state != BossState::Wait; }},
    {10, -1, 2, 1.0, [](BossBase& b) { return static_cast<Boss_2&>(b).state != BossState::Wait; }},
    {15, -1, 3, 1.4, [](BossBase& b) { return static_cast<Boss_3&>(b).state != BossState::Wait; }},
    {20, -1.5f, 3, 1.0 / 60, [](BossBase& b) { return static_cast<Boss_4&>(b).rocketState != 0; }},
};

class AnyBoss : public BossWorld, public ::testing::WithParamInterface<BossCase> {
protected:
    BossBase* Make() { return MakeBoss<BossBase>(GetParam().id); }
    // Colliders tagged "Enemy" around the boss's place: what every weapon of the dinosaur looks for.
    size_t Touchable(const BossBase& boss) {
        const Vec3 p = boss.transform().position();
        return engine.Sys<engine::Physics2D>().OverlapBox({p.x, p.y + 1}, {8, 8}, 10, "Enemy").size();
    }
};

TEST_P(AnyBoss, HidesSevenSecondsUntouchedThenEntersSixteenAheadOfTheCamera) {
    const BossCase& c = GetParam();
    BossBase* boss = Make();
    EXPECT_EQ(boss->TypeName(), std::string("Boss_") + std::to_string(c.id / 5));
    EXPECT_TRUE(Listed(boss));
    gm->camPosX = 5;
    RunFor(kHidden - 1.0 / 60);
    EXPECT_FALSE(boss->gameObject().activeSelf());
    EXPECT_FALSE(boss->isActive);
    EXPECT_EQ(Touchable(*boss), 0u);
    EXPECT_FLOAT_EQ(gm->enPos, 10000);  // the dinosaur walks on
    EXPECT_EQ(level->state, LevelState::Battle);
    EXPECT_FLOAT_EQ(boss->curHp, boss->maxHp);

    RunFor(1.0 / 60);
    EXPECT_TRUE(boss->gameObject().activeSelf());
    EXPECT_TRUE(boss->isActive);
    EXPECT_EQ(boss->transform().position(), Vec3(21, c.y, 20));
    EXPECT_EQ(Touchable(*boss), 1u);
    EXPECT_EQ(boss->boss_hp.get(), bossBar);
    EXPECT_NEAR(boss->attackTime.at, engine.time() + 2 * boss->attackDelay, 1e-9);
    EXPECT_FLOAT_EQ(boss->curHp, boss->maxHp);
    RunFor(1.0 / 60);
    EXPECT_FLOAT_EQ(gm->enPos, 21 - c.offset);
    EXPECT_FLOAT_EQ(gm->enHeight, c.y + 0.5f);
}

TEST_P(AnyBoss, TheWarningFlashesFiveTimesWithSoundTwoAndTheBarReplacesTheProgressAt4Point5) {
    Make();
    const struct {
        double at;
        bool warning, bar;
        int flashes;
    } moments[] = {
        {0, true, false, 1},   {0.49, true, false, 1}, {0.5, false, false, 1}, {1.0, true, false, 2},
        {4.0, true, false, 5}, {4.49, true, false, 5}, {4.5, false, true, 5},  {6.0, false, true, 5},
    };
    double now = 0;
    for (const auto& m : moments) {
        SCOPED_TRACE(m.at);
        RunFor(m.at - now);
        now = m.at;
        EXPECT_EQ(level->warning->activeSelf(), m.warning);
        EXPECT_EQ(level->bossHp->activeSelf(), m.bar);
        EXPECT_EQ(level->progress->gameObject().activeSelf(), !m.bar);
        EXPECT_EQ(PlaysOf(2), m.flashes);
    }
}

TEST_P(AnyBoss, TheFirstAttackComesNoSoonerThanTwiceTheDelayAfterTheEntry) {
    const BossCase& c = GetParam();
    DodgeEverything();
    BossBase* boss = Make();
    RunToEntry();
    const double entered = engine.time();
    double first = -1;
    RunFor(2 * boss->attackDelay + c.firstClipWindow + 0.1, [&] {
        if (first < 0 && c.attacking(*boss)) first = engine.time();
    });
    ASSERT_GE(first, 0);
    EXPECT_GT(first - entered, 2 * boss->attackDelay - 1e-4);
    EXPECT_LE(first - entered, 2 * boss->attackDelay + c.firstClipWindow + 1e-4);
}

TEST_P(AnyBoss, BlowsThrowScrapAndFillTheBarButNeitherPushNorShowNumbers) {
    BossBase* boss = Make();
    RunToEntry();
    const Vec3 at = boss->transform().position();
    const int scrap = ActiveOf(PooledObjectType::Scrap), numbers = ActiveOf(PooledObjectType::Damage);
    boss->Damage_Physical(boss->maxHp / 4, 0.7f);
    RunFor(0.5);
    EXPECT_EQ(boss->transform().position().x, at.x);
    EXPECT_EQ(boss->curSpeed, 0);
    EXPECT_EQ(ActiveOf(PooledObjectType::Scrap), scrap + 3);
    EXPECT_EQ(ActiveOf(PooledObjectType::Damage), numbers);
    EXPECT_FLOAT_EQ(bossBar->line->fillAmount, 0.75f);
    boss->Damage_Physical(boss->maxHp * 2, 0);
    EXPECT_EQ(boss->curHp, 0);
    EXPECT_EQ(bossBar->line->fillAmount, 0);
}

TEST_P(AnyBoss, DeathStandsTheDinosaurStillAndSetsOffTwentyExplosionsWithoutPayOrLoot) {
    DodgeEverything();
    BossBase* boss = Make();
    RunToEntry();
    const int scrapBefore = gm->scrap, killsBefore = gm->kills, curEnBefore = level->curEn;
    const int booms = PlaysOf(18), effects = ActiveOf(PooledObjectType::RocketEffect);
    player->state = PlayerState::Attack;
    Kill(boss);
    RunFor(1.0 / 60);  // the level's update finds it at 0
    EXPECT_FALSE(boss->isAlive);
    EXPECT_EQ(player->state, PlayerState::Wait);
    EXPECT_EQ(PlaysOf(18), booms + 1);
    EXPECT_EQ(ActiveOf(PooledObjectType::RocketEffect), effects + 1);
    // One explosion every 0.3 s: twenty in all, the last 5.7 s after the first.
    const struct {
        double at;
        int explosions;
    } moments[] = {{0.29, 1}, {0.3, 2}, {2.99, 10}, {3.0, 11}, {5.69, 19}, {5.7, 20}, {6.5, 20}};
    double now = 0;
    for (const auto& m : moments) {
        SCOPED_TRACE(m.at);
        RunFor(m.at - now);
        now = m.at;
        EXPECT_EQ(PlaysOf(18) - booms, m.explosions);
        EXPECT_EQ(boss->numExplosion, 20 - m.explosions);
    }
    boss->Damage_Physical(100, 0);  // blows on the wreck: scrap only
    EXPECT_EQ(boss->curHp, 0);
    EXPECT_EQ(gm->scrap, scrapBefore);
    EXPECT_EQ(gm->kills, killsBefore);
    EXPECT_TRUE(gm->lootFromBattle.empty());
    EXPECT_EQ(level->curEn, curEnBefore);
}

TEST_P(AnyBoss, TheLevelEndsOnlyOnceTheBossHasLeftTheListAndNoOtherEnemyIsLeft) {
    DodgeEverything();
    BossBase* boss = Make();
    RunToEntry();
    Kill(boss);
    const double died = engine.time();
    double left = -1, ended = -1;
    RunFor(10, [&] {
        if (left < 0 && !Listed(boss)) left = engine.time() - died;
        if (ended < 0 && level->state == LevelState::End) ended = engine.time() - died;
    });
    ASSERT_GE(left, 0);
    if (GetParam().id == 20) {
        // Boss 4 waits for no clip: it leaves at the closing step of its explosions.
        EXPECT_NEAR(left, 6.0 + 1.0 / 60, 1e-6);
    } else {
        // The others wait for the end of a wait clip after the last explosion, then their die clip.
        EXPECT_GT(left, 5.7 + 1.5);
    }
    EXPECT_NEAR(ended, left, 1.0 / 60 + 1e-6);
    EXPECT_EQ(player->state, PlayerState::Run);
    EXPECT_TRUE(boss->gameObject().activeSelf());  // the wreck stays in the scene
    EXPECT_EQ(level->curEn, 0);                    // no kill counted on the progress bar
}

TEST_P(AnyBoss, AnotherEnemyStillListedKeepsTheLevelGoingAfterTheBossHasLeft) {
    DodgeEverything();
    BossBase* boss = Make();
    EnemyBase* straggler = Spawn(1, 30);  // far away: never wakes
    RunToEntry();
    Kill(boss);
    RunFor(10);
    EXPECT_FALSE(Listed(boss));
    EXPECT_TRUE(Listed(straggler));
    EXPECT_EQ(level->state, LevelState::Battle);
}

TEST_P(AnyBoss, ABeatenDinosaurKeepsRetreatingWhenTheBossDiesAtTheSameTime) {
    DodgeEverything();
    BossBase* boss = Make();
    RunToEntry();
    player->state = PlayerState::Attack;
    player->curHp = 0;
    player->ChangeState(PlayerState::Back);  // what the beaten dinosaur does on its own
    ASSERT_TRUE(player->isDie);
    Kill(boss);
    RunFor(10);
    EXPECT_FALSE(Listed(boss));
    EXPECT_EQ(player->state, PlayerState::Back);
    EXPECT_EQ(level->state, LevelState::Battle);  // no victory: its retreat ends the battle
}

TEST_P(AnyBoss, QuittingStopsTheBoss) {
    DodgeEverything();
    BossBase* boss = Make();
    RunToEntry();
    RunFor(1);
    boss->Stop();
    EXPECT_FALSE(boss->isActive);
    const int launches = static_cast<int>(Shots<RocketEnemy>().size() + Shots<BulletEn7>().size());
    RunFor(15);
    EXPECT_EQ(static_cast<int>(Shots<RocketEnemy>().size() + Shots<BulletEn7>().size()), launches);
}

INSTANTIATE_TEST_SUITE_P(Bosses, AnyBoss, ::testing::ValuesIn(kBosses),
                         [](const ::testing::TestParamInfo<BossCase>& info) {
                             return "Boss_" + std::to_string(info.param.id / 5);
                         });

}  // namespace
