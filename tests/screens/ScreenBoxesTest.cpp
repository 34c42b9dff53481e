// The box screen: the notice without a box, the opening (three knocks, 1.9 s, ten items of the stage's
// row into the first free cells, icons flying out), the ad ways to open and to double, and one box
// opening only once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "HubFixture.hpp"
#include "app/Buttons.hpp"
#include "content/LootTemplates.hpp"
#include "core/ScreenInfo.hpp"
#include "engine/Log.hpp"
#include "engine/TextCodec.hpp"
#include "screens/BonusItem.hpp"
#include "screens/CanvasWorld.hpp"
#include "screens/ScreenBoxes.hpp"
#include "screens/Unlocker.hpp"
#include "services/MaxIntegration.hpp"

namespace {

using hub_test::AdSeconds;
using hub_test::HubTest;
using Board = std::array<int, GameManager::kBoardCells>;
using Pairs = std::vector<std::pair<int, int>>;

// Turns seconds into frame counts where a test must stop on an exact frame; the literal counts
// below, such as 24 for 0.4 s, rest on the same rate.
constexpr int kScreenBoxesFps = 60;

// Each test calls OpenBoxes first, drives the screen through its public methods, lets engine time
// pass, and then compares the boards, the saved prefs, the icons and the sounds. screen is null
// until OpenBoxes has run.
class ScreenBoxesTest : public HubTest {
protected:
    // The box count, stage and boards are set before Open, because the screen's Start runs inside
    // it. sceenName is emptied so that a later Back shows up as "Map". Open also clears the sound
    // events, so Sounds counts from zero afterwards.
    ScreenBoxes* OpenBoxes(int box, int stage = 0) {
        gm->box = box;
        gm->curStage = stage;
        gm->sceenName.clear();
        ClearBoards();
        Open("Boxes");
        // Looked up again after every load, so a test that opens the screen twice works on the
        // current scene's object. EXPECT is used below because gtest's ASSERT macros can't be used
        // in a function that returns a value.
        screen = Find<ScreenBoxes>();
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // Items on the three boards as (id, kind) pairs, sorted; cell 0's starting item left out.
    Pairs BoardItems() const {
        Pairs out;
        // The order here gives the kind: 0 helmet, 1 armor, 2 weapon. It must match the kinds in
        // _lastGivenItems, since tests compare the two lists directly.
        const Board* boards[] = {&gm->helmetArr, &gm->armorArr, &gm->weaponArr};
        for (int kind = 0; kind < 3; ++kind)
            for (size_t i = 1; i < boards[kind]->size(); ++i)
                if ((*boards[kind])[i] != -1) out.emplace_back((*boards[kind])[i], kind);
        std::sort(out.begin(), out.end());
        return out;
    }
    // Items are drawn in one order and read back board by board in another, so both sides are
    // sorted before they are compared. Duplicates stay, so the counts are checked too.
    static Pairs Sorted(Pairs p) {
        std::sort(p.begin(), p.end());
        return p;
    }
    // Items in the saved boards (cell 0's starting items left out).
    int SavedItems() {
        // Reads keys such as "helmetArr1". The default of -1 makes a cell that was never saved
        // count as empty.
        int n = 0;
        for (const char* key : {"helmetArr", "armorArr", "weaponArr"})
            for (int i = 1; i < GameManager::kBoardCells; ++i)
                n += engine.prefs().GetInt(key + std::to_string(i), -1) != -1;
        return n;
    }
    std::vector<BonusItem*> Icons() const { return engine.FindObjectsOfType<BonusItem>(); }
    // Matches any part of any line the log returns, so a message from earlier in the test counts
    // as well.
    static bool Logged(const std::string& text) {
        const auto lines = engine::Debug::LastLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    ScreenBoxes* screen = nullptr;
};

TEST_F(ScreenBoxesTest, WithoutABoxOnlyTheNoticeAndTheWayBackShow) {
    for (const char* language : {"EN", "RU"}) {
        gm->language = language;
        OpenBoxes(0);
        EXPECT_TRUE(Shown(screen->txtObj));
        EXPECT_FALSE(Shown(screen->box));
        EXPECT_FALSE(Shown(screen->btnOpen));
        EXPECT_FALSE(Shown(screen->doubleByRewardedButton));
        EXPECT_FALSE(screen->unlocker->gameObject().activeInHierarchy());
        // Comparing the whole list of active buttons also catches an extra button that the checks
        // above don't name.
        std::vector<std::string> buttons;
        for (const app::ButtonEntry& b : app::ActiveButtons(engine)) buttons.push_back(b.Label());
        EXPECT_EQ(buttons, std::vector<std::string>{"Back:ScreenBoxes.Back"});
        const bool ru = std::string(language) == "RU";
        // The label holds the game's own encoding, in which Russian letters look like accented
        // Latin ones; the check after it decodes the same text into real Cyrillic.
        EXPECT_EQ(screen->txt_info->text, ru ? "Ó âàñ íåò ÿùèêîâ" : "You haven't got boxes");
        EXPECT_EQ(engine::DecodeGameText(screen->txt_info->text),
                  ru ? "У вас нет ящиков" : "You haven't got boxes");
    }
}

TEST_F(ScreenBoxesTest, TheEmptyScreenSaysHowABoxIsEarned) {
    OpenBoxes(0);
    ASSERT_TRUE(screen->txt_earn);
    EXPECT_TRUE(screen->txt_earn->gameObject().activeInHierarchy());
    // Looks for the number alone, so the wording around it can change without breaking the test.
    EXPECT_NE(screen->txt_earn->text.find("51"), std::string::npos);
    OpenBoxes(1);
    EXPECT_FALSE(screen->txt_earn->gameObject().activeInHierarchy());
}

TEST_F(ScreenBoxesTest, TheLandedItemsGatherIntoASummaryThatNamesWhatAFullBoardLost) {
    OpenBoxes(1);
    // Must follow OpenBoxes, which empties the boards. Cell 0 is filled too, so no helmet can be
    // stored.
    gm->helmetArr.fill(3);  // no room for a helmet
    screen->Start_open();
    // Three frames past the opening: the icons are out but still on their way.
    engine.RunFor(ScreenBoxes::kOpenSeconds + 0.05);
    // Counts the active direct children of the screen's canvas, which is where the flying icons
    // hang.
    auto flying = [&] {
        size_t n = 0;
        for (size_t i = 0; i < screen->canvas->transform.childCount(); ++i)
            n += screen->canvas->transform.GetChild(i)->activeSelf();
        return n;
    };
    // Ten, although the helmets found no cell: a lost item still gets its icon.
    EXPECT_EQ(flying(), 10u);
    EXPECT_FALSE(Shown(screen->summary));
    engine.RunFor(3.0);  // every flight is over, then the summary
    EXPECT_TRUE(Shown(screen->summary));
    EXPECT_EQ(flying(), 0u);  // gathered, not left scattered
    int lost = 0;
    // Slot i stands for the i-th given item, so the two lists are walked with one index. Levels
    // are shown from 1: id 0 reads "Lvl.1".
    for (size_t i = 0; i < screen->summarySlots.size(); ++i) {
        const auto& slot = screen->summarySlots[i];
        const auto& [id, kind] = screen->_lastGivenItems[i];
        EXPECT_TRUE(slot.root->activeInHierarchy());
        EXPECT_EQ(slot.level->text, "Lvl." + std::to_string(id + 1));
        EXPECT_EQ(slot.lost->activeInHierarchy(), kind == 0) << i;  // the helmets had no room
        lost += kind == 0;
    }
    // With no helmet among the ten there would be no loss for the text below to report.
    ASSERT_GT(lost, 0);
    EXPECT_EQ(screen->txt_lost->text, "Lost, board full: " + std::to_string(lost));
}

TEST_F(ScreenBoxesTest, AWaitingBoxBobsShowsItsStageAndOffersBothWays) {
    OpenBoxes(1, 6);
    // Stages count from 0 and are shown from 1, so stage 6 reads "Lvl.7".
    EXPECT_EQ(screen->txt_level->text, "Lvl.7");
    EXPECT_TRUE(Shown(screen->btnOpen));
    EXPECT_TRUE(screen->unlocker->gameObject().activeInHierarchy());
    EXPECT_FALSE(Shown(screen->txtObj));
    EXPECT_FALSE(Shown(screen->doubleByRewardedButton));
    // Up to the top point in 0.4 s, down to the bottom point in the next 0.4 s, and so on.
    const float up = screen->pointUp->transform.position().y, down = screen->poinDown->transform.position().y;
    // 24 frames at 60 a second are 0.4 s, one leg of the movement. The third leg shows that it
    // repeats.
    engine.RunFrames(24);
    EXPECT_NEAR(screen->box->transform.position().y, up, 1e-3f);
    engine.RunFrames(24);
    EXPECT_NEAR(screen->box->transform.position().y, down, 1e-3f);
    engine.RunFrames(24);
    EXPECT_NEAR(screen->box->transform.position().y, up, 1e-3f);
}

TEST_F(ScreenBoxesTest, TheBoxOpensAfterThreeKnocksAtOnePointNineSecondsAndBackWaitsForIt) {
    OpenBoxes(1);
    screen->Start_open();
    // Called right after the opening starts: it must leave sceenName as empty as OpenBoxes made
    // it.
    screen->Back();
    EXPECT_TRUE(gm->sceenName.empty());
    const int knockFrames[] = {24, 54, 84};  // 0.4 s, then every 0.5 s
    int frame = 0;
    for (int k = 0; k < 3; ++k) {
        // Stops one frame short of the knock, so that the next single frame proves its exact time.
        // For the second knock that is 54 - 1 - 24 = 29 frames, then one more.
        engine.RunFrames(knockFrames[k] - 1 - frame);
        EXPECT_EQ(Sounds(27), k) << "before knock " << k + 1;
        engine.RunFrames(1);
        frame = knockFrames[k];
        EXPECT_EQ(Sounds(27), k + 1) << "knock " << k + 1;
        EXPECT_NEAR(screen->box->transform.localScale.y, 1.15f, 0.02f);
    }
    // The cast cuts off the fraction, so 0.5 is added to round to the nearest frame: 1.9 * 60 +
    // 0.5 = 114.5 gives 114.
    const int openFrame = static_cast<int>(ScreenBoxes::kOpenSeconds * kScreenBoxesFps + 0.5);  // 114
    engine.RunFrames(openFrame - 1 - frame);
    // The box is still owned one frame before the opening; it is used up in the opening frame, not
    // when Start_open is called.
    EXPECT_EQ(gm->box, 1);
    EXPECT_TRUE(Shown(screen->boxClose));
    screen->Back();  // still opening
    EXPECT_NE(gm->sceenName, "Map");
    engine.RunFrames(1);
    EXPECT_EQ(gm->box, 0);
    EXPECT_FALSE(Shown(screen->boxClose));
    EXPECT_TRUE(Shown(screen->boxOpen));
    EXPECT_EQ(Sounds(26), 1);
    // The three knocks and one more play of the same sound by the time the box is open.
    EXPECT_EQ(Sounds(27), 4);
    EXPECT_FALSE(screen->isBlocked());
    EXPECT_TRUE(Shown(screen->doubleByRewardedButton));
    // The default of -1 tells a saved 0 from a count that was never saved.
    EXPECT_EQ(engine.prefs().GetInt("box", -1), 0);  // saved
    screen->Back();
    EXPECT_EQ(gm->sceenName, "Map");
    // Back was called three times but sounded once: the two refused calls were silent.
    EXPECT_EQ(Sounds(25), 1);
}

TEST_F(ScreenBoxesTest, AtStageZeroTenItemsOfIdZeroGoIntoTheFirstFreeCells) {
    OpenBoxes(1, 0);
    screen->Start_open();
    engine.RunFor(2.0);
    const Pairs items = BoardItems();
    ASSERT_EQ(items.size(), 10u);
    for (const auto& [id, kind] : items) {
        EXPECT_EQ(id, 0);
        EXPECT_GE(kind, 0);
        EXPECT_LE(kind, 2);
    }
    EXPECT_EQ(Sorted(screen->_lastGivenItems), items);
    // First free cells: each board is filled from cell 1 with no gap.
    for (const Board* board : {&gm->helmetArr, &gm->armorArr, &gm->weaponArr}) {
        // An item after the first empty cell would mean a gap. On a full board the range is empty
        // and the check passes.
        const auto firstEmpty = std::find(board->begin(), board->end(), -1);
        EXPECT_TRUE(std::all_of(firstEmpty, board->end(), [](int c) { return c == -1; }));
    }
    EXPECT_EQ(SavedItems(), 10);  // the saved boards hold them too
}

TEST_F(ScreenBoxesTest, ItemsComeFromTheStagesRowAndEveryKindTurnsUp) {
    // Row 13 of the box table holds ids 4, 5 and 6.
    std::map<int, int> kinds;
    // Five boxes of ten items give fifty draws. One given kind would be missing from all of them
    // with a chance of (2/3)^50, less than two in a billion.
    for (int round = 0; round < 5; ++round) {
        OpenBoxes(1, 13);
        screen->Start_open();
        engine.RunFor(2.0);
        for (const auto& [id, kind] : screen->_lastGivenItems) {
            EXPECT_TRUE(id == 4 || id == 5 || id == 6) << id;
            ++kinds[kind];
        }
    }
    // Fifty draws of a kind with a chance of one third each: all three appear.
    EXPECT_EQ(kinds.size(), 3u);
    // operator[] adds a zero entry for a missing kind, so the size has to be checked before these
    // lines.
    EXPECT_GT(kinds[0], 0);
    EXPECT_GT(kinds[1], 0);
    EXPECT_GT(kinds[2], 0);
}

TEST_F(ScreenBoxesTest, TheIconsFlyOutOfTheBoxToPointsAboveIt) {
    OpenBoxes(1, 9);
    screen->Start_open();
    engine.RunFor(ScreenBoxes::kOpenSeconds + 0.05);
    const std::vector<BonusItem*> icons = Icons();
    ASSERT_EQ(icons.size(), 10u);
    const float boxY = hub::WorldPosition(*screen->box.get()).y;
    // The height of pointCircle above the box sets the limits below. With d = 2, an icon must end
    // within 3 of x = 0 and at a height from 0 to 2.
    const float d = std::fabs(hub::WorldPosition(*screen->pointCircle.get()).y - boxY);
    engine.RunFor(1.0);  // every flight is over
    for (const BonusItem* icon : icons) {
        const engine::Vec3 p = hub::WorldPosition(icon->gameObject());
        EXPECT_LE(std::fabs(p.x), 1.5f * d + 1e-3f);
        EXPECT_GE(p.y, -1e-3f);
        EXPECT_LE(p.y, d + 1e-3f);
        ASSERT_NE(icon->img->sprite, nullptr);
        // rfind with position 0 can match only at the start, so this tests the prefix.
        EXPECT_EQ(icon->img->sprite->name().rfind("Icons_", 0), 0u);
    }
    // Each icon shows the item it stands for.
    std::vector<std::string> shown, given;
    for (const BonusItem* icon : icons) shown.push_back(icon->img->sprite->name());
    // Indexed by kind, with picture numbers one above the id: id 4 of kind 1 is "Icons_Armor/a_5".
    const char* folders[] = {"Icons_Helmet/h_", "Icons_Armor/a_", "Icons_Guns/g_"};
    for (const auto& [id, kind] : screen->_lastGivenItems)
        given.push_back(folders[kind] + std::to_string(id + 1));
    std::sort(shown.begin(), shown.end());
    std::sort(given.begin(), given.end());
    EXPECT_EQ(shown, given);
}

TEST_F(ScreenBoxesTest, TheDoubleRewardGrantsTheSameTenOnce) {
    OpenBoxes(1, 12);
    screen->Start_open();
    engine.RunFor(2.0);
    const Pairs first = BoardItems();
    ASSERT_EQ(first.size(), 10u);
    // Calls the reward's handler directly, so this test needs no ad.
    screen->DoubleCompleted();
    Pairs twice = first;
    twice.insert(twice.end(), first.begin(), first.end());
    EXPECT_EQ(BoardItems(), Sorted(twice));
    // The emptied list is what leaves the second call below with nothing to grant.
    EXPECT_TRUE(screen->_lastGivenItems.empty());
    EXPECT_FALSE(Shown(screen->doubleByRewardedButton));
    EXPECT_EQ(Icons().size(), 20u);
    screen->DoubleCompleted();  // nothing is left to give
    EXPECT_EQ(BoardItems().size(), 20u);
}

TEST_F(ScreenBoxesTest, TheDoubleRewardComesWithItsAd) {
    OpenBoxes(1);
    screen->Start_open();
    engine.RunFor(2.0);
    ASSERT_TRUE(Shown(screen->doubleByRewardedButton));
    screen->DoubleByRewarded();
    EXPECT_TRUE(Logged("showing rewarded ad 'double_box_reward'"));
    EXPECT_EQ(BoardItems().size(), 10u);  // nothing before the reward is earned
    // One second longer than the ad, so the reward has surely been earned.
    engine.RunFor(AdSeconds() + 1);
    EXPECT_EQ(BoardItems().size(), 20u);
    EXPECT_EQ(SavedItems(), 20);
}

TEST_F(ScreenBoxesTest, TheAdOpensTheBoxThroughItsDialog) {
    OpenBoxes(1);
    engine.RunFor(1.0);  // the rewarded ad has loaded
    screen->Open_Dialog();
    EXPECT_TRUE(Shown(screen->dialog));
    EXPECT_FALSE(Shown(screen->btnOpen));
    screen->Close_Dialog();
    EXPECT_FALSE(Shown(screen->dialog));
    EXPECT_TRUE(Shown(screen->btnOpen));
    // One sound for opening the dialog and one for closing it.
    EXPECT_EQ(Sounds(25), 2);
    screen->Open_Dialog();
    screen->Show_Reward();
    EXPECT_FALSE(Shown(screen->dialog));
    EXPECT_TRUE(Logged("showing rewarded ad 'box'"));
    EXPECT_EQ(gm->box, 1);
    engine.RunFor(AdSeconds() + 0.1);  // the countdown earns the reward: the opening starts
    EXPECT_TRUE(screen->isBlocked());
    // The 0.1 s already run past the ad's end, plus the full opening time, carries the screen
    // beyond the moment the box opens.
    engine.RunFor(ScreenBoxes::kOpenSeconds);
    EXPECT_EQ(gm->box, 0);
    EXPECT_EQ(BoardItems().size(), 10u);
}

TEST_F(ScreenBoxesTest, WithoutAnAdTheDialogClosesAndTheMinigameStays) {
    OpenBoxes(1);
    // Another ad takes the loaded one: none is ready for the box.
    ASSERT_TRUE(MaxIntegration::Instance()->ShowRewardedAd("other", [] {}));
    screen->Open_Dialog();
    screen->Show_Reward();
    EXPECT_FALSE(Shown(screen->dialog));
    // Open_Dialog hid the button, and unlike Close_Dialog a Show_Reward without an ad doesn't
    // bring it back; the unlocker remains as the way in.
    EXPECT_FALSE(Shown(screen->btnOpen));
    EXPECT_TRUE(screen->unlocker->gameObject().activeInHierarchy());
    // Time runs on to show that no late reward starts the opening.
    engine.RunFor(8.0);
    EXPECT_EQ(gm->box, 1);
    EXPECT_FALSE(screen->isBlocked());
}

TEST_F(ScreenBoxesTest, OneBoxOpensOnlyOnceWhicheverWayItIsOpened) {
    OpenBoxes(1);
    screen->Start_open();
    engine.RunFrames(10);
    screen->Start_open();  // say, the ad's reward arriving while the box opens
    EXPECT_FALSE(Shown(screen->btnOpen));
    EXPECT_FALSE(screen->unlocker->gameObject().activeInHierarchy());
    engine.RunFor(2.0);
    // Tries the ad's completion handler after the box is used up: there must be no second set of
    // items and no second opening sound.
    screen->CompletedAd();  // and once more after it opened
    engine.RunFor(2.0);
    EXPECT_EQ(BoardItems().size(), 10u);
    EXPECT_EQ(Sounds(26), 1);
}

TEST(SaveNewItem, FillsTheFirstEmptyCellOrLosesTheItem) {
    Board board;
    board.fill(3);
    board[7] = -1;
    board[20] = -1;
    ScreenBoxes::SaveNewItem(9, board);
    EXPECT_EQ(board[7], 9);
    EXPECT_EQ(board[20], -1);
    ScreenBoxes::SaveNewItem(8, board);
    EXPECT_EQ(board[20], 8);
    // A copy of the whole board, so that a write to any cell would be noticed.
    const Board full = board;
    ScreenBoxes::SaveNewItem(5, board);  // no free cell: lost
    EXPECT_EQ(board, full);
    board.fill(-1);
    ScreenBoxes::SaveNewItem(4, board);  // cell 0 is a cell like any other
    EXPECT_EQ(board[0], 4);
    EXPECT_EQ(board[1], -1);
}

TEST_F(ScreenBoxesTest, AFullBoardLosesItsItemsAndTheOthersStillGetTheirs) {
    OpenBoxes(1);
    // Stage 0 gives items of id 0, so a helmet written over a taken cell would differ from the 2
    // placed here.
    gm->helmetArr.fill(2);  // no room for helmets
    screen->Start_open();
    engine.RunFor(2.0);
    int helmets = 0;
    for (const auto& [id, kind] : screen->_lastGivenItems) helmets += kind == 0;
    EXPECT_TRUE(std::all_of(gm->helmetArr.begin(), gm->helmetArr.end(), [](int c) { return c == 2; }));
    int stored = 0;
    for (const Board* b : {&gm->armorArr, &gm->weaponArr})
        stored += static_cast<int>(std::count_if(b->begin() + 1, b->end(), [](int c) { return c != -1; }));
    // Lost helmets are not moved to another board: with 3 helmets among the ten, the other two
    // boards hold 7.
    EXPECT_EQ(stored, 10 - helmets);
}

TEST_F(ScreenBoxesTest, ErrorAdShowsTheInfoPopUp) {
    OpenBoxes(1);
    screen->ErrorAd();
    ASSERT_NE(gm->screenInfo.get(), nullptr);
    EXPECT_TRUE(gm->screenInfo->gameObject().activeInHierarchy());
}

// Runs on a bare engine without the loader, so the loot sprites have to be registered before Init
// can find them.
TEST(BonusItem, ShowsTheItemOfItsKindOrKeepsItsPicture) {
    engine::Debug::SetEcho(false);
    engine::Engine engine;
    content::RegisterLootSprites(engine);
    engine::GameObject* canvas = engine::UI::CreateCanvas(engine, "Canvas");
    engine::Image* img = engine::UI::CreateImage(canvas, "Icon", engine::Color::White());
    auto* item = img->gameObject().AddComponent<BonusItem>();
    item->img = img;
    struct Case {
        int id, type;
        const char* sprite;
    };
    // The order matters, as one image is used throughout. Kinds 3 and -1 are outside 0 to 2 and
    // must leave the picture of the third case, g_20, in place.
    const Case cases[] = {{0, 0, "Icons_Helmet/h_1"},
                          {6, 1, "Icons_Armor/a_7"},
                          {19, 2, "Icons_Guns/g_20"},
                          {4, 3, "Icons_Guns/g_20"},
                          {4, -1, "Icons_Guns/g_20"}};
    for (const Case& c : cases) {
        item->Init(c.id, c.type);
        ASSERT_NE(img->sprite, nullptr);
        EXPECT_EQ(img->sprite->name(), c.sprite) << c.id << "/" << c.type;
    }
}

}  // namespace
