/*
 * Checks how the dinosaur dresses, moves, changes state, takes damage and strikes, by running a
 * real player object inside a simulated world. The usual path is to fill the shared game manager
 * gm, call Spawn so that the player takes its values from it, set positions, and then either run
 * whole frames or call one player method directly. Results are read back from the player's fields,
 * its bar, the name of the current clip, the sound counters and the blows noted by recording
 * enemies. Because gm outlives a spawned player, loops that spawn again must destroy the old
 * player and allow for counters that keep growing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerFixture.hpp"
#include "engine/Graphics.hpp"
#include "engine/Particles.hpp"
#include "engine/Renderer2D.hpp"
#include "player/ActionBtnBase.hpp"
#include "player/HpBar.hpp"
#include "player/WeaponController.hpp"

using namespace engine;
using player_test::PlayerWorld;
using player_test::RecordingEnemy;

namespace {

// Adds short readers for the sprite and bar checks, plus a way into the fight, on top of the world
// that PlayerWorld sets up. Nothing here spawns the player: a test must call Spawn before it uses
// HpLabel, HpFill or Fight, since all three go through the player pointer.
class PlayerTest : public PlayerWorld {
protected:
    // Loads through the engine's own Resources system, so the result can be compared with a sprite
    // the player holds by identity. That comparison relies on the same path giving the same sprite
    // again.
    std::shared_ptr<Sprite> SpriteAt(const std::string& path) {
        return engine.Sys<Resources>().LoadSprite(path);
    }
    std::string HpLabel() { return player->hpBar->txt->text; }
    float HpFill() { return player->hpBar->hpLine->fillAmount; }

    // Enters the attack phase where the dinosaur stands, with the next bite due at once.
    void Fight(float enPos) {
        // This sets the position the player reads as the nearest enemy's, but creates no enemy. A
        // test that expects blows to land must also call AddEnemy, while a test of movement alone
        // can do without one.
        gm->enPos = enPos;
        player->attackTime = {};
        player->ChangeState(PlayerState::Attack);
    }
};

// ------------------------------------------------------------------ start

TEST_F(PlayerTest, DressesInTheEquippedHelmetAndArmourAndKeepsTheBareJawUpToHelmet7) {
    // Ids count from 0 and sprite names from 1, so helmet id 6 is Helmet_7 and armour id 0 is
    // Armor_1. The first two rows sit on both sides of the jaw rule: id 6 still shows Player/Jaw,
    // id 7 is the first with a jaw of its own, Jaw_8. Id 19 checks the high end of both tables.
    struct Case {
        int helmet, armor;
        const char *helmetSprite, *jawSprite, *armorSprite;
    };
    const Case cases[] = {
        {6, 0, "Helmets/Helmet_7", "Player/Jaw", "Armor/Armor_1"},
        {7, 3, "Helmets/Helmet_8", "Helmets/Jaw_8", "Armor/Armor_4"},
        {19, 19, "Helmets/Helmet_20", "Helmets/Jaw_20", "Armor/Armor_20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.helmet);
        gm->helmet_id = c.helmet;
        gm->armor_id = c.armor;
        Spawn();
        EXPECT_EQ(player->helmet->sprite, SpriteAt(c.helmetSprite));
        EXPECT_EQ(player->jaw->sprite, SpriteAt(c.jawSprite));
        EXPECT_EQ(player->armor->sprite, SpriteAt(c.armorSprite));
        // Without this check a path that fails to load on both sides would compare null with null
        // and pass.
        EXPECT_NE(player->helmet->sprite, nullptr);
        EXPECT_TRUE(player->radar->activeSelf());
        // The old player has to be gone before the next row spawns another, so one frame is run
        // for the engine to carry out the destruction.
        engine.Destroy(&player->gameObject());
        engine.RunFrames(1);
    }
}

TEST_F(PlayerTest, DerivedValuesComeFromTheTablesWithThePunchLevelCappedAt19) {
    struct Case {
        int punchLevel, helmet, armor;
        bool god;
        int punchPower, bitePower;
        float speedX, maxHp;
    };
    // Level 19 and level 25 both give 900, which shows the cap: a level past the table must not
    // index beyond it. The last row switches isGod on, which raises the bite to 15000 and the
    // speed to 0.2, while maxHp stays at the 150 that armour 0 gives in the first row.
    const Case cases[] = {
        {0, 0, 0, false, 40, 10, 0.1f, 150},
        {19, 4, 2, false, 900, 30, 0.1f, 250},
        {25, 19, 19, false, 900, 290, 0.1f, 4500},
        {3, 1, 0, true, 80, 15000, 0.2f, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.punchLevel);
        // All four inputs go into gm before Spawn, because the values under test are worked out
        // while the player starts and are compared right after it.
        gm->spell_levels_arr[0] = c.punchLevel;
        gm->helmet_id = c.helmet;
        gm->armor_id = c.armor;
        gm->isGod = c.god;
        Spawn();
        EXPECT_EQ(player->punchPower, c.punchPower);
        EXPECT_EQ(player->bitePower, c.bitePower);
        EXPECT_FLOAT_EQ(player->speedX, c.speedX);
        EXPECT_FLOAT_EQ(player->maxHp, c.maxHp);
        EXPECT_FLOAT_EQ(player->curHp, c.maxHp);
        engine.Destroy(&player->gameObject());
        engine.RunFrames(1);
    }
}

TEST_F(PlayerTest, StartShowsAFullBarArmsThePunchButtonAndRunsInFromTheLeft) {
    Spawn();
    EXPECT_EQ(gm->player.get(), player);
    EXPECT_EQ(HpLabel(), "150/150");
    EXPECT_FLOAT_EQ(HpFill(), 1);
    EXPECT_FLOAT_EQ(player->btn_1->maxTime, 10);
    EXPECT_EQ(player->btn_1->iconOn->sprite, SpriteAt("Icon_Spell/BtnSpellOn0001"));
    EXPECT_EQ(player->btn_1->iconOff->sprite, SpriteAt("Icon_Spell/BtnSpellOff0001"));
    EXPECT_EQ(player->state, PlayerState::Run);
    EXPECT_EQ(Anim().CurrentState(), "PlayerRun");
    // The gun stays stopped during the run-in; entering Attack is what sets it to NormalAttack, as
    // StateEntryRules checks.
    EXPECT_EQ(player->weapon->state, WeaponState::Stop);
    EXPECT_EQ(player->transform().position(), (Vec3{-15, -1, 10}));

    engine.RunFrames(10);  // "Run": 0.1 units per step, the camera 3 ahead
    // Ten frames make ten steps here: -15 + 10 x 0.1 = -14, and the camera stands at -14 + 3 =
    // -11. The tolerance takes up the rounding of ten float additions.
    EXPECT_NEAR(X(), -14, 1e-4);
    EXPECT_NEAR(gm->camPosX, -11, 1e-4);
}

// ------------------------------------------------------------------ movement

TEST_F(PlayerTest, ApproachStepWalksUpButNeverCloserThanThreeUnitsAndGivesWayToKnockBack) {
    struct Case {
        const char* name;
        float x, enPos;
        bool isRun;
        float punchSpeed;
        float expectedX, expectedPunchSpeed;
    };
    // The limit is enPos - 3. From 1.95 a full step would reach 2.05, so with the enemy at 5 the
    // player is held at 2; from 3 it is moved back to 2 even though isRun is false. Knock-back
    // shrinks by 0.05 before it is applied, so 0.5 becomes 0.45 and x goes to -0.45, not -0.5.
    // With 0.03 left it ends at 0 instead of going negative, and that step is still not used for
    // walking.
    const Case cases[] = {
        {"walks", 0, 10, true, 0, 0.1f, 0},
        {"stands when told not to walk", 0, 10, false, 0, 0, 0},
        {"stops 3 short", 1.95f, 5, true, 0, 2, 0},
        {"an enemy that came closer pushes it back", 3, 5, false, 0, 2, 0},
        {"knock-back first, instead of walking", 0, 10, true, 0.5f, -0.45f, 0.45f},
        {"the last bit of knock-back ends at 0", 0, 10, true, 0.03f, 0, 0},
    };
    Spawn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fight(c.enPos);
        PlaceAt(c.x);
        player->isRun = c.isRun;
        player->punchSpeed = c.punchSpeed;
        // Calling the step directly runs exactly one, with no other object moving and no frame
        // logic in between, so the expected x can be worked out by hand.
        player->FixedUpdate();
        EXPECT_NEAR(X(), c.expectedX, 1e-5);
        EXPECT_NEAR(player->punchSpeed, c.expectedPunchSpeed, 1e-6);
        // The camera follows in every row, so it must be set after the clamp and the knock-back,
        // not from the position before them.
        EXPECT_NEAR(gm->camPosX, X() + 3, 1e-5);
    }
}

TEST_F(PlayerTest, WalkingIntoTheFightItNeverStandsCloserThanThreeUnits) {
    Spawn();
    PlaceAt(-6);
    // The distance counts from the player, so the player has to be placed first: -6 + 11 = 5. The
    // nearest allowed x is then 5 - 3 = 2.
    AddEnemy(11);  // at x 5
    Fight(5);
    // The largest x of all frames is kept because a step too far that is corrected a frame later
    // would not show in the final position. 300 steps of 0.1 could cover 30 units, far more than
    // the 8 needed to reach the limit.
    float maxX = -100;
    for (int i = 0; i < 300; ++i) {
        engine.RunFrames(1);
        maxX = std::max(maxX, X());
    }
    EXPECT_LE(maxX, 2.f);
    EXPECT_GE(X(), 1.f);  // it walked up to bite range
}

TEST_F(PlayerTest, WithNoEnemyItWalksFreelyAndNeverBites) {
    Spawn();
    PlaceAt(0);
    // An enemy position of 10000 stands for nobody there: the limit of three units is never
    // reached and no bite comes into range.
    Fight(10000);
    // The flag gathers the answer over all frames, since a bite clip in the middle of the walk
    // could be over by the time the loop ends.
    bool bit = false;
    for (int i = 0; i < 250; ++i) {
        engine.RunFrames(1);
        bit = bit || Anim().CurrentState() == "PlayerAttack";
    }
    EXPECT_FALSE(bit);
    EXPECT_NEAR(X(), 25, 0.01);  // 250 steps of 0.1
    EXPECT_EQ(PlaysOf(22), 0);
    EXPECT_EQ(gm->stat_jaw, 0);
}

// Retreat moves 0.05 per step, half of the 0.1 used for running. "Once" in the name means "as soon
// as", not "one time".
TEST_F(PlayerTest, BackRetreatsAtHalfSpeedAndCallsResultsOnceSevenUnitsBehindTheCamera) {
    Spawn();
    auto* lm = MakeLevel();
    PlaceAt(0);
    gm->camPosX = 0;
    player->ChangeState(PlayerState::Back);
    EXPECT_FALSE(lm->isPauseAvaliable);
    EXPECT_EQ(Anim().CurrentState(), "PlayerBack");
    EXPECT_EQ(player->weapon->state, WeaponState::Stop);

    engine.RunFrames(10);
    EXPECT_NEAR(X(), -0.5f, 1e-4);
    EXPECT_FLOAT_EQ(gm->camPosX, 0);  // the camera stays
    engine.RunFrames(129);            // 139 steps: 6.95 behind
    EXPECT_EQ(lm->results, 0);
    // Step 142 puts the player at -7.1. Stopping a little past 7 keeps the check clear of rounding
    // at exactly 140 steps.
    engine.RunFrames(3);  // past 7
    // The test accepts more than one call, because the frames run past the limit may ask for the
    // results again.
    EXPECT_GE(lm->results, 1);
    EXPECT_FALSE(player->isDie);  // a retreat with hit points left is a quit, not a defeat
}

// ------------------------------------------------------------------ states

TEST_F(PlayerTest, StateEntryRules) {
    Spawn();
    auto* lm = MakeLevel();

    player->ChangeState(PlayerState::Attack);  // from "Run": the running clip goes on
    EXPECT_EQ(player->weapon->state, WeaponState::NormalAttack);
    EXPECT_EQ(Anim().CurrentState(), "PlayerRun");

    player->ChangeState(PlayerState::Wait);
    EXPECT_EQ(player->state, PlayerState::Wait);
    EXPECT_EQ(player->weapon->state, WeaponState::Stop);
    EXPECT_EQ(Anim().CurrentState(), "PlayerWait");

    player->ChangeState(PlayerState::Attack);  // from anything else the run starts again
    EXPECT_EQ(Anim().CurrentState(), "PlayerRun");

    // Remembers how long the log is now, so that the comparison below sees just the warnings
    // written after this point.
    const size_t mark = engine::Debug::LineCount();
    // CallOp still returns true: the operation was found and run, and it is the operation itself
    // that turns down the unknown state name with a warning.
    EXPECT_TRUE(player->CallOp("ChangeState", OpArgs{{"Fly"}}));  // no such state: nothing changes
    EXPECT_EQ(player->state, PlayerState::Attack);
    EXPECT_EQ(test_support::WarningsSince(mark),
              (std::vector<std::string>{
                  "warning: Player.ChangeState: 'Fly' is not 'Run', 'Attack', 'Wait' or 'Back'"}));

    // With no hit points left a request for Run is refused and the old state stays. Back is still
    // reached at zero, as the next test shows, so the refusal must not be widened to cover it.
    player->curHp = 0;
    player->ChangeState(PlayerState::Run);
    EXPECT_EQ(player->state, PlayerState::Attack);
    // Entering Back is what takes the pause away, so a pause still available shows that the
    // refused request had no side effect either.
    EXPECT_TRUE(lm->isPauseAvaliable);
}

TEST_F(PlayerTest, ZeroHitPointsDuringTheBattleTurnTheDinosaurBackAsDefeated) {
    Spawn();
    auto* lm = MakeLevel(LevelState::Battle);
    player->ChangeState(PlayerState::Attack);
    // 1000 is far more than the 150 hit points of armour 0. The blow lowers curHp but leaves the
    // state alone; the frame that follows notices the zero and turns the player back, setting
    // isDie to tell a defeat from a retreat by choice.
    player->Damage_Physical(1000, 0.5f);
    EXPECT_EQ(player->state, PlayerState::Attack);  // until the next frame
    engine.RunFrames(1);
    EXPECT_EQ(player->state, PlayerState::Back);
    EXPECT_TRUE(player->isDie);
    EXPECT_FALSE(lm->isPauseAvaliable);
}

TEST_F(PlayerTest, ZeroHitPointsOutsideTheBattleStateDoNotTurnItBack) {
    Spawn();
    // The zero check depends on the level being in Battle. Two frames are run, one more than the
    // battle case needs, so a late turn would show too.
    MakeLevel(LevelState::End);
    player->ChangeState(PlayerState::Attack);
    player->Damage_Physical(1000, 0);
    engine.RunFrames(2);
    EXPECT_EQ(player->state, PlayerState::Attack);
    EXPECT_FALSE(player->isDie);
}

// ------------------------------------------------------------------ damage taken

TEST_F(PlayerTest, DamageClampsAtZeroAndUpdatesTheBar) {
    Spawn();
    player->curHp = 20;
    player->punchSpeed = 0.2f;
    // 20 - 30 would be -10; hit points stop at 0, and both the label and the fill are refreshed by
    // the same call.
    player->Damage_Physical(30, 0.5f);
    EXPECT_FLOAT_EQ(player->curHp, 0);
    EXPECT_EQ(HpLabel(), "0/150");
    EXPECT_FLOAT_EQ(HpFill(), 0);
    EXPECT_FLOAT_EQ(player->punchSpeed, 0.5f);  // replaced, not added

    // In god mode the whole blow is dropped, not just the damage: punchSpeed keeps the 0.5 of the
    // earlier hit instead of taking 0.7.
    gm->isGod = true;
    player->curHp = 20;
    player->Damage_Physical(30, 0.7f);
    EXPECT_FLOAT_EQ(player->curHp, 20);
    EXPECT_FLOAT_EQ(player->punchSpeed, 0.5f);
}

TEST_F(PlayerTest, HitPointTextUsesUpToSevenSignificantDigits) {
    struct Case {
        float cur, max;
        const char* text;
    };
    // Seven digits are the limit for plain notation. 1234567 just fits, while 12345678 has eight
    // and is rounded to 1.234568E+07. Trailing zeros are dropped, so 20000000 becomes 2E+07 and
    // 12.5 keeps one decimal.
    const Case cases[] = {
        {150, 150, "150/150"},
        {12.5f, 150, "12.5/150"},
        {100.f / 3, 4500, "33.33333/4500"},
        {1234567, 2000000, "1234567/2000000"},
        {12345678, 20000000, "1.234568E+07/2E+07"},
    };
    Spawn();
    for (const Case& c : cases) {
        player->maxHp = c.max;
        player->curHp = c.cur;
        // A blow of zero changes no hit points but still rewrites the label, which makes it a
        // handy refresh after setting the fields by hand.
        player->Damage_Physical(0, 0);
        EXPECT_EQ(HpLabel(), c.text);
    }
}

// ------------------------------------------------------------------ bite and punch

TEST_F(PlayerTest, TheBiteTakesOnlyTheNearerOfTwoEnemiesInReach) {
    // Both orders of creation are tried, so a bite that simply took the first enemy it came across
    // would fail one of the passes.
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst);
        Spawn();
        PlaceAt(0);
        RecordingEnemy* near = nullptr;
        RecordingEnemy* far = nullptr;
        if (nearFirst) {
            near = AddEnemy(1.5f);
            far = AddEnemy(2.5f);
        } else {
            far = AddEnemy(2.5f);
            near = AddEnemy(1.5f);
        }
        // gm keeps its counters from the first pass to the second, so the gain is measured instead
        // of the total. It is 10, the bite power of helmet 0, counted for one enemy.
        const int jawBefore = gm->stat_jaw;
        player->TeethAttack();
        ASSERT_EQ(near->hits.size(), 1u);
        EXPECT_FLOAT_EQ(near->hits[0].n, 10);
        EXPECT_FLOAT_EQ(near->hits[0].punch, 0.4f);
        EXPECT_TRUE(far->hits.empty());
        EXPECT_EQ(gm->stat_jaw - jawBefore, 10);
        engine.Destroy(&player->gameObject());
        engine.Destroy(&near->gameObject());
        engine.Destroy(&far->gameObject());
        // The enemies of this pass are destroyed, so they must leave the list as well, or the next
        // pass would begin with entries for objects that are gone.
        gm->enemyArr.clear();
        engine.RunFrames(1);
    }
}

TEST_F(PlayerTest, TheBiteSoundsWheneverAnEnemyLivesEvenOutOfReach) {
    Spawn();
    PlaceAt(0);
    player->TeethAttack();  // nobody alive: no sound
    EXPECT_EQ(PlaysOf(22), 0);

    RecordingEnemy* far = AddEnemy(8);
    // Sound and effect depend on an enemy being alive, damage and stat_jaw on one being in reach.
    // At 8 units the first pair happens and the second does not.
    player->TeethAttack();
    EXPECT_EQ(PlaysOf(22), 1);
    EXPECT_TRUE(far->hits.empty());
    EXPECT_EQ(gm->stat_jaw, 0);
    EXPECT_TRUE(player->teethFX->isPlaying());
}

// Unlike the bite, a punch is not limited to the nearest enemy: all three in the box take the full
// 120 and stat_punch adds up to 3 x 120 = 360.
TEST_F(PlayerTest, APunchHitsEveryEnemyInTheBoxEachWithItsOwnKnockBack) {
    gm->spell_levels_arr[0] = 4;  // 60 x 2
    Spawn();
    PlaceAt(0);
    std::vector<RecordingEnemy*> enemies = {AddEnemy(2), AddEnemy(3), AddEnemy(4)};
    RecordingEnemy* outside = AddEnemy(7);

    player->PunchAttack();
    std::vector<float> knocks;
    for (RecordingEnemy* e : enemies) {
        ASSERT_EQ(e->hits.size(), 1u);
        EXPECT_FLOAT_EQ(e->hits[0].n, 120);
        EXPECT_GE(e->hits[0].punch, 0.40f);
        EXPECT_LE(e->hits[0].punch, 0.70f);
        knocks.push_back(e->hits[0].punch);
    }
    // The strength is drawn anew for each enemy between 0.40 and 0.70. Two equal draws are
    // accepted; the check fails only when all three match, as one shared value would make them.
    EXPECT_FALSE(knocks[0] == knocks[1] && knocks[1] == knocks[2]);
    EXPECT_TRUE(outside->hits.empty());
    EXPECT_TRUE(player->isContactPunch);
    EXPECT_EQ(gm->stat_punch, 360);
    EXPECT_EQ(PlaysOf(19), 1);
    EXPECT_TRUE(player->teethFX->isPlaying());
}

TEST_F(PlayerTest, APunchIntoEmptyAirIsSilent) {
    Spawn();
    PlaceAt(0);
    AddEnemy(7);
    // Set to true beforehand so that the check below proves the punch clears a mark left by an
    // earlier hit.
    player->isContactPunch = true;
    player->PunchAttack();
    EXPECT_FALSE(player->isContactPunch);
    EXPECT_EQ(PlaysOf(19), 0);
    EXPECT_FALSE(player->teethFX->isPlaying());
}

TEST_F(PlayerTest, APunchRequestedDuringABiteComesRightAfterItAndBeforeTheNextBite) {
    Spawn();
    PlaceAt(0);
    RecordingEnemy* enemy = AddEnemy(3);
    Fight(3);

    // Holds the clips in the order they appear, starting with the one that plays after Fight. The
    // same clip seen again on the next frame adds no entry.
    std::vector<std::string> clips{Anim().CurrentState()};
    // Runs frame by frame until the wanted clip is the last one recorded, and gives up after
    // maxFrames so that a clip that never comes fails the test instead of hanging it. If that clip
    // is already the last entry, no frame is run.
    auto runUntil = [&](const std::string& clip, int maxFrames) {
        for (int i = 0; i < maxFrames && clips.back() != clip; ++i) {
            engine.RunFrames(1);
            if (Anim().CurrentState() != clips.back()) clips.push_back(Anim().CurrentState());
        }
        return clips.back() == clip;
    };
    ASSERT_TRUE(runUntil("PlayerAttack", 100));
    // Five frames into the bite the request falls inside the clip, so it has to wait for the bite
    // to finish.
    engine.RunFrames(5);
    player->AddAction("Punch");
    ASSERT_TRUE(runUntil("PlayerPunch", 100));
    EXPECT_FLOAT_EQ(player->btn_1->iconOn->fillAmount, 0);  // its reload began with the punch
    ASSERT_TRUE(runUntil("PlayerAttack", 300));

    const std::vector<std::string> expected = {"PlayerRun", "PlayerAttack", "PlayerPunch", "PlayerWait",
                                               "PlayerAttack"};
    EXPECT_EQ(clips, expected);
    ASSERT_EQ(enemy->hits.size(), 2u);  // the bite, then the punch; the next bite lands later
    EXPECT_FLOAT_EQ(enemy->hits[0].punch, 0.4f);
    EXPECT_FLOAT_EQ(enemy->hits[1].n, static_cast<float>(player->punchPower));
    // The request is used up by the punch; if the flag stayed set, the player would punch again.
    EXPECT_FALSE(player->isPunch);
}

TEST_F(PlayerTest, ActionsOtherThanThePunchGoToTheWeaponQueue) {
    Spawn();
    player->AddAction("SpeedAttack");
    player->AddAction("Spell_1");
    EXPECT_FALSE(player->isPunch);
    // The queue keeps the order of the requests. The punch has its own flag and never enters it,
    // which is why the size is still 2 further down.
    EXPECT_EQ(player->weapon->spellArr, (std::vector<std::string>{"SpeedAttack", "Spell_1"}));
    player->AddAction("Punch");
    EXPECT_TRUE(player->isPunch);
    EXPECT_EQ(player->weapon->spellArr.size(), 2u);
}

TEST_F(PlayerTest, AnimationEventsAndCallsReachThePlayerByName) {
    Spawn();
    // Arguments arrive as text and are turned into numbers on the way: 150 - 50 leaves 100.
    EXPECT_TRUE(player->CallOp("Damage_Physical", OpArgs{{"50", "0.3"}}));
    EXPECT_FLOAT_EQ(player->curHp, 100);
    EXPECT_FLOAT_EQ(player->punchSpeed, 0.3f);
    EXPECT_TRUE(player->CallOp("ChangeState", OpArgs{{"Wait"}}));
    EXPECT_EQ(player->state, PlayerState::Wait);
    // These are looked up in the table without being run, which is enough to catch an operation
    // that was renamed or left out.
    for (const char* op : {"TeethAttack", "PunchAttack", "StopAnimation", "StopGunSpell", "AddAction"})
        EXPECT_TRUE(player->GetOps()->count(op)) << op;
}

}  // namespace
