/*
 * Takes one enemy through its life: reading its stats, waking when the player is near, attacking,
 * being struck, sliding back, dying and leaving the battle list. Tests either let the engine run
 * or call UpdateData, FixedUpdate and StopAnimation by hand to single out one step. Death takes
 * two calls: Damage_Physical lowers the hit points, and a later UpdateData frees the enemy once it
 * is awake and no longer sliding. The game manager `gm` carries the shared state read back here:
 * the enemy list, the pay and the nearest target. The last test builds a bare engine to show that
 * an enemy copes without any of that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnemyWorld.hpp"
#include "content/EnemyTemplates.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "enemies/EnHp.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/Animator.hpp"
#include "engine/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Renderer2D.hpp"
#include "player/Player.hpp"
#include "pool/PopDamage.hpp"
#include "pool/Scrap.hpp"

using engine::Engine;
using engine::GameObject;
using engine::Vec3;

namespace {

using EnemyBaseTest = enemies_test::EnemyWorld;

TEST_F(EnemyBaseTest, InitReadsTheStatsTableAndJoinsTheBattle) {
    EnemyBase* enemy = Spawn(8, 20);  // id 8: hp 250, delay 23, power 35, punch 2, exp 60, coin 70, dist 5
    EXPECT_FLOAT_EQ(enemy->maxHp, 250);
    EXPECT_FLOAT_EQ(enemy->curHp, 250);
    // The table stores delay and punch in tenths: 23 becomes 2.3 s and 2 becomes 0.2.
    EXPECT_FLOAT_EQ(enemy->attackDelay, 2.3f);
    EXPECT_EQ(enemy->power, 35);
    EXPECT_FLOAT_EQ(enemy->punch, 0.2f);
    EXPECT_EQ(enemy->exp, 60);
    EXPECT_EQ(enemy->coins, 70);
    EXPECT_FLOAT_EQ(enemy->attackDistanse, 5);
    EXPECT_EQ(enemy->numSound, 56);  // the template's drill sound: the table does not set it
    EXPECT_EQ(enemy->layName, "Layer_0");
    auto* group = enemy->gameObject().GetComponent<engine::SortingGroup>();
    EXPECT_EQ(group->sortingLayerName, "Layer_0");
    EXPECT_EQ(group->sortingOrder, 3);
    EXPECT_EQ(enemy->animator->CurrentState(), "En_8_Wait");
    ASSERT_EQ(gm->enemyArr.size(), 1u);
    EXPECT_EQ(gm->enemyArr[0].get(), enemy);
}

TEST_F(EnemyBaseTest, ActivationChecksAtOnceAndThenEveryHalfSecond) {
    EnemyBase* near = Spawn(1, 9.9f);
    EXPECT_TRUE(near->isActive);
    EXPECT_FALSE(near->animator->unwatched());  // awake: its shots leave from its moving parts

    // The waking distance is strict: 9.9 units wakes at once, exactly 10 does not.
    EnemyBase* far = Spawn(1, 10.0f);
    EXPECT_FALSE(far->isActive);
    EXPECT_TRUE(far->animator->unwatched());  // asleep: only a drawing looks at its bob
    engine.RunFrames(6);
    // The player moves in between two checks, so the enemy must stay asleep until frame 30
    // although it is already near enough.
    player->transform().localPosition.x += 0.1f;  // now 9.9 ahead
    engine.RunFrames(23);                         // 0.483 s after Init
    EXPECT_FALSE(far->isActive);
    engine.RunFrames(1);  // 0.5 s: the second check
    EXPECT_TRUE(far->isActive);
    EXPECT_FALSE(far->animator->unwatched());
    // The attack delay counts from waking, not from Init, so an enemy that slept for long does not
    // strike at once.
    EXPECT_NEAR(far->attackTime.at, engine.time() + far->attackDelay, 1e-9);
}

TEST_F(EnemyBaseTest, AttackStartsOnlyWithinReachAfterTheDelayWhenAClipEnds) {
    const struct {
        float ahead;
        double waitSeconds;
        const char* state;
    } cases[] = {
        {4.99f, 1.1, "En_1_Attack"},
        {5.0f, 1.1, "En_1_Wait"},     // dist 5 is not greater than 5
        {4.99f, 0.9, "En_1_Wait"},    // the delay of 1 s has not passed
        {4.99f, 1.0, "En_1_Attack"},  // ... and is over on its own frame
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ahead);
        EnemyBase* enemy = Spawn(1, c.ahead);
        // With the animator off, the call to StopAnimation below is the only clip end, so each
        // case tests one decision at one known time.
        enemy->animator->SetEnabled(false);  // the clip's own end is driven by hand here
        ASSERT_TRUE(enemy->isActive);
        engine.RunFor(c.waitSeconds);
        enemy->StopAnimation();
        EXPECT_EQ(enemy->animator->CurrentState(), c.state);
        enemy->Stop();
    }
}

TEST_F(EnemyBaseTest, TheClipsDriveTheBlowOnTheEnemysOwnClock) {
    // The wait clip ends every second; the first end after the 1 s delay starts the attack clip,
    // whose blow plays the attack sound. In 2.5 s that happens exactly once, whichever end it is.
    const struct {
        float ahead;
        int blows;
    } cases[] = {{4.99f, 1}, {5.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ahead);
        EnemyBase* enemy = Spawn(1, c.ahead);
        // Plays add up over both cases, so each one measures the difference from its own start.
        const int before = PlaysOf(enemy->numSound);
        engine.RunFor(2.5);
        EXPECT_EQ(PlaysOf(enemy->numSound) - before, c.blows);
        enemy->Stop();
    }
}

TEST_F(EnemyBaseTest, ABlowForMoreThanTheHitPointsEmptiesTheBarAndDeathWaitsForTheSlide) {
    EnemyBase* enemy = Spawn(1, 4);
    auto* line = enemy->hpLine->lineTransform.get();
    // Enemy 1 has 10 hit points: a blow of 3 leaves 7, and the bar scales to 0.7.
    enemy->Damage_Physical(3, 0);
    EXPECT_FLOAT_EQ(line->transform.localScale.x, 0.7f);

    // A blow of 25 against the 7 left stops at 0, so the bar never gets a negative scale, which
    // would draw it mirrored.
    enemy->Damage_Physical(25, 0.4f);
    EXPECT_EQ(enemy->curHp, 0);
    EXPECT_FLOAT_EQ(line->transform.localScale.x, 0);
    EXPECT_FLOAT_EQ(line->transform.localScale.y, 1);

    // One battle frame after another: the enemy's update, then the frame with its fixed steps.
    int updates = 0;
    bool died = false;
    while (!died && updates < 60) {
        // Read before the update, because the update decides by the speed at that moment. The
        // comparison below then demands that death comes on the first update without a slide,
        // neither sooner nor later.
        const bool sliding = enemy->curSpeed > 0;
        enemy->UpdateData();
        died = enemy->isFree;
        EXPECT_EQ(died, !sliding);
        ++updates;
        engine.RunFrames(1);  // a freed enemy is gone after this
    }
    EXPECT_TRUE(died);
    EXPECT_GT(updates, 5);  // eight fixed steps of slide at 60 frames a second
}

TEST_F(EnemyBaseTest, APunchOfZeroDiesOnTheNextUpdateAndPaysItsCoins) {
    // Starting from values other than 0 shows that the pay of 5 is added to both totals: 100 to
    // 105 and 7 to 12.
    gm->scrap = 100;
    gm->newScrap = 7;
    EnemyBase* enemy = Spawn(1, 4);
    // This reference can still be tested after the object is gone, while `enemy` must not be
    // touched once the next frame has run.
    engine::Ref<GameObject> object(&enemy->gameObject());
    enemy->Damage_Physical(10, 0);
    EXPECT_EQ(Active(PooledObjectType::Scrap).size(), 2u);

    enemy->UpdateData();
    EXPECT_TRUE(enemy->isFree);
    EXPECT_FALSE(Listed(enemy));
    EXPECT_EQ(gm->scrap, 105);  // id 1 pays 5
    EXPECT_EQ(gm->newScrap, 12);
    // Two pieces from the blow and five from the death.
    EXPECT_EQ(Active(PooledObjectType::Scrap).size(), 7u);
    EXPECT_EQ(Active(PooledObjectType::DeathEffect).size(), 1u);
    EXPECT_EQ(PlaysOf(17), 1);  // the destruction sound
    engine.RunFrames(1);
    EXPECT_FALSE(object);
}

TEST_F(EnemyBaseTest, AnInactiveEnemyAtZeroWaitsInTheListUnpaid) {
    // At 12 units the enemy is beyond the waking distance; blows still reach it, but its death has
    // to wait until it wakes.
    EnemyBase* enemy = Spawn(1, 12);
    enemy->Damage_Physical(50, 0);
    enemy->UpdateData();
    EXPECT_FALSE(enemy->isFree);
    EXPECT_EQ(gm->scrap, 0);
    player->transform().localPosition.x += 3;
    // Half a second is one full interval between checks, so the enemy, now 9 units away, is sure
    // to have woken.
    engine.RunFor(0.5);
    enemy->UpdateData();
    EXPECT_TRUE(enemy->isFree);
    EXPECT_EQ(gm->scrap, 5);
}

TEST_F(EnemyBaseTest, ABlowDuringASlideReplacesItsSpeed) {
    EnemyBase* enemy = Spawn(1, 4);
    enemy->Damage_Physical(1, 0.4f);
    enemy->FixedUpdate();
    enemy->FixedUpdate();
    enemy->Damage_Physical(1, 0.3f);
    // The new speed is neither added to what is left of the first slide nor ignored because it is
    // lower than the first push.
    EXPECT_FLOAT_EQ(enemy->curSpeed, 0.3f);
}

TEST_F(EnemyBaseTest, ASlideOfPointFourCarriesAboutOnePointFourUnitsOverEightSteps) {
    EnemyBase* enemy = Spawn(1, 4);
    const float startX = enemy->transform().position().x;
    enemy->Damage_Physical(1, 0.4f);
    int steps = 0;
    while (enemy->curSpeed > 0 && steps < 20) {
        enemy->FixedUpdate();
        ++steps;
    }
    EXPECT_EQ(steps, 8);
    // The figures fit a speed that drops by 0.05 before each move: 0.35 + 0.3 + 0.25 + 0.2 + 0.15
    // + 0.1 + 0.05 + 0 = 1.4 in eight steps. Dropping it after the move would give 1.8.
    EXPECT_NEAR(enemy->transform().position().x - startX, 1.4f, 1e-4);
    const float endX = enemy->transform().position().x;
    // One step beyond the end must neither move the enemy nor push the speed below 0.
    enemy->FixedUpdate();
    EXPECT_EQ(enemy->curSpeed, 0);
    EXPECT_EQ(enemy->transform().position().x, endX);
}

TEST_F(EnemyBaseTest, TheDamageNumberShowsTheTruncatedBlowNearTheEnemy) {
    // The fraction is cut off, not rounded: 1.99 shows as -1. A blow of 0 still shows its minus
    // sign.
    const struct {
        float blow;
        const char* text;
    } cases[] = {{12.9f, "-12"}, {0.0f, "-0"}, {1.99f, "-1"}};
    EnemyBase* enemy = Spawn(6, 4);
    const Vec3 at = enemy->transform().position();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto before = Active(PooledObjectType::Damage);
        enemy->Damage_Physical(c.blow, 0);
        const auto after = Active(PooledObjectType::Damage);
        ASSERT_EQ(after.size(), before.size() + 1);
        GameObject* number = after.back();
        EXPECT_EQ(number->GetComponent<engine::TextMesh>()->text, c.text);
        const Vec3 p = number->transform.position();
        EXPECT_LE(std::abs(p.x - at.x), 0.5f);
        EXPECT_LE(std::abs(p.y - at.y), 0.5f);
        // In front of every line, so no robot nearer to the viewer hides it.
        EXPECT_EQ(number->GetComponent<engine::SortingGroup>()->sortingLayerName, PopDamage::kFrontLayer);
        engine.RunFrames(60);  // gone, so the next number has the place to itself
    }
}

TEST_F(EnemyBaseTest, ScrapColoursAlternateAcrossDamageAndDeath) {
    EnemyBase* enemy = Spawn(1, 4);
    const engine::Color first{1, 0, 0}, second{0, 0, 1};
    enemy->colorArr = {first, second};
    enemy->Damage_Physical(100, 0);
    enemy->UpdateData();  // dies: five more pieces

    const auto pieces = Active(PooledObjectType::Scrap);
    ASSERT_EQ(pieces.size(), 7u);
    for (size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        const auto* scrap = pieces[i]->GetComponent<Scrap>();
        // The first piece takes the second colour, and the alternation runs on unbroken from the
        // two pieces of the blow into the five of the death.
        EXPECT_EQ(scrap->sprite->color, i % 2 == 0 ? second : first);
        // The scrap lands 0.9 below the enemy's own height of -0.3.
        EXPECT_FLOAT_EQ(scrap->groundY, -0.3f - 0.9f);
    }
}

TEST_F(EnemyBaseTest, FreeRemovesTheLastMatchOnlyAndOnlyOnce) {
    EnemyBase* enemy = Spawn(1, 4);
    EnemyBase* other = Spawn(1, 6);
    // The enemy is listed twice on purpose: Free takes out only the entry at index 2 and leaves
    // the one at index 0.
    gm->enemyArr = {enemy, other, enemy};
    enemy->Free();
    ASSERT_EQ(gm->enemyArr.size(), 2u);
    EXPECT_EQ(gm->enemyArr[0].get(), enemy);
    EXPECT_EQ(gm->enemyArr[1].get(), other);
    // A second call on a freed enemy changes nothing, or it would also take out the entry that is
    // left.
    enemy->Free();
    EXPECT_EQ(gm->enemyArr.size(), 2u);
    EXPECT_TRUE(enemy->gameObject().isDestroying());
}

TEST_F(EnemyBaseTest, ActiveEnemiesReportTheNearestPositionAndAimHeight) {
    EnemyBase* near = Spawn(1, 5);
    EnemyBase* far = Spawn(1, 8);
    Spawn(1, 30);  // not active: ignored
    // A value farther than any enemy, so that each active one can only bring it down to its own
    // position.
    gm->enPos = 10000;
    gm->enHeight = 0;
    // Runs from the back because an update may free its enemy and take it out of this list, which
    // would make a forward loop skip one.
    for (auto i = gm->enemyArr.size(); i-- > 0;) gm->enemyArr[i]->UpdateData();
    EXPECT_FLOAT_EQ(gm->enPos, near->transform().position().x);
    // The aim point lies 0.5 above the enemy's place: -0.3 + 0.5 = 0.2.
    EXPECT_FLOAT_EQ(gm->enHeight, -0.3f + 0.5f);
    EXPECT_LT(gm->enPos, far->transform().position().x);
}

TEST_F(EnemyBaseTest, StopEndsActivationAndReturnsToTheWaitClip) {
    EnemyBase* enemy = Spawn(1, 12);
    enemy->Stop();
    // Now 7 units away, the enemy would wake at the next check if Stop had left the checks
    // running.
    player->transform().localPosition.x += 5;
    engine.RunFor(1.0);
    EXPECT_FALSE(enemy->isActive);
    EXPECT_EQ(enemy->animator->CurrentState(), "En_1_Wait");
}

TEST_F(EnemyBaseTest, TheClipEventsReachTheEnemyByName) {
    EnemyBase* enemy = Spawn(1, 4);
    // Clips call these methods by name, so renaming one breaks the clips without a compile error;
    // the result counts the receivers and would drop to 0.
    EXPECT_EQ(enemy->gameObject().SendMessage("Attack"), 1);
    EXPECT_EQ(PlaysOf(enemy->numSound), 1);
    EXPECT_EQ(enemy->gameObject().SendMessage("StopAnimation"), 1);
}

TEST_F(EnemyBaseTest, MissingPlayerAndControllerAreReportedOnceAndNothingBreaks) {
    // Cleared before the spawn, because the first activation check already runs in Init and looks
    // for the player.
    gm->player = nullptr;
    gm->LM = nullptr;
    // Only lines logged from here on are searched, so warnings of earlier tests do not count.
    const size_t before = engine::Debug::LineCount();
    EnemyBase* enemy = Spawn(1, 4);
    engine.RunFor(1.0);  // two more activation checks
    enemy->Attack();
    enemy->StopAnimation();
    enemy->Activation();
    enemy->Damage_Physical(100, 0);
    enemy->UpdateData();  // dies without a controller to tell
    EXPECT_TRUE(enemy->isFree);
    // The pay goes to the game manager directly and does not depend on the level controller.
    EXPECT_EQ(gm->scrap, 5);
    int noPlayer = 0, noController = 0;
    for (const std::string& line : engine::Debug::LastLines(engine::Debug::LineCount() - before)) {
        if (line == "warning: EnemyBase 'En_1': no player") ++noPlayer;
        if (line == "warning: EnemyBase 'En_1': no level controller") ++noController;
    }
    EXPECT_EQ(noPlayer, 1);
    EXPECT_EQ(noController, 1);
}

TEST(EnemyBaseAlone, WithoutGameStateOrPoolAnEnemyStillTakesBlows) {
    // Keeps the warnings expected here out of the test output.
    engine::Debug::SetEcho(false);
    Engine engine;
    GameObject* go = engine.Instantiate(content::EnemyPrefab(3), Vec3{4, -0.7f, 20});
    auto* enemy = go->GetComponent<EnemyBase>();
    // The first argument picks the sorting layer, hence the Layer_1 checked below.
    enemy->Init(1, 0);
    enemy->Damage_Physical(5, 0.4f);
    enemy->Activation();
    enemy->UpdateData();
    enemy->StopAnimation();
    enemy->Attack();
    engine.RunFor(1.0);
    EXPECT_EQ(enemy->layName, "Layer_1");
    EXPECT_FALSE(enemy->isFree);
}

}  // namespace
