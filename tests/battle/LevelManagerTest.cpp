/*
 * Checks the level table, the enemies a level creates from it, and the battle that follows, from
 * the walk-in to the next scene. The table tests read LevelManager::enData directly. The
 * generation and loop tests put a stage and level into the shared game state, make a level and run
 * engine frames, since set-up happens in the level's first frame. Tests of a single operation,
 * such as pausing or the boss warning, mostly use IdleLevel and call that operation themselves.
 * The last test loads the real battle scene and reads the running level through the state dump.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "BattleFixture.hpp"
#include "app/GameHooks.hpp"
#include "app/StateDump.hpp"
#include "battle/LevelManager.hpp"
#include "battle/LevelTables.hpp"
#include "content/Content.hpp"
#include "core/GameShape.hpp"
#include "engine/PrefsStore.hpp"

namespace {

using battle_test::BattleWorld;
using battle_test::IdleLevel;
using battle_test::StillEnemy;

using LevelManagerTest = BattleWorld;

// ------------------------------------------------------------------ level tables and generation

// The table's shape, not its tuning: four maps of five stages of five levels, the boss alone at the
// end of each map, then the last battle's ten levels and one row after them.
using levels::kLastBattleRow;
using levels::kMapRows;
using shape::kLastBattleLevels;
using shape::kMaps;
// Columns count from 0 and types from 1, so type t is counted in column t - 1.
constexpr size_t kBoss = 4;  // column of type 5
using Row = std::array<int, 5>;

// Adds up the five type columns. The result is what a level's maxEn has to equal.
int EnemyCount(const Row& row) {
    int n = 0;
    for (int count : row) n += count;
    return n;
}

// Only types 1..4, each as many times: how the last battle's levels are made.
void ExpectEvenWithoutBoss(const Row& row, int rowIndex) {
    EXPECT_EQ(row[kBoss], 0) << "row " << rowIndex;
    // The comparisons below only ask for equal columns, which a row of zeros would also meet, so
    // column 0 must be above zero.
    EXPECT_GT(row[0], 0) << "row " << rowIndex;
    for (size_t t = 1; t < kBoss; ++t) EXPECT_EQ(row[t], row[0]) << "row " << rowIndex << " type " << t + 1;
}

// With 25 rows to a map, row 27 must equal row 2, and row 52 too. Only the first row of a map is
// left out of this comparison, because it has a rule of its own.
TEST_F(LevelManagerTest, EveryLaterMapRepeatsTheFirstAfterItsOwnOpening) {
    const auto& t = LevelManager::enData;
    for (int map = 1; map < kMaps; ++map) {
        SCOPED_TRACE("map " + std::to_string(map));
        const Row& opening = t[static_cast<size_t>(map * kMapRows)];
        // For map 1 this compares the row with itself, so it carries weight from map 2 on, where
        // row 50 is held against row 25.
        EXPECT_EQ(opening, t[kMapRows]) << "every later map opens alike";
        // The total can equal column 0 only if the other four columns add nothing.
        EXPECT_EQ(EnemyCount(opening), opening[0]) << "an opening holds type 1 only";
        for (int i = 1; i < kMapRows; ++i)
            EXPECT_EQ(t[static_cast<size_t>(map * kMapRows + i)], t[static_cast<size_t>(i)])
                << "level row " << i;
    }
    EXPECT_EQ(EnemyCount(t[0]), t[0][0]) << "the first map opens with type 1 only";
}

TEST_F(LevelManagerTest, TheBossComesAloneAtTheEndOfEachMapAndNowhereElse) {
    const auto& t = LevelManager::enData;
    for (int row = 0; row < static_cast<int>(t.size()); ++row) {
        const Row& r = t[static_cast<size_t>(row)];
        // With 25 rows to a map the ends are rows 24, 49, 74 and 99.
        const bool mapEnd = row < kLastBattleRow && row % kMapRows == kMapRows - 1;
        EXPECT_GT(EnemyCount(r), 0) << "row " << row << " has no enemy";
        if (mapEnd) {
            EXPECT_EQ(r, (Row{0, 0, 0, 0, 1})) << "row " << row;
        } else {
            EXPECT_EQ(r[kBoss], 0) << "row " << row;
        }
    }
}

TEST_F(LevelManagerTest, TheLastBattleGrowsLevelByLevelAndOneEvenRowEndsTheTable) {
    const auto& t = LevelManager::enData;
    // This has to be fatal, because the code below indexes up to the row after the last battle and
    // would read past the end of a shorter table.
    ASSERT_EQ(t.size(), static_cast<size_t>(kLastBattleRow + kLastBattleLevels + 1));
    for (int i = 0; i < kLastBattleLevels; ++i) {
        const int row = kLastBattleRow + i;
        ExpectEvenWithoutBoss(t[static_cast<size_t>(row)], row);
        // The first of these rows has no earlier level of the last battle to grow from; the row
        // before it is the boss row of the last map.
        if (i > 0) {
            EXPECT_GT(t[static_cast<size_t>(row)][0], t[static_cast<size_t>(row - 1)][0]) << "row " << row;
        }
    }
    const int end = kLastBattleRow + kLastBattleLevels;
    ExpectEvenWithoutBoss(t[static_cast<size_t>(end)], end);
    // The closing row may equal the last level but may not be smaller.
    EXPECT_GE(t[static_cast<size_t>(end)][0], t[static_cast<size_t>(end - 1)][0]);
}

TEST_F(LevelManagerTest, GenerationPlacesEveryEnemyOfTheRowAfterOneToFifteenEmptySlots) {
    struct Case {
        int curStage, curLevel;
        int group;
    };
    const Case cases[] = {
        {0, 0, 0},   // row 0
        {4, 4, 0},   // row 24: the first boss alone
        {5, 0, 1},   // row 25: map 1, whose type 1 is enemy 6
        {19, 4, 3},  // row 99: the last boss
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.curStage) + "/" + std::to_string(c.curLevel));
        // Stage and level must be in place before the first frame, because set-up derives the row
        // from them: stage 5, level 0 gives 0 + 5 * 5 = 25.
        gm->curStage = c.curStage;
        gm->curLevel = c.curLevel;
        LevelManager* lm = MakeLevel();
        engine.RunFrames(1);  // set-up
        EXPECT_EQ(lm->level_id, c.curLevel + c.curStage * 5);
        EXPECT_EQ(lm->enemyGroup, c.group);
        const Row& row = LevelManager::enData[static_cast<size_t>(lm->level_id)];

        // Walks the flat slot list, where 0 is an empty slot and any other number is an enemy
        // type. For 0, 0, 1, 0, 2 the run of zeros is 2 at the first enemy and 1 at the second,
        // and types 1 and 2 are each counted once.
        Row counts{};
        int zeros = 0;
        for (int t : lm->levelArr) {
            if (t == 0) {
                ++zeros;
                continue;
            }
            // Two enemies in neighbouring slots would leave the run at 0 and fail here.
            EXPECT_GE(zeros, 1);
            EXPECT_LE(zeros, 15);
            zeros = 0;
            ++counts[static_cast<size_t>(t - 1)];
        }
        // The run is reset at each enemy, so a remainder here could only come from empty slots
        // after the last one.
        EXPECT_EQ(zeros, 0) << "the level ends with an enemy";
        EXPECT_EQ(counts, row);
        const int total = EnemyCount(row);
        EXPECT_EQ(lm->maxEn, total);
        EXPECT_EQ(lm->maxCreateId, static_cast<int>(lm->levelArr.size()));

        // One slot per 0.03 s wait, which at 60 fps resumes every second frame.
        engine.RunFrames(2 * lm->maxCreateId + 2);
        const auto enemies = Enemies();
        // A wrong count stops the test before the placement of single enemies is looked at.
        ASSERT_EQ(static_cast<int>(enemies.size()), total);
        for (StillEnemy* e : enemies) {
            const engine::Vec3 p = e->transform().position();
            // Turns the position back into the slot it came from, as slots start at x = 15 and lie
            // 0.5 apart: x = 18 gives slot 6. Rounding absorbs the float error.
            const int slot = static_cast<int>(std::lround((p.x - 15) / 0.5f));
            ASSERT_GE(slot, 0);
            ASSERT_LT(slot, lm->maxCreateId);
            // Reading the type back from the slot ties each enemy to its entry in the list, so a
            // right total with wrong places still fails.
            const int type = lm->levelArr[static_cast<size_t>(slot)];
            EXPECT_NE(type, 0);
            // Each group has five ids in a row: type 1 of group 1 is enemy 6, and type 5 of group
            // 3 is enemy 20.
            EXPECT_EQ(e->enemyId, type + 5 * c.group);
            EXPECT_FLOAT_EQ(p.y, e->line * -0.4f - 0.3f);
            EXPECT_FLOAT_EQ(p.z, 20);
            EXPECT_EQ(e->layName, "Layer_" + std::to_string(e->line));
        }
        // Clears away this case's enemies and level, so that the next case counts only what it
        // creates itself.
        for (StillEnemy* e : enemies) e->Free();
        engine.Destroy(&lm->gameObject());
        engine.RunFrames(1);
    }
}

// Dividing row 103 by 25 rows to a map would give a fifth group, 4. The last battle has to stay on
// group 3 and reuse its enemies.
TEST_F(LevelManagerTest, TheLastBattleRowUsesTheFourthGroup) {
    gm->curStage = 20;
    gm->curLevel = 3;  // row 103
    LevelManager* lm = MakeLevel();
    engine.RunFrames(1);
    EXPECT_EQ(lm->level_id, 103);
    EXPECT_EQ(lm->enemyGroup, 3);
    const Row& row = LevelManager::enData[103];
    EXPECT_EQ(lm->maxEn, EnemyCount(row));
    engine.RunFrames(2 * lm->maxCreateId + 2);
    // Indexed directly by enemy id, hence 21 entries for ids up to 20.
    std::array<int, 21> byId{};
    for (StillEnemy* e : Enemies()) ++byId[static_cast<size_t>(e->enemyId)];
    // Group 3 covers ids 16 to 20, so type 1 is looked up at 16. The pass for type 5 checks that
    // the boss, id 20, is as absent as its column says.
    for (int type = 1; type <= 5; ++type)
        EXPECT_EQ(byId[static_cast<size_t>(15 + type)], row[static_cast<size_t>(type - 1)])
            << "type " << type;
}

TEST_F(LevelManagerTest, TheStageChoosesTheMap) {
    auto* lm = MakeLevel<IdleLevel>();
    // Takes the first and the last stage of each map, where a wrong boundary would show: stage 4
    // is still map 0 and stage 5 is already map 1.
    const std::pair<int, int> stageToMap[] = {{0, 0},  {4, 0},  {5, 1},  {9, 1},
                                              {10, 2}, {14, 2}, {15, 3}, {19, 3}};
    for (auto [stage, map] : stageToMap) {
        gm->curStage = stage;
        // An impossible map makes SelectMap write the value in every pass. Otherwise the result
        // for stage 0 would also satisfy stage 4.
        gm->curMap = -1;
        lm->SelectMap();
        EXPECT_EQ(gm->curMap, map) << stage;
    }
}

TEST_F(LevelManagerTest, TheProgressTitleNamesStageAndLevel) {
    struct Case {
        const char* language;
        int curStage, curLevel;
        const char* title;
    };
    // The state counts from 0 and the title from 1, so stage 2, level 1 reads 3-2. DE has no
    // wording of its own here and gets the English one.
    const Case cases[] = {
        {"EN", 2, 1, "Stage 3-2"},
        {"EN", 19, 4, "Stage 20-5"},
        {"RU", 0, 0, "Уровень 1-1"},
        {"DE", 6, 2, "Stage 7-3"},
    };
    // One level serves all the cases, so each call must replace the title left by the call before.
    auto* lm = MakeLevel<IdleLevel>();
    for (const Case& c : cases) {
        gm->language = c.language;
        gm->curStage = c.curStage;
        gm->curLevel = c.curLevel;
        lm->InitProgressLine();
        EXPECT_EQ(lm->progress->stageTxt->text, c.title);
        EXPECT_EQ(lm->progress->persentTxt->text, "0%");
    }
}

// ------------------------------------------------------------------ the battle loop

class BattleLoopTest : public BattleWorld {
protected:
    // Stage 1 level 1 with the dinosaur walking in; runs until the battle has begun.
    void StartBattle(int curLevel = 0) {
        // Set before MakeLevel, because the frame that follows already reads them during set-up.
        gm->curStage = 0;
        gm->curLevel = curLevel;
        MakePlayer();
        lm = MakeLevel();
        engine.RunFrames(1);
        ASSERT_EQ(lm->state, LevelState::Start);
        // 12 units at 0.1 per fixed step: 120 fixed steps, 2.4 s.
        engine.RunFor(2.3);
        // 120 steps in 2.4 s make 0.02 s a step, so after 2.3 s about 115 steps are done and half
        // a unit is still to walk. The further 0.2 s takes the time past 2.4 s. The two checks
        // thus enclose the moment the battle begins.
        EXPECT_EQ(lm->state, LevelState::Start);
        EXPECT_FALSE(lm->isFollow);
        engine.RunFor(0.2);
        ASSERT_EQ(lm->state, LevelState::Battle);
    }

    // Removes every enemy, as if they had all been killed; the next frame ends the level.
    void KillAll() {
        for (StillEnemy* e : Enemies()) e->Free();
        engine.RunFrames(1);
    }

    // Null until StartBattle has run, so a test must call that before it uses this pointer or
    // KillAll.
    LevelManager* lm = nullptr;
};

TEST_F(BattleLoopTest, TheBattleStartsWhenTheDinosaurWalksInAndEndsWithTheLastEnemy) {
    StartBattle();
    EXPECT_TRUE(lm->isFollow);
    EXPECT_TRUE(lm->isPauseAvaliable);
    EXPECT_EQ(player->state, PlayerState::Attack);
    // Once the level follows, its own object stands at the camera position kept in the game state.
    EXPECT_FLOAT_EQ(lm->transform().position().x, gm->camPosX);
    // Row 0 holds three enemies. Each needs at most 16 slots, so the 48 slots are used up after 96
    // frames, 1.6 s, well before the walk-in ends.
    EXPECT_EQ(Enemies().size(), 3u);

    KillAll();
    EXPECT_EQ(lm->state, LevelState::End);
    EXPECT_EQ(player->state, PlayerState::Run);
    EXPECT_FALSE(lm->isPauseAvaliable);
    // The routine that creates enemies must not outlive the battle.
    EXPECT_FALSE(lm->IsRoutineRunning("CreateWave"));

    engine.RunFor(2.4);
    // Just short of the 2.5 s wait the level number must still be the old one.
    EXPECT_EQ(gm->curLevel, 0);
    engine.RunFor(0.2);  // 2.5 s after the last kill: the next level of the same stage
    EXPECT_EQ(gm->curLevel, 1);
    EXPECT_EQ(gm->sceenName, "Battle");
    // The next level is the same scene again, so no change of music is asked for; leaving for the
    // map does ask for one.
    EXPECT_FALSE(gm->isMusicChenged);
}

TEST_F(BattleLoopTest, QuittingAfterTheLastKillCancelsTheNextLevel) {
    StartBattle();
    KillAll();
    // One second lies inside the 2.5 s wait, so the move to the next level is still pending when
    // Quit is called.
    engine.RunFor(1.0);
    lm->Quit();
    EXPECT_EQ(lm->state, LevelState::Stop);
    EXPECT_EQ(player->state, PlayerState::Back);
    EXPECT_EQ(gm->sceenName, "Map");
    EXPECT_TRUE(gm->isMusicChenged);
    // Runs well past the moment at which the pending move would have fired. It would have raised
    // curLevel and replaced the map scene.
    engine.RunFor(3.0);
    EXPECT_EQ(gm->curLevel, 0);
    EXPECT_EQ(engine.ActiveScene(), "Map");
}

TEST_F(BattleLoopTest, QuitStopsEveryEnemyAndLeavesForTheMap) {
    StartBattle();
    engine.RunFor(2.0);  // the enemies have come near and activated
    // Set by hand so that the check after Quit has something to switch off; enemies that were
    // inactive already would pass it without proof.
    for (StillEnemy* e : Enemies()) e->isActive = true;
    gm->lootFromBattle = {{0, 1}};
    // Quitting from the pause is the harder case: Pause has set the time scale to 0, and Quit has
    // to bring it back to 1.
    lm->Pause();
    lm->Quit();
    EXPECT_EQ(engine.timeScale(), 1);
    for (StillEnemy* e : Enemies()) EXPECT_FALSE(e->isActive);
    EXPECT_TRUE(lm->isResult);
    // Loot listed during the battle is dropped from the list on quitting as well.
    EXPECT_TRUE(gm->lootFromBattle.empty());
    engine.RunFor(0.5);
    EXPECT_EQ(engine.ActiveScene(), "Map");
}

TEST_F(BattleLoopTest, LosingFocusDuringTheBattlePausesIt) {
    StartBattle();
    engine.SetFocus(false);
    // The flag in the game state changes at once, before any frame; the level is looked at one
    // frame later.
    EXPECT_FALSE(gm->isFocus);
    engine.RunFrames(1);
    EXPECT_TRUE(lm->isPause);
    EXPECT_EQ(engine.timeScale(), 0);
    engine.SetFocus(true);
    lm->Continue();
    // The extra frame shows that, with the focus back, the level does not pause itself again.
    engine.RunFrames(1);
    EXPECT_FALSE(lm->isPause);
}

TEST_F(LevelManagerTest, ASecondShakeDuringAShakeIsIgnored) {
    auto* lm = MakeLevel();
    engine.RunFrames(1);
    lm->Shake(0.3f);
    engine.RunFrames(1);  // y = sin(0) * 0.3
    lm->Shake(1.0f);
    // The first shake has lost 0.01 in its one frame. Had the second call been accepted, the value
    // would be 1.0.
    EXPECT_NEAR(lm->ampletuda, 0.29f, 1e-5);
    engine.RunFrames(1);
    EXPECT_NEAR(lm->transform().position().y, std::sin(1.f) * 0.29f, 1e-5);
    // With the two frames already run this makes 29, and 0.3 - 29 * 0.01 leaves 0.01. The 30th
    // frame uses up the rest.
    engine.RunFrames(27);  // 29 frames: 0.01 left
    EXPECT_TRUE(lm->isShake);
    engine.RunFrames(1);
    EXPECT_FALSE(lm->isShake);
    // The end of the shake must put the height back to exactly 0, not leave the last sine offset
    // in place.
    EXPECT_EQ(lm->transform().position().y, 0);
    lm->Shake(0.5f);  // a new one may start now
    EXPECT_FLOAT_EQ(lm->ampletuda, 0.5f);
}

TEST_F(LevelManagerTest, AShakeLastsTheSameGameTimeAtEveryFrameRate) {
    // 0.3 of amplitude at 0.01 per 60 Hz frame: 30 frames, half a second, on any display.
    auto* lm = MakeLevel();
    for (int fps : {30, 60, 144, 240}) {
        engine.SetFps(fps);
        engine.RunFrames(1);
        lm->Shake(0.3f);
        // Taken after Shake, so only the shake itself is measured. The limit of 2 s in the loop
        // keeps a shake that never ends from hanging the test.
        const double start = engine.time();
        while (lm->isShake && engine.time() - start < 2) engine.RunFrames(1);
        // The end can only be seen at a frame boundary, so one frame of error is allowed: about
        // 0.033 s at 30 fps and 0.004 s at 240.
        EXPECT_NEAR(engine.time() - start, 0.5, 1.0 / fps + 1e-9) << fps << " fps";
        EXPECT_EQ(lm->transform().position().y, 0);
    }
}

TEST_F(LevelManagerTest, PausingTwiceHasNoFurtherEffectAndContinueRestoresTime) {
    auto* lm = MakeLevel<IdleLevel>();
    lm->Pause();
    EXPECT_TRUE(lm->isPause);
    EXPECT_EQ(engine.timeScale(), 0);
    EXPECT_TRUE(lm->back->activeSelf());
    EXPECT_TRUE(lm->pauseScreen->gameObject().activeSelf());
    EXPECT_TRUE(lm->pauseScreen->stats->activeSelf());
    EXPECT_EQ(lm->pauseScreen->txt_pause->text, "PAUSE");
    // Remembers how many sounds have been played, so that a second Pause that made a sound would
    // be noticed.
    const int clicks = static_cast<int>(engine.Sys<engine::AudioSystem>().Events().size());

    // Hidden by hand as a trap: a second Pause that repeated its work would show it again.
    lm->back->SetActive(false);
    lm->Pause();
    EXPECT_FALSE(lm->back->activeSelf());
    EXPECT_EQ(static_cast<int>(engine.Sys<engine::AudioSystem>().Events().size()), clicks);

    // Frames still run while the time scale is 0, but game time must not advance with them.
    const double frozen = engine.time();
    engine.RunFrames(10);
    EXPECT_EQ(engine.time(), frozen);

    // Goes through the screen's own button handler, which has to reach the level as well as close
    // the screen.
    lm->pauseScreen->PressContinue();
    EXPECT_FALSE(lm->isPause);
    EXPECT_EQ(engine.timeScale(), 1);
    EXPECT_FALSE(lm->pauseScreen->gameObject().activeSelf());
    engine.RunFrames(1);
    EXPECT_GT(engine.time(), frozen);
}

TEST_F(LevelManagerTest, ThePauseScreenSpeaksTheGameLanguage) {
    struct Case {
        const char* language;
        const char *pause, *cont, *quit;
    };
    const Case cases[] = {
        {"RU", "ÏÀÓÇÀ", "Ïğîäîëæèòü", "Âûõîä"},
        {"EN", "PAUSE", "Continue", "Quit"},
        {"FR", "PAUSE", "Continue", "Quit"},  // unchanged since the last language
    };
    auto* lm = MakeLevel<IdleLevel>();
    ScreenPause* screen = lm->pauseScreen.get();
    // The order of the rows matters: FR expects the texts the EN row left behind, so it must come
    // straight after it.
    for (const Case& c : cases) {
        gm->language = c.language;
        screen->Translate();
        EXPECT_EQ(screen->txt_pause->text, c.pause) << c.language;
        EXPECT_EQ(screen->txt_continue->text, c.cont) << c.language;
        EXPECT_EQ(screen->txt_quit->text, c.quit) << c.language;
    }
    // The screen's quit button must have the same effect as Quit on the level itself.
    screen->PressQuit();
    EXPECT_EQ(lm->state, LevelState::Stop);
    EXPECT_EQ(gm->sceenName, "Map");
}

TEST_F(LevelManagerTest, TheBossWarningFlashesFiveTimesThenTheBossBarReplacesTheProgress) {
    auto* lm = MakeLevel<IdleLevel>();
    lm->InitBoss();
    // Step k runs at k * 0.5 s; look a quarter second after each.
    engine.RunFor(0.25);
    for (int step = 0; step < 9; ++step) {
        // Even steps light the warning and odd ones hide it. Step 3, for example, runs at 1.5 s
        // and is looked at after 1.75 s, when the warning must be off.
        EXPECT_EQ(lm->warning->activeSelf(), step % 2 == 0) << step;
        EXPECT_FALSE(lm->bossHp->activeSelf()) << step;
        engine.RunFor(0.5);
    }
    // 4.75 s: step 9 has run.
    EXPECT_FALSE(lm->warning->activeSelf());
    EXPECT_TRUE(lm->bossHp->activeSelf());
    EXPECT_FALSE(lm->progress->gameObject().activeSelf());
    // One play for each flash, at steps 0, 2, 4, 6 and 8.
    EXPECT_EQ(PlaysOf(2), 5);
}

TEST_F(LevelManagerTest, EachKillMovesTheProgressTarget) {
    auto* lm = MakeLevel<IdleLevel>();
    // A round total set by hand, so that one kill gives 1 / 4 = 0.25.
    lm->maxEn = 4;
    lm->UpdateProgres();
    EXPECT_EQ(lm->curEn, 1);
    EXPECT_FLOAT_EQ(lm->progress->maxP, 0.25f);
    // A kill only sets the target and starts the movement; the bar is not expected to be there
    // yet.
    EXPECT_TRUE(lm->progress->isMove);
}

// ------------------------------------------------------------------ end of a level

TEST_F(LevelManagerTest, WinningALevelLeadsOnAsTheStageSays) {
    struct Case {
        int curStage, curLevel;
        const char* scene;
        bool musicChange, saved;
        int stageAfter, levelAfter;
    };
    // Levels 0 to 3 lead to the next level of the stage and save nothing. Level 4 goes back to
    // level 0, raises the stage and saves it. After stage 19 the way leads to the final scene
    // instead of the map, and the music flag stays off.
    const Case cases[] = {
        {2, 0, "Battle", false, false, 2, 1},
        {2, 3, "Battle", false, false, 2, 4},
        {2, 4, "Map", true, true, 3, 0},
        {19, 4, "Final", false, true, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.curStage) + "/" + std::to_string(c.curLevel));
        // Emptied for each case, so that a stored stage can only come from this call of NextStage.
        engine.prefs().DeleteAll();
        auto* lm = MakeLevel<IdleLevel>();
        gm->curStage = c.curStage;
        gm->curLevel = c.curLevel;
        // Cleared because neighbouring cases can expect the same scene, and the old name would
        // then hide a call that did nothing.
        gm->sceenName.clear();
        lm->NextStage();
        EXPECT_EQ(gm->sceenName, c.scene);
        EXPECT_EQ(gm->isMusicChenged, c.musicChange);
        EXPECT_EQ(gm->curStage, c.stageAfter);
        EXPECT_EQ(gm->curLevel, c.levelAfter);
        EXPECT_EQ(engine.prefs().HasKey("curStage"), c.saved);
        if (c.saved) {
            EXPECT_EQ(engine.prefs().GetInt("curStage", -1), c.stageAfter);
        }
        // The name is set at once, but the scene itself needs some time to become active.
        engine.RunFor(0.5);
        EXPECT_EQ(engine.ActiveScene(), c.scene);
    }
}

TEST_F(LevelManagerTest, ResultsActOnlyOnce) {
    auto* lm = MakeLevel<IdleLevel>();
    gm->lootFromBattle = {{3, 0}, {7, 2}};
    lm->Results();
    EXPECT_TRUE(gm->lootFromBattle.empty());
    EXPECT_EQ(gm->sceenName, "Map");
    // Puts back both things the first call changed. A second call that acted would set the scene
    // name and empty the list again.
    gm->sceenName.clear();
    gm->lootFromBattle = {{1, 1}};
    lm->Results();
    EXPECT_EQ(gm->sceenName, "");
    EXPECT_EQ(gm->lootFromBattle.size(), 1u);
}

TEST_F(LevelManagerTest, ABattleStartedWithoutTheGameStateGoesToTheLoader) {
    engine.Destroy(&gm->gameObject());
    engine.RunFrames(1);
    // The case under test exists only while there is no game state, so the test stops if one is
    // still registered.
    ASSERT_EQ(GameManager::instance, nullptr);
    // The component is added by hand to a bare object, without the fixture's MakeLevel.
    engine.CreateObject("Main Camera")->AddComponent<LevelManager>();
    engine.RunFrames(1);
    EXPECT_EQ(engine.ActiveScene(), "Loader");
}

// ------------------------------------------------------------------ the real scene

TEST(BattleScene, TheBattleSceneRunsItsLevelAndShowsItInTheStateDump) {
    engine::Debug::SetEcho(false);
    engine::Engine engine;
    content::RegisterContent(engine);
    app::GameHooks hooks(engine);
    engine::GameObject* state = engine.CreateObject("GameManager");
    state->AddComponent<GameManager>()->Init_vars();
    // With no level in the engine the dump must still have a valid battle entry, which is null.
    EXPECT_EQ(nlohmann::json::parse(app::StateDump::Build(engine))["battle"], nullptr);

    engine.LoadSceneNow("Battle");
    // 48 slots at two frames each take 96 frames, 1.6 s, and the walk-in takes 2.4 s. At 1.7 s the
    // enemies are therefore complete while the state is still Start.
    engine.RunFor(1.7);  // at most 48 slots, one every second frame: all created, still walking in
    auto* lm = engine.FindObjectOfType<LevelManager>();
    ASSERT_NE(lm, nullptr);
    // These links must be set by the scene itself, as no fixture fills them in here.
    EXPECT_TRUE(lm->backGround && lm->progress && lm->warning && lm->bossHp && lm->back && lm->pauseScreen &&
                lm->kills && lm->boxPrefab && lm->chestPrefab);
    EXPECT_EQ(lm->prefabsArr.size(), 21u);
    EXPECT_FALSE(lm->kills->activeSelf());
    EXPECT_EQ(lm->progress->stageTxt->text, "Stage 1-1");

    const auto battle = nlohmann::json::parse(app::StateDump::Build(engine))["battle"];
    EXPECT_EQ(battle["state"], "Start");
    EXPECT_EQ(battle["level_id"], 0);
    // The total comes from row 0 of the table, the level a fresh game state starts with.
    EXPECT_EQ(battle["maxEn"], 3);
    EXPECT_EQ(battle["curEn"], 0);
    ASSERT_EQ(battle["enemies"].size(), 3u);
    EXPECT_EQ(battle["enemies"][0]["enemyId"], 1);
    EXPECT_EQ(battle["enemies"][0]["isActive"], false);
    EXPECT_EQ(battle["player"]["state"], "Run");
    EXPECT_EQ(battle["player"]["maxHp"], 150);

    // Escape pauses; Escape again continues (the pause screen's button is in front).
    auto pressEscape = [&engine] {
        // Press and release are queued together, so the key is up again before the next call
        // presses it.
        engine.input().QueueKeyDown("Escape");
        engine.input().QueueKeyUp("Escape");
        engine.RunFrames(2);
    };
    pressEscape();
    EXPECT_TRUE(lm->isPause);
    EXPECT_EQ(engine.timeScale(), 0);
    pressEscape();
    EXPECT_FALSE(lm->isPause);
    EXPECT_EQ(engine.timeScale(), 1);

    // A game controller's Start button does the same.
    auto pressStart = [&engine] {
        engine.input().QueueGamepadButton(engine::GamepadButton::Start, true);
        engine.input().QueueGamepadButton(engine::GamepadButton::Start, false);
        engine.RunFrames(2);
    };
    // The same handler must serve both directions, so the button is pressed once to pause and once
    // to continue.
    pressStart();
    EXPECT_TRUE(lm->isPause);
    pressStart();
    EXPECT_FALSE(lm->isPause);
}

}  // namespace
