// The last battle: the five operations it changes, a run of ten levels and its kill counter.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "../services/AnalyticsRecorder.hpp"
#include "BattleFixture.hpp"
#include "battle/LastBattle.hpp"
#include "battle/ScreenReport.hpp"
#include "content/ReportScreen.hpp"
#include "engine/PrefsStore.hpp"
#include "engine/UI.hpp"

namespace {

using battle_test::BattleWorld;

// Puts the battle world at stage 20 with a fresh run: level 0 and no kills. Analytics calls are
// recorded, so tests can read which levels were reported. MakeRun keeps the controller's real
// set-up, which waits for the first frame; tests that run no frame call single operations on a
// controller that has not been set up.
class LastBattleTest : public BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        gm->curStage = 20;
        gm->curLevel = 0;
        gm->extraKills = 0;
        analytics.Install(engine);
    }
    // The last battle with its kill counter label and the real report.
    LastBattle* MakeRun() {
        // Comes first, because it creates the kills object and the HUD that the next two lines
        // build on.
        auto* lb = MakeLevel<LastBattle>();
        lb->txt_kills = engine::UI::CreateText(lb->kills.get(), "Txt", "");
        lb->reportScreen = content::BuildReportScreen(engine.Find("HUD"));
        return lb;
    }
    std::vector<std::string> CompletedLevels() const {
        std::vector<std::string> out;
        // Keeps the events whose first parameter is "Complete" and takes their third, such as
        // "Level 8", in the order they were sent.
        for (const auto& call : analytics.calls->Of("progression", "NewProgressionEvent"))
            if (call.params[0].second == "Complete") out.push_back(call.params[2].second);
        return out;
    }

    analytics_test::Recorders analytics;
};

TEST_F(LastBattleTest, EachLevelIsReportedCompleteAndLeadsToTheNextWithoutSaving) {
    for (int level = 0; level < 9; ++level) {
        SCOPED_TRACE(level);
        // Clears what an earlier pass may have left, so that the scene name and the absence of a
        // saved stage are proved for each level on its own.
        engine.prefs().DeleteAll();
        gm->sceenName.clear();
        gm->curLevel = level;
        MakeRun()->NextStage();
        EXPECT_EQ(gm->curLevel, level + 1);
        EXPECT_EQ(gm->sceenName, "LastBattle");
        EXPECT_FALSE(gm->isMusicChenged);  // the music runs on
        EXPECT_FALSE(engine.prefs().HasKey("curStage"));
        EXPECT_EQ(gm->curStage, 20);
    }
    EXPECT_EQ(CompletedLevels().size(), 9u);
    EXPECT_EQ(CompletedLevels().front(), "Level 0");
    EXPECT_EQ(CompletedLevels().back(), "Level 8");
}

TEST_F(LastBattleTest, TheTenthLevelWonShowsTheReportThenTheMapWithCurLevelTen) {
    gm->curLevel = 9;
    gm->extraKills = 120;
    LastBattle* lb = MakeRun();
    // Set by hand, as no battle is fought here to bring the level to its end.
    lb->state = LevelState::End;
    lb->NextStage();
    EXPECT_EQ(CompletedLevels(), std::vector<std::string>{"Level 9"});
    EXPECT_EQ(gm->curLevel, 10);
    EXPECT_EQ(gm->sceenName, "");  // the report first
    ASSERT_TRUE(lb->reportScreen->gameObject().activeSelf());
    EXPECT_EQ(lb->reportScreen->txtKills->text, "KILLS: 120");
    EXPECT_FALSE(lb->reportScreen->txtDefeat->gameObject().activeSelf());

    engine.RunFor(2.0);
    lb->reportScreen->Continue();
    EXPECT_EQ(gm->sceenName, "Map");
    EXPECT_TRUE(gm->isMusicChenged);
    EXPECT_EQ(gm->curLevel, 10);  // the map's Attack starts the next run at 0
    // The default of -1 tells a stage that was never saved from the 20 expected here.
    EXPECT_EQ(engine.prefs().GetInt("curStage", -1), 20);
}

TEST_F(LastBattleTest, TheKillCounterTotalsTheRunAcrossItsLevels) {
    // Two levels of the same run: the set-up shows what the run has so far, each kill adds one.
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE(level);
        gm->curLevel = level;
        LastBattle* lb = MakeRun();
        engine.RunFrames(1);  // the set-up
        EXPECT_TRUE(lb->kills->activeSelf());
        // The total lives in gm->extraKills, not in the controller, so level 1 opens with "KILLS:
        // 3" and closes with 6.
        EXPECT_EQ(lb->txt_kills->text, "KILLS: " + std::to_string(3 * level));
        for (int k = 0; k < 3; ++k) lb->CheckLoot({20, -0.7f, 20}, "Layer_1");
        EXPECT_EQ(gm->extraKills, 3 * (level + 1));
        EXPECT_EQ(lb->txt_kills->text, "KILLS: " + std::to_string(3 * (level + 1)));
        // The controller goes as it would when its scene is left, so the second pass can take the
        // count only from the game state.
        engine.Destroy(&lb->gameObject());
        engine.RunFrames(1);
    }
}

TEST_F(LastBattleTest, TheKillCounterStopsAtTheTopOfInt) {
    // The first kill reaches INT_MAX and the two after it must change nothing; one more added to a
    // signed int would be undefined behaviour.
    gm->extraKills = INT_MAX - 1;
    LastBattle* lb = MakeRun();
    engine.RunFrames(1);
    for (int k = 0; k < 3; ++k) lb->CheckLoot({20, -0.7f, 20}, "Layer_1");
    EXPECT_EQ(gm->extraKills, INT_MAX);
    EXPECT_EQ(lb->txt_kills->text, "KILLS: " + std::to_string(INT_MAX));
}

TEST_F(LastBattleTest, TheTitleReadsExtraStageInEveryLanguage) {
    for (const char* language : {"EN", "RU", "DE"}) {
        gm->language = language;
        for (int level : {0, 9}) {
            gm->curLevel = level;
            LastBattle* lb = MakeRun();
            lb->InitProgressLine();
            // Levels count from 0 and the title from 1: level 9 reads "Extra stage 10". The
            // wording is the same in the three languages.
            EXPECT_EQ(lb->progress->stageTxt->text, "Extra stage " + std::to_string(level + 1)) << language;
        }
    }
}

TEST_F(LastBattleTest, AnyOfTheFourSceneriesMayComeWithTheFourthMapsRobots) {
    LastBattle* lb = MakeRun();
    std::set<int> maps;
    // If the four maps are equally likely, 400 draws miss one of them with a chance below 1e-49,
    // so the count of four can be relied on.
    for (int i = 0; i < 400; ++i) {
        lb->SelectMap();
        ASSERT_GE(gm->curMap, 0);
        ASSERT_LE(gm->curMap, 3);
        maps.insert(gm->curMap);
    }
    EXPECT_EQ(maps.size(), 4u);
    // A scenery other than the fourth, to show that the enemy group does not follow it: curMap is
    // 1, yet the group is 3, counted from 0.
    gm->curMap = 1;
    lb->level_id = 100;
    lb->GenerationLevel();
    EXPECT_EQ(lb->enemyGroup, 3);
    EXPECT_EQ(lb->maxEn, 20);  // five of each of the types 1..4
}

TEST_F(LastBattleTest, ADefeatEndsTheRunWithTheReportAndAQuitWithout) {
    MakePlayer()->isDie = true;
    // MakePlayer fills only the fixture's own pointer and no frame runs here, so the game state is
    // given the dead player directly.
    gm->player = player;
    LastBattle* lb = MakeRun();
    lb->Results();
    EXPECT_TRUE(lb->reportScreen->gameObject().activeSelf());
    // The defeat line is what sets this report apart from the one after a won run, where it stays
    // hidden.
    EXPECT_TRUE(lb->reportScreen->txtDefeat->gameObject().activeSelf());

    LastBattle* quit = MakeRun();
    // Quitting names the map as the next scene straight away, whereas a finished run waits for the
    // report's Continue.
    quit->Quit();
    EXPECT_FALSE(quit->reportScreen->gameObject().activeSelf());
    EXPECT_EQ(gm->sceenName, "Map");
}

}  // namespace
