// The hub: the spells the weapon unlocks, the three marks, the stage marker, the labels in both
// languages, one press accepted, and the settings and credits panels covering the map.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "HubFixture.hpp"
#include "engine/TextCodec.hpp"
#include "screens/ScreenCredits.hpp"
#include "screens/ScreenMap.hpp"
#include "screens/ScreenSettings.hpp"

namespace {

using hub_test::HubTest;
using Levels = std::array<int, GameManager::kSpellSlots>;

// Sets fields of the game manager, opens the Map scene and checks what the hub made of them:
// unlocked spells, marks, stage marker and labels. The map works these out on opening, so the
// tests change the fields first and open the scene again for each case. Later tests press the
// map's buttons and lay the settings and credits panels over it, using raycasts to see which
// object would receive a press. In the spell levels -1 is a locked entry and 0 an open one at its
// lowest level.
constexpr Levels kNewGame{0, 0, -1, -1, -1, -1, -1, -1, -1, -1};

class ScreenMapTest : public HubTest {
protected:
    // Loads the scene anew on each call, so a map pointer from an earlier call should not be used
    // afterwards. A missing map is reported but still returned as null.
    ScreenMap* OpenMap() {
        Open("Map");
        ScreenMap* map = Find<ScreenMap>();
        EXPECT_NE(map, nullptr);
        return map;
    }
};

TEST_F(ScreenMapTest, TheWeaponUnlocksItsSpellsInOrderAndLeavesOpenOnesAlone) {
    struct Case {
        int weapon;
        Levels before, after;
    };
    // Read by index, weapon 4 opens entry 2, weapon 7 has opened 2, 4, 6 and 8, weapon 10 adds 3,
    // 5 and 7, and weapon 11 adds 9. Weapon 19 shows that nothing changes beyond that.
    const Case cases[] = {
        {3, kNewGame, kNewGame},
        {4, kNewGame, {0, 0, 0, -1, -1, -1, -1, -1, -1, -1}},
        {7, kNewGame, {0, 0, 0, -1, 0, -1, 0, -1, 0, -1}},
        {10, kNewGame, {0, 0, 0, 0, 0, 0, 0, 0, 0, -1}},
        {11, kNewGame, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {19, kNewGame, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // An open entry keeps its level.
        {7, {3, 4, 5, -1, -1, -1, 2, -1, -1, -1}, {3, 4, 5, -1, 0, -1, 2, -1, 0, -1}},
        // Below a threshold nothing further is opened; an entry open already keeps its level.
        {7, {0, 0, -1, -1, -1, -1, -1, -1, -1, 7}, {0, 0, 0, -1, 0, -1, 0, -1, 0, 7}},
    };
    for (const Case& c : cases) {
        gm->weapon_id = c.weapon;
        gm->spell_levels_arr = c.before;
        OpenMap();
        // Whole arrays are compared, so an entry opened too early or a level reset to 0 fails as
        // well.
        EXPECT_EQ(gm->spell_levels_arr, c.after) << "weapon " << c.weapon;
    }
}

TEST_F(ScreenMapTest, TheCraftMarkShowsTwoEqualItemsOnOneBoard) {
    struct Case {
        const char* what;
        std::vector<int> helmets, weapons, armor;  // the first cells of each board; the rest empty
        bool shown;
    };
    // Only two equal ids on the same board count. Empty cells hold -1 and repeat on nearly every
    // board here, so they must not be taken for a pair.
    const Case cases[] = {
        {"a new game", {0}, {0}, {0}, false},
        {"different ids on every board", {0, 1, 2}, {3, 4}, {5, 6, 7}, false},
        {"a pair of helmets", {0, 4, 4}, {0}, {0}, true},
        {"a pair of weapons far apart", {0}, {2, -1, -1, -1, -1, -1, -1, -1, 2}, {0}, true},
        {"a pair of armour", {0}, {0}, {9, 1, 9}, true},
        {"the same id on two boards", {3}, {3}, {3}, false},
        {"empty cells only between", {-1, -1, 5}, {0}, {0}, false},
    };
    for (const Case& c : cases) {
        // Clears the board before copying, so nothing is left from the previous case. The list
        // must not be longer than the board.
        auto fill = [](std::array<int, GameManager::kBoardCells>& board, const std::vector<int>& cells) {
            board.fill(-1);
            for (size_t i = 0; i < cells.size(); ++i) board[i] = cells[i];
        };
        fill(gm->helmetArr, c.helmets);
        fill(gm->weaponArr, c.weapons);
        fill(gm->armorArr, c.armor);
        ScreenMap* map = OpenMap();
        EXPECT_EQ(Shown(map->ind_1), c.shown) << c.what;
    }
}

TEST_F(ScreenMapTest, TheBoxesMarkShowsOnlyWhileABoxWaits) {
    for (int box : {0, 1}) {
        gm->box = box;
        EXPECT_EQ(Shown(OpenMap()->ind_2), box == 1) << "box " << box;
    }
}

TEST_F(ScreenMapTest, TheUpgradeMarkShowsWhenTheScrapPaysForANextLevel) {
    struct Case {
        int scrap;
        Levels levels;
        bool shown;
    };
    // The cases pin the price of the next level at both sides: 50 from level 0, 250 from level 1
    // and 40000 at level 19, where having exactly the price is enough. One affordable entry lights
    // the mark, as with 250 scrap and levels 1 and 19.
    const Case cases[] = {
        {49, kNewGame, false},
        {50, kNewGame, true},
        {249, {1, 1, -1, -1, -1, -1, -1, -1, -1, -1}, false},
        {250, {1, 19, -1, -1, -1, -1, -1, -1, -1, -1}, true},
        // A locked entry costs nothing and lights nothing.
        {0, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, false},
        // The top level is compared with its table price like any other (40000).
        {39999, {19, 19, -1, -1, -1, -1, -1, -1, -1, -1}, false},
        {40000, {19, 19, -1, -1, -1, -1, -1, -1, -1, -1}, true},
    };
    for (const Case& c : cases) {
        gm->scrap = c.scrap;
        gm->spell_levels_arr = c.levels;
        EXPECT_EQ(Shown(OpenMap()->ind_3), c.shown) << c.scrap << " scrap";
    }
}

TEST_F(ScreenMapTest, TheMarkerStandsOnTheCurrentStageAndTheStagesBeforeItAreTicked) {
    // The first stage, one in the middle and the last, index 20 of 21.
    for (int stage : {0, 7, 20}) {
        gm->curStage = stage;
        gm->scrap = 1234;
        ScreenMap* map = OpenMap();
        // These stop the test on a wrong size, since the lines below index both arrays up to 20.
        ASSERT_EQ(map->pointsArr.size(), 21u);
        ASSERT_EQ(map->clearedArr.size(), 21u);
        EXPECT_EQ(map->marker->transform.position(),
                  map->pointsArr[static_cast<size_t>(stage)]->transform.position())
            << "stage " << stage;
        // Stage 7 ticks indexes 0 to 6 and leaves 7 itself unticked; stage 0 ticks none.
        for (int i = 0; i < 21; ++i)
            EXPECT_EQ(Shown(map->clearedArr[static_cast<size_t>(i)]), i < stage) << i;
        EXPECT_EQ(map->txtScrap->text, "1234");
    }
}

TEST_F(ScreenMapTest, TheLabelsComeInEnglishAndInTheGamesSingleByteRussian) {
    struct Case {
        const char* language;
        int stage;
        const char *craft, *boxes, *upgrade, *attack, *stageText;  // as the player reads them
    };
    // Stages count from 0 but are shown from 1, so 4 reads as 5. Index 20 has a text of its own
    // instead of a number.
    const Case cases[] = {
        {"EN", 4, "Craft", "Boxes", "Upgrade", "Attack", "Stage 5"},
        {"EN", 20, "Craft", "Boxes", "Upgrade", "Attack", "Last battle"},
        {"RU", 4, "Крафт", "Ящики", "Улучшения", "Атака", "Этап 5"},
        {"RU", 20, "Крафт", "Ящики", "Улучшения", "Атака", "Последняя битва"},
    };
    for (const Case& c : cases) {
        gm->language = c.language;
        gm->curStage = c.stage;
        ScreenMap* map = OpenMap();
        // The label is decoded first, so both languages can be compared with readable text; the
        // stored form is checked separately below.
        EXPECT_EQ(engine::DecodeGameText(map->txt_1->text), c.craft);
        EXPECT_EQ(engine::DecodeGameText(map->txt_2->text), c.boxes);
        EXPECT_EQ(engine::DecodeGameText(map->txt_3->text), c.upgrade);
        EXPECT_EQ(engine::DecodeGameText(map->txt_5->text), c.attack);
        EXPECT_EQ(engine::DecodeGameText(map->txtStage->text), c.stageText);
    }
    // Stored in the single-byte form, not as Unicode Cyrillic.
    gm->language = "RU";
    ScreenMap* map = OpenMap();
    EXPECT_EQ(map->txt_1->text, "Êğàôò");
    EXPECT_EQ(map->txt_2->text, "ßùèêè");
    EXPECT_EQ(map->txt_3->text, "Óëó÷øåíèÿ");
    EXPECT_EQ(map->txt_5->text, "Àòàêà");
    // Any other language keeps the labels as built.
    gm->language = "DE";
    // Opening the scene again builds the labels afresh, so the Russian texts from the previous
    // opening do not linger.
    map = OpenMap();
    EXPECT_EQ(map->txt_5->text, "Attack");
}

TEST_F(ScreenMapTest, OnlyTheFirstPressLeavesTheMap) {
    ScreenMap* map = OpenMap();
    // Both counters start at non-zero values so that their reset by Attack can be seen.
    gm->curLevel = 3;
    gm->extraKills = 12;
    map->Attack();
    // If this press were accepted, the scene name would no longer be Battle and a second click
    // would be heard.
    map->Craft();
    map->Attack();
    EXPECT_EQ(gm->sceenName, "Battle");
    EXPECT_EQ(gm->curLevel, 0);
    EXPECT_EQ(gm->extraKills, 0);
    EXPECT_EQ(Sounds(12), 1);  // one click
    engine.RunFor(2.5);
    EXPECT_EQ(engine.ActiveScene(), "Battle");
}

TEST_F(ScreenMapTest, TheSettingsAndCreditsPanelsCoverTheMapUntilClosed) {
    OpenMap();
    // Finds the button again on each call and takes the middle of its screen rectangle: x 100 with
    // width 40 gives 120.
    auto attackCentre = [&] {
        const engine::GameObject* attack = engine.Find("Attack");
        const engine::Rect r = attack->GetComponent<engine::RectTransform>()->ScreenRect();
        return engine::Vec2{r.x + r.w / 2, r.y + r.h / 2};
    };
    auto& ui = engine.Sys<engine::UISystem>();
    const engine::GameObject* attack = engine.Find("Attack");
    // The baseline: with no panel open the press reaches Attack. Without it the checks below could
    // pass merely because the point misses the button.
    ASSERT_EQ(engine::UISystem::EventReceiver(ui.Raycast(attackCentre())), attack);

    for (const char* panel : {"ScreenSettings", "ScreenCredits"}) {
        ASSERT_TRUE(engine.CallOperation(std::string(panel) + ".Init")) << panel;
        // A frame runs after each opening and closing, before the raycast looks at the result.
        engine.RunFrames(1);
        // The panel only has to keep the press from Attack; which of its objects takes it does not
        // matter.
        EXPECT_NE(engine::UISystem::EventReceiver(ui.Raycast(attackCentre())), attack) << panel;
        ASSERT_TRUE(engine.CallOperation(std::string(panel) + ".Close")) << panel;
        engine.RunFrames(1);
        EXPECT_EQ(engine::UISystem::EventReceiver(ui.Raycast(attackCentre())), attack) << panel;
    }
    // The count covers both panels, so opening the credits must not play this sound.
    EXPECT_EQ(Sounds(25), 1);  // the settings open with the click of its buttons
    EXPECT_EQ(Sounds(12), 2);  // both close with the closing click
}

TEST_F(ScreenMapTest, ThePanelsTitlesFollowTheLanguage) {
    for (const char* language : {"EN", "RU"}) {
        gm->language = language;
        OpenMap();
        // Both panels are opened on the same map without closing either, because only their titles
        // are read. The next language starts from a newly loaded scene.
        engine.CallOperation("ScreenSettings.Init");
        engine.CallOperation("ScreenCredits.Init");
        const bool ru = std::string(language) == "RU";
        EXPECT_EQ(engine::DecodeGameText(Find<ScreenSettings>()->NameTxt->text),
                  ru ? "Настройки" : "Settings");
        EXPECT_EQ(engine::DecodeGameText(Find<ScreenCredits>()->titleTxt->text), ru ? "Авторы" : "Credits");
    }
}

}  // namespace
