// Where each screen's buttons lead, and that a screen started on its own goes to the loader.
#include <gtest/gtest.h>

#include "content/Content.hpp"
#include "core/GameManager.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/PrefsStore.hpp"
#include "screens/ScreenMap.hpp"
#include "support/StartFromLoader.hpp"

namespace {

// A new engine for each scene keeps any game state from carrying over. The scene is checked before
// the first frame as well, which shows that it really was loaded and then left by its own
// start-up.
TEST(ScreenTransitions, AScreenStartedWithoutTheGameStateLoadsTheLoader) {
    engine::Debug::SetEcho(false);
    for (const char* scene : {"Intro", "Map", "Battle", "LastBattle", "Final", "Craft", "Upgrade", "Boxes"}) {
        engine::Engine engine;
        content::RegisterContent(engine);
        engine.LoadSceneNow(scene);
        ASSERT_EQ(engine.ActiveScene(), scene);
        engine.RunFrames(1);  // no fade: the loader is there after one frame
        EXPECT_EQ(engine.ActiveScene(), "Loader") << scene;
    }
}

// One run with a game state, reaching every screen directly.
class ScreenTransitionsTest : public ::testing::Test {
protected:
    // Starting through the loader creates the game state that the screens need. The assertion on
    // "Intro" ends a test early if that start did not work.
    void SetUp() override {
        engine::Debug::SetEcho(false);
        gm = test_support::StartFromLoader(engine);
        ASSERT_EQ(engine.ActiveScene(), "Intro");
    }

    engine::Engine engine;
    GameManager* gm = nullptr;
};

TEST_F(ScreenTransitionsTest, ButtonsLeadWhereTheSceneFlowSays) {
    // The stage and level are set before the press and compared again after it. An operation is
    // named as "Class.Method", the form CallOperation looks up.
    struct Case {
        const char* from;
        int curStage, curLevel;
        const char* op;
        const char* to;
        bool musicChange;
        int stageAfter, levelAfter;
    };
    // Attack picks its target by stage: 0 and 19 lead to "Battle", 20 leads to "LastBattle", and
    // the level goes back to 0 in each case. Quitting a battle keeps the level, as in 2/2 staying
    // 2/2.
    const Case cases[] = {
        {"Intro", 0, 0, "ScreenIntro.Skip", "Map", true, 0, 0},
        {"Map", 0, 3, "ScreenMap.Attack", "Battle", true, 0, 0},
        {"Map", 19, 2, "ScreenMap.Attack", "Battle", true, 19, 0},
        {"Map", 20, 7, "ScreenMap.Attack", "LastBattle", true, 20, 0},
        {"Map", 4, 0, "ScreenMap.Craft", "Craft", false, 4, 0},
        {"Map", 4, 0, "ScreenMap.Upgrade", "Upgrade", false, 4, 0},
        {"Map", 4, 0, "ScreenMap.Boxes", "Boxes", false, 4, 0},
        {"Craft", 4, 0, "ScreenCraft.Quit", "Map", false, 4, 0},
        {"Upgrade", 4, 0, "ScreenUpgrade.Back", "Map", false, 4, 0},
        {"Boxes", 4, 0, "ScreenBoxes.Back", "Map", false, 4, 0},
        {"Final", 20, 0, "ScreenFinal.ToMap", "Map", true, 20, 0},
        // Winning a level of "Battle" or "LastBattle" is the battle loop's own test (tests/battle).
        {"Battle", 2, 2, "LevelManager.Quit", "Map", true, 2, 2},
        {"LastBattle", 20, 5, "LastBattle.Quit", "Map", true, 20, 5},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.from) + " " + c.op + " at " + std::to_string(c.curStage) +
                                 "/" + std::to_string(c.curLevel);
        engine.LoadSceneNow(c.from);
        engine.RunFrames(1);
        // The state is set once the screen has started, so the operation has to read it at the
        // moment of the press.
        gm->curStage = c.curStage;
        gm->curLevel = c.curLevel;
        // Without this, the scene name left by an earlier row could satisfy the check below.
        gm->sceenName.clear();
        ASSERT_TRUE(engine.CallOperation(c.op)) << what;
        // The call still returns true because the operation was found; that the press had no
        // effect shows in the values checked next.
        EXPECT_TRUE(engine.CallOperation(c.op)) << what;  // a second press is ignored
        EXPECT_EQ(gm->sceenName, c.to) << what;
        EXPECT_EQ(gm->isMusicChenged, c.musicChange) << what;
        EXPECT_EQ(gm->curStage, c.stageAfter) << what;
        EXPECT_EQ(gm->curLevel, c.levelAfter) << what;
        engine.RunFor(2.5);  // the longest fade (1 s each way) is over
        EXPECT_EQ(engine.ActiveScene(), c.to) << what;
    }
}

// Each fade is measured from both sides. For Attack the map must still be active at 0.95 s and
// gone at 1.05 s; for Craft the same holds at 0.05 s and 0.15 s.
TEST_F(ScreenTransitionsTest, TheMapFadesOneSecondIntoABattleAndATenthOfOneElsewhere) {
    struct Case {
        const char* op;
        double fade;  // seconds
    };
    for (const Case& c : {Case{"ScreenMap.Attack", 1.0}, Case{"ScreenMap.Craft", 0.1}}) {
        engine.LoadSceneNow("Map");
        engine.RunFrames(1);
        engine.CallOperation(c.op);
        engine.RunFor(c.fade - 0.05);
        EXPECT_EQ(engine.ActiveScene(), "Map") << c.op;
        engine.RunFor(0.1);
        EXPECT_NE(engine.ActiveScene(), "Map") << c.op;
        // Lets the new scene finish fading in, so the next case does not start in the middle of a
        // transition.
        engine.RunFor(1.5);
    }
}

TEST_F(ScreenTransitionsTest, TheMapShowsStageAndScrap) {
    gm->curStage = 4;
    gm->scrap = 1234;
    gm->language = "EN";
    engine.LoadSceneNow("Map");
    engine.RunFrames(1);
    const ScreenMap* map = engine.FindObjectOfType<ScreenMap>();
    ASSERT_NE(map, nullptr);
    // The stage is stored from 0 and shown from 1, so curStage 4 reads "Stage 5".
    EXPECT_EQ(map->txtStage->text, "Stage 5");
    EXPECT_EQ(map->txtScrap->text, "1234");
    EXPECT_EQ(map->txt_5->text, "Attack");
    gm->language = "RU";
    // The map is loaded again to be built in the new language, and the pointer is fetched anew
    // because the first ScreenMap belonged to the scene just replaced.
    engine.LoadSceneNow("Map");
    engine.RunFrames(1);
    map = engine.FindObjectOfType<ScreenMap>();
    EXPECT_EQ(map->txt_5->text, "Àòàêà");  // the game's single-byte form of "Атака"
}

}  // namespace
