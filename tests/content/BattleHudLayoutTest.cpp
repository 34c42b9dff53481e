// The battle HUD from 4:3 to 21:9: nothing overlaps what it must not, nothing leaves the screen, and
// a resized screen is laid out again in the next frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/LevelManager.hpp"
#include "battle/ProgressBar.hpp"
#include "battle/ScreenPause.hpp"
#include "content/Content.hpp"
#include "core/GameManager.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/UI.hpp"

using engine::GameObject;
using engine::Rect;

namespace {

struct BattleHudLayoutScreen {
    int w, h;
    const char* name;
};
const BattleHudLayoutScreen kBattleHudLayoutScreens[] = {{1024, 768, "4:3"},   {1280, 800, "16:10"},
                                                         {1280, 720, "16:9"},  {1920, 1080, "16:9"},
                                                         {2560, 1440, "16:9"}, {2560, 1080, "21:9"}};

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class BattleHudLayout : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        content::RegisterContent(engine);
        GameObject* state = engine.CreateObject("GameManager");
        state->AddComponent<GameManager>()->Init_vars();
        GameManager::instance->weapon_id = 12;  // both spell slots: all four action buttons
    }

    void Size(int w, int h) {
        engine::PlatformInfo& p = engine.platform();
        p.screenWidth = w;
        p.screenHeight = h;
        p.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    }

    GameObject* Named(const std::string& name) {
        engine::PointerView view(engine.Sys<engine::UISystem>());
        const auto found = view.Named(name);
        return found.empty() ? nullptr : found.front();
    }
    Rect RectOf(const std::string& name) {
        GameObject* go = Named(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? go->GetComponent<engine::RectTransform>()->ScreenRect() : Rect{};
    }
    Rect RectOf(GameObject* go) { return go->GetComponent<engine::RectTransform>()->ScreenRect(); }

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
        ASSERT_NE(lm, nullptr);
        const Rect hp = RectOf("HpBar"), pause = RectOf("Pause");
        GameObject* progress = &lm->progress->gameObject();
        const Rect bar = RectOf(progress);
        const Rect title = RectOf(progress->transform.Find("TitleBack"));
        for (const Rect& r : {hp, pause, bar, title}) ExpectOnScreen(r, "top row");
        EXPECT_FALSE(Overlap(bar, hp)) << "the progress bar covers the HP frame";
        EXPECT_FALSE(Overlap(title, hp)) << "the stage title covers the HP bar";
        EXPECT_FALSE(Overlap(bar, pause)) << "the progress bar covers the pause button";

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
            const Rect icon = RectOf(button->transform.Find("IconOn"));
            const Rect badge = RectOf(button->transform.Find("Key"));
            ExpectOnScreen(RectOf(button), name);
            ExpectOnScreen(badge, std::string(name) + " key");
            buttons.push_back(icon);
            // Round icon and round badge: their centres lie further apart than their radii.
            const float dx = (icon.x + icon.w / 2) - (badge.x + badge.w / 2);
            const float dy = (icon.y + icon.h / 2) - (badge.y + badge.h / 2);
            EXPECT_GT(std::sqrt(dx * dx + dy * dy), icon.w / 2 + badge.w / 2)
                << name << ": the key badge overlaps";
        }
        for (size_t i = 1; i < buttons.size(); ++i) EXPECT_FALSE(Overlap(buttons[i - 1], buttons[i]));
    }

    engine::Engine engine;
};

TEST_F(BattleHudLayout, NothingOverlapsFromFourByThreeToTwentyOneByNine) {
    for (const BattleHudLayoutScreen& s : kBattleHudLayoutScreens) {
        Size(s.w, s.h);
        engine.LoadSceneNow("Battle");
        engine.RunFrames(2);
        ExpectHudLaidOut(std::to_string(s.w) + "x" + std::to_string(s.h) + " " + s.name);
    }
}

TEST_F(BattleHudLayout, APausedBattleShowsItsWholeMenuOnEveryScreen) {
    for (const BattleHudLayoutScreen& s : kBattleHudLayoutScreens) {
        SCOPED_TRACE(s.name);
        Size(s.w, s.h);
        engine.LoadSceneNow("Battle");
        engine.RunFrames(2);
        GameManager::instance->LM->Pause();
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
        Size(s.w, s.h);
        engine.LoadSceneNow("LastBattle");
        engine.RunFrames(2);
        const Rect kills = RectOf("KillsBack");
        ExpectOnScreen(kills, "kill counter");
        for (const char* other : {"HpBar", "Progress", "Pause"})
            EXPECT_FALSE(Overlap(kills, RectOf(other))) << other;
    }
}

TEST_F(BattleHudLayout, AResizedScreenIsLaidOutAgainAtOnce) {
    Size(2560, 1080);
    engine.LoadSceneNow("Battle");
    engine.RunFrames(2);
    Size(1024, 768);
    engine.RunFrames(1);
    ExpectHudLaidOut("2560x1080 resized to 1024x768");
}

}  // namespace
