// The battle HUD from 4:3 to 21:9: nothing overlaps what it must not, nothing leaves the screen, and
// a resized screen is laid out again in the next frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BattleScreen.hpp"
#include "battle/LevelManager.hpp"
#include "battle/ProgressBar.hpp"
#include "battle/ScreenPause.hpp"
#include "core/GameManager.hpp"
#include "engine/Engine.hpp"
#include "engine/UI.hpp"
#include "support/TestSupport.hpp"

using engine::GameObject;
using engine::Rect;
using test_support::Overlap;

namespace {

// One row per window size in pixels; the name only labels failure messages, so 16:9 may repeat.
struct BattleHudLayoutScreen {
    int w, h;
    const char* name;
};
// The width-to-height ratio runs from 1024/768 = 1.33 to 2560/1080 = 2.37, with 16:9 at three
// sizes so that scale is tested apart from shape.
const BattleHudLayoutScreen kBattleHudLayoutScreens[] = {{1024, 768, "4:3"},   {1280, 800, "16:10"},
                                                         {1280, 720, "16:9"},  {1920, 1080, "16:9"},
                                                         {2560, 1440, "16:9"}, {2560, 1080, "21:9"}};

class BattleHudLayout : public battle_screen::BattleScreen {
protected:
    // The base SetUp creates the GameManager, so the weapon id can only be set after it, and it is
    // set before any test loads a battle.
    void SetUp() override {
        BattleScreen::SetUp();
        GameManager::instance->weapon_id = 12;  // both spell slots: all four action buttons
    }

    // Reads the platform's current size, so after a resize it judges against the new one. Half a
    // pixel of slack covers rounding at the right and bottom: on a 1280 wide screen an edge at
    // 1280.5 passes and one at 1281 fails.
    void ExpectOnScreen(const Rect& r, const std::string& what) {
        const auto& p = engine.platform();
        EXPECT_GE(r.x, 0) << what;
        EXPECT_GE(r.y, 0) << what;
        EXPECT_LE(r.x + r.w, p.screenWidth + 0.5f) << what;
        EXPECT_LE(r.y + r.h, p.screenHeight + 0.5f) << what;
    }

    // The rows across the top, the action buttons and their key badges.
    void ExpectHudLaidOut(const std::string& screen) {
        SCOPED_TRACE(screen);
        LevelManager* lm = GameManager::instance->LM.get();
        // A failed ASSERT leaves only this helper; the calling test carries on with its next
        // screen.
        ASSERT_NE(lm, nullptr);
        // A name that isn't found fails inside RectOf and yields an empty Rect, so the remaining
        // checks still run.
        const Rect hp = RectOf("HpBar"), pause = RectOf("Pause");
        GameObject* progress = &lm->progress->gameObject();
        const Rect bar = RectOf(progress);
        const Rect title = RectOf(progress->transform.Find("TitleBack"));
        for (const Rect& r : {hp, pause, bar, title}) ExpectOnScreen(r, "top row");
        EXPECT_FALSE(Overlap(bar, hp)) << "the progress bar covers the HP frame";
        EXPECT_FALSE(Overlap(title, hp)) << "the stage title covers the HP bar";
        EXPECT_FALSE(Overlap(bar, pause)) << "the progress bar covers the pause button";

        // The frame after activation lets the bar be laid out before it is measured; it is hidden
        // again below.
        lm->bossHp->SetActive(true);  // as when the boss comes
        engine.RunFrames(1);
        const Rect boss = RectOf(lm->bossHp.get());
        EXPECT_FALSE(Overlap(boss, RectOf("HpBar")));
        EXPECT_FALSE(Overlap(boss, RectOf("Pause")));
        ExpectOnScreen(boss, "boss bar");
        lm->bossHp->SetActive(false);

        std::vector<Rect> buttons;
        for (const char* name : {"Punch", "SpeedAttack", "Spell_1", "Spell_2"}) {
            GameObject* button = Named(name);
            ASSERT_NE(button, nullptr) << name;
            // Looked up under its own button, because all four buttons have children with these
            // same names.
            const Rect icon = RectOf(button->transform.Find("IconOn"));
            const Rect badge = RectOf(button->transform.Find("Key"));
            ExpectOnScreen(RectOf(button), name);
            ExpectOnScreen(badge, std::string(name) + " key");
            buttons.push_back(icon);
            // Round icon and round badge: their centres lie further apart than their radii.
            const float dx = (icon.x + icon.w / 2) - (badge.x + badge.w / 2);
            const float dy = (icon.y + icon.h / 2) - (badge.y + badge.h / 2);
            // Bounding boxes of two circles can overlap at a corner while the circles stay apart,
            // so distance is compared instead: a 100 wide icon and a 40 wide badge need centres
            // more than 70 apart.
            EXPECT_GT(std::sqrt(dx * dx + dy * dy), icon.w / 2 + badge.w / 2)
                << name << ": the key badge overlaps";
        }
        // Compares neighbours in the order listed above, not every pair.
        for (size_t i = 1; i < buttons.size(); ++i) EXPECT_FALSE(Overlap(buttons[i - 1], buttons[i]));
    }
};

TEST_F(BattleHudLayout, NothingOverlapsFromFourByThreeToTwentyOneByNine) {
    for (const BattleHudLayoutScreen& s : kBattleHudLayoutScreens) {
        LoadBattle(s.w, s.h);
        ExpectHudLaidOut(std::to_string(s.w) + "x" + std::to_string(s.h) + " " + s.name);
    }
}

TEST_F(BattleHudLayout, APausedBattleShowsItsWholeMenuOnEveryScreen) {
    for (const BattleHudLayoutScreen& s : kBattleHudLayoutScreens) {
        SCOPED_TRACE(s.name);
        LoadBattle(s.w, s.h);
        GameManager::instance->LM->Pause();
        // The menu is measured one frame after Pause.
        engine.RunFrames(1);
        for (const char* name : {"Title", "Continue", "Quit", "Stats", "Reset"})
            ExpectOnScreen(RectOf(name), name);
        EXPECT_FALSE(Overlap(RectOf("Continue"), RectOf("Stats")));
        EXPECT_FALSE(Overlap(RectOf("Quit"), RectOf("Stats")));
    }
}

TEST_F(BattleHudLayout, TheLastBattlesKillCounterSitsBelowTheTopRow) {
    for (const BattleHudLayoutScreen& s : kBattleHudLayoutScreens) {
        SCOPED_TRACE(s.name);
        LoadBattle(s.w, s.h, "LastBattle");
        const Rect kills = RectOf("KillsBack");
        ExpectOnScreen(kills, "kill counter");
        for (const char* other : {"HpBar", "Progress", "Pause"})
            EXPECT_FALSE(Overlap(kills, RectOf(other))) << other;
    }
}

TEST_F(BattleHudLayout, AResizedScreenIsLaidOutAgainAtOnce) {
    LoadBattle(2560, 1080);
    // Changes only the platform's size and safe area; the scene isn't reloaded.
    Size(1024, 768);
    // Exactly one frame runs before the top row is measured, so a layout that needs longer to
    // follow the resize fails.
    engine.RunFrames(1);
    ExpectHudLaidOut("2560x1080 resized to 1024x768");
}

}  // namespace
