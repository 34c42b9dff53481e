// The report over a finished battle: opened by the battle's result (not by quitting), locked for
// 2 s, then one tap saves and leaves; its texts, figures and loot icons; the last battle's kills.
#include <gtest/gtest.h>

#include <string>

#include "BattleFixture.hpp"
#include "battle/LastBattle.hpp"
#include "battle/ScreenReport.hpp"
#include "content/ReportScreen.hpp"
#include "engine/Graphics.hpp"
#include "engine/PrefsStore.hpp"
#include "engine/TextCodec.hpp"
#include "engine/UI.hpp"

namespace {

using battle_test::BattleWorld;
using battle_test::IdleLevel;

// Adds the real report screen to the battle world. A test makes a level with the report linked to
// it, ends the battle through Results or NextStage, and then reads the texts, icons and flags from
// the report.
class ScreenReportTest : public BattleWorld {
protected:
    // A controller of class `Level` with the real report over its HUD.
    template <class Level = IdleLevel>
    Level* MakeReportedLevel() {
        // A test may choose another controller class, such as LastBattle, whose report shows
        // different parts.
        Level* lm = MakeLevel<Level>();
        report = content::BuildReportScreen(engine.Find("HUD"));
        // Without this link Results goes straight to the map, as the level tests rely on; with it
        // the report opens and the scene change waits for the tap.
        lm->reportScreen = report;
        return lm;
    }
    // An unset reference counts as not shown. A hidden parent hides the object too, which its own
    // active flag would not tell.
    bool Shown(const engine::Ref<engine::GameObject>& go) const { return go && go->activeInHierarchy(); }
    bool Shown(const engine::Ref<engine::Text>& t) const { return t && t->gameObject().activeInHierarchy(); }
    // Each piece of loot becomes one child of the container.
    int Icons() const { return static_cast<int>(report->lootContainer->transform.childCount()); }

    // Null until MakeReportedLevel has run, and replaced by each further call, so a loop always
    // reads the report of its current pass.
    ScreenReport* report = nullptr;
};

TEST_F(ScreenReportTest, AWonStageOpensTheReportInTheBattleLockedForTwoSeconds) {
    auto* lm = MakeReportedLevel();
    gm->curStage = 3;
    gm->curLevel = 4;
    // Set by hand, because IdleLevel stands in for a battle that has been fought.
    lm->state = LevelState::End;  // the last enemy fell 2.5 s ago
    lm->NextStage();

    EXPECT_TRUE(Shown(engine::Ref<engine::GameObject>(&report->gameObject())));
    EXPECT_EQ(gm->sceenName, "");  // no transition yet: the report is in the battle scene
    EXPECT_FALSE(report->isContinueAvaliable);
    EXPECT_FALSE(Shown(report->tapTxt));
    // Emptied after NextStage, so that a stage found later can only have been saved by the tap.
    engine.prefs().DeleteAll();

    engine.RunFrames(119);  // 1.983 s
    report->Continue();     // a tap in the first 2 s does nothing
    EXPECT_FALSE(report->isContinueAvaliable);
    EXPECT_FALSE(Shown(report->tapTxt));
    EXPECT_EQ(gm->sceenName, "");
    EXPECT_FALSE(engine.prefs().HasKey("curStage"));

    // The 120th frame completes the 2 s at 60 fps and lifts the lock.
    engine.RunFrames(1);  // 2 s
    EXPECT_TRUE(report->isContinueAvaliable);
    EXPECT_TRUE(Shown(report->tapTxt));

    report->Continue();
    EXPECT_EQ(engine.prefs().GetInt("curStage", -1), 4);  // saved by the tap
    EXPECT_EQ(gm->sceenName, "Map");
    EXPECT_TRUE(gm->isMusicChenged);
    // The first accepted tap closes the lock again, which is what makes later taps harmless.
    EXPECT_FALSE(report->isContinueAvaliable);

    // Removes both traces of the first tap, so that a second one that acted would show.
    gm->sceenName.clear();
    engine.prefs().DeleteAll();
    report->Continue();  // later taps do nothing
    EXPECT_EQ(gm->sceenName, "");
    EXPECT_FALSE(engine.prefs().HasKey("curStage"));
}

TEST_F(ScreenReportTest, TheFullScreenTapIsTheReportsContinue) {
    auto* lm = MakeReportedLevel();
    lm->Results();
    // The tap must come after the lock of 2 s, or the click would be ignored.
    engine.RunFor(2.0);
    engine::GameObject* tap = report->transform().Find("Continue");
    ASSERT_NE(tap, nullptr);
    auto* button = tap->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->binding, "ScreenReport.Continue");
    // The button has to cover the whole screen, so that a tap anywhere continues.
    const engine::Rect r = tap->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_EQ(r, (engine::Rect{0, 0, static_cast<float>(engine.platform().screenWidth),
                               static_cast<float>(engine.platform().screenHeight)}));
    // Clicks the button instead of calling the report, so the binding is tested along with the
    // operation.
    button->Click();
    EXPECT_EQ(gm->sceenName, "Map");
}

TEST_F(ScreenReportTest, ItSumsUpProgressScrapChestsAndTheLootBeforeTheListIsEmptied) {
    auto* lm = MakeReportedLevel();
    // Both count from 0: 3 * 5 + 2 + 1 = 18 levels out of 100.
    gm->curStage = 3;
    gm->curLevel = 2;
    gm->newScrap = 345;
    gm->box = 1;
    // The first number is the item and the second its kind. Pictures count from 1, so {4, 0} shows
    // helmet 5 and {0, 2} shows gun 1.
    gm->lootFromBattle = {{4, 0}, {7, 1}, {0, 2}};
    lm->Results();

    // The list is empty by now, yet three icons are expected below, so the report must be filled
    // before the list is cleared.
    EXPECT_TRUE(gm->lootFromBattle.empty());
    EXPECT_EQ(report->numProgress->text, "18%");  // level 3 of stage 4: the 18th of 100
    EXPECT_FLOAT_EQ(report->line->fillAmount, 0.18f);
    EXPECT_EQ(report->numScrap->text, "345");
    EXPECT_EQ(report->numChest->text, "1");
    // Counts the pieces of loot, not the chests, which have a figure of their own above.
    EXPECT_EQ(report->numBoxes->text, "3");
    ASSERT_EQ(Icons(), 3);
    const char* pictures[] = {"Icons_Helmet/h_5", "Icons_Armor/a_8", "Icons_Guns/g_1"};
    for (int i = 0; i < 3; ++i) {
        auto* image =
            report->lootContainer->transform.GetChild(static_cast<size_t>(i))->GetComponent<engine::Image>();
        // Checked before the comparison, because a missing sprite could otherwise equal a picture
        // that failed to load.
        ASSERT_TRUE(image && image->sprite) << i;
        EXPECT_EQ(image->sprite, engine.Sys<engine::Resources>().LoadSprite(pictures[i])) << i;
    }
    EXPECT_TRUE(Shown(report->progressField));
    EXPECT_FALSE(Shown(report->txtKills));
    EXPECT_FALSE(Shown(report->txtDefeat));
}

TEST_F(ScreenReportTest, QuittingGoesStraightToTheMapWithoutAReport) {
    auto* lm = MakeReportedLevel();
    gm->lootFromBattle = {{1, 1}};
    lm->Quit();
    // The report is linked here, so it stays closed because of the way the battle ended and not
    // for want of a screen.
    EXPECT_FALSE(report->gameObject().activeSelf());
    EXPECT_TRUE(gm->lootFromBattle.empty());
    EXPECT_EQ(gm->sceenName, "Map");
}

TEST_F(ScreenReportTest, ADefeatSaysSoInRedInBothLanguages) {
    for (const char* language : {"EN", "RU"}) {
        SCOPED_TRACE(language);
        gm->language = language;
        // Each pass makes a new beaten player and hands it to the game state before Results, since
        // the report is filled during that call.
        MakePlayer()->isDie = true;  // beaten, walking back
        gm->player = player;
        auto* lm = MakeReportedLevel();
        lm->Results();
        ASSERT_TRUE(Shown(report->txtDefeat));
        EXPECT_EQ(report->txtDefeat->text, std::string(language) == "RU" ? "ÏÎĞÀÆÅÍÈÅ" : "DEFEAT");
        // The text is kept in the game's own encoding, so it is compared once as stored and once
        // decoded.
        EXPECT_EQ(engine::DecodeGameText(report->txtDefeat->text),
                  std::string(language) == "RU" ? "ПОРАЖЕНИЕ" : "DEFEAT");
        EXPECT_EQ(report->txtResults->color, report->defeatColor);
        // The colour check above would prove nothing if the defeat colour equalled the usual title
        // colour.
        EXPECT_NE(report->defeatColor, report->titleColor);
    }
}

TEST_F(ScreenReportTest, TheLabelsAreTheGamesTextsInEachLanguageAndKeptOtherwise) {
    struct Case {
        const char* language;
        const char *results, *progress, *scrap, *chest, *loot, *cont;
    };
    const Case cases[] = {
        {"RU", "ĞÅÇÓËÜÒÀÒÛ", "ïğîéäåíî:", "ñêğàï:", "ÿùèêè:", "íàéäåíî:", "ïğîäîëæèòü"},
        {"EN", "RESULTS", "progress:", "scrap:", "boxes:", "loot:", "continue"},
        {"DE", "RESULTS",
         "progress:", "scrap:", "boxes:", "loot:", "continue"},  // as the row before left them
    };
    // One report serves all the rows, because the DE row expects the texts that the EN row left.
    // The order of the rows must be kept.
    MakeReportedLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        gm->language = c.language;
        report->Translate();
        EXPECT_EQ(report->txtResults->text, c.results);
        EXPECT_EQ(report->txtProgress->text, c.progress);
        EXPECT_EQ(report->txtScrap->text, c.scrap);
        EXPECT_EQ(report->txtChest->text, c.chest);
        EXPECT_EQ(report->txtBoxes->text, c.loot);
        EXPECT_EQ(report->txtContinue->text, c.cont);
    }
    EXPECT_EQ(engine::DecodeGameText("ĞÅÇÓËÜÒÀÒÛ"), "РЕЗУЛЬТАТЫ");
}

TEST_F(ScreenReportTest, TheLastBattleShowsTheKillsOfTheRunInsteadOfTheProgress) {
    struct Case {
        const char* language;
        const char* kills;
    };
    for (const Case& c : {Case{"EN", "KILLS: 37"}, Case{"RU", "Óáèòî: 37"}, Case{"DE", "KILLS: 37"}}) {
        SCOPED_TRACE(c.language);
        gm->language = c.language;
        // The first stage after the twenty ordinary ones, 0 to 19.
        gm->curStage = 20;
        gm->extraKills = 37;
        auto* lm = MakeReportedLevel<LastBattle>();
        lm->Results();
        // The two parts exclude each other: the ordinary report shows the progress and hides the
        // kills.
        EXPECT_FALSE(Shown(report->progressField));
        ASSERT_TRUE(Shown(report->txtKills));
        EXPECT_EQ(report->txtKills->text, c.kills);
    }
}

TEST_F(ScreenReportTest, AFinishedBattleCannotBePaused) {
    auto* lm = MakeReportedLevel();
    lm->Results();
    // The battle is over but its level still exists, so Pause has to refuse; a time scale of 0
    // would stop game time under the report.
    lm->Pause();
    EXPECT_FALSE(lm->isPause);
    EXPECT_EQ(engine.timeScale(), 1);
    EXPECT_FALSE(lm->pauseScreen->gameObject().activeSelf());
}

TEST_F(ScreenReportTest, TheScrapOfAWholeStageIsSummedUpNotOnlyItsLastLevel) {
    struct Case {
        int curLevel;
        int scrapAfterSetUp;
    };
    // The first level starts the count; later levels of the same trip carry it on.
    for (const Case& c : {Case{0, 0}, Case{1, 120}, Case{4, 120}}) {
        gm->curLevel = c.curLevel;
        gm->newScrap = 120;
        // Uses the ordinary level and not IdleLevel, because the level's own set-up is what resets
        // the count.
        MakeLevel();
        engine.RunFrames(1);  // the battle set-up
        EXPECT_EQ(gm->newScrap, c.scrapAfterSetUp) << c.curLevel;
    }
}

}  // namespace
