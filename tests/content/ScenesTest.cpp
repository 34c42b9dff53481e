// Every scene of the game: the buttons a player (and a script) finds there, inside the safe area.
#include <gtest/gtest.h>

#include "app/Buttons.hpp"
#include "content/Content.hpp"
#include "core/GameManager.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/PrefsStore.hpp"
#include "engine/UI.hpp"

namespace {

TEST(Scenes, EachSceneOffersItsButtonsInsideTheSafeArea) {
    engine::Debug::SetEcho(false);
    engine::Engine engine;
    // A phone in landscape with a deep notch on the left and rounded corners on the right.
    engine.platform().screenWidth = 2400;
    engine.platform().screenHeight = 1080;
    const engine::Rect safe{300, 0, 1800, 1040};  // pixels, origin bottom-left
    engine.platform().safeArea = safe;
    content::RegisterContent(engine);
    EXPECT_EQ(content::StartScene(), "Loader");
    engine.LoadSceneNow("Loader");
    engine.RunFrames(2);  // the first frame shows the consent pop-up, the next starts its buttons

    const std::vector<std::pair<std::string, std::vector<std::string>>> scenes = {
        {"Loader", {"Accept:ScreenLoader.StartLoading", "PrivacyPolicy:GDPR.OnPrivacyPolicyClick"}},
        {"Intro", {"Skip:ScreenIntro.Skip"}},
        {"Map",
         {"Craft:ScreenMap.Craft", "Upgrade:ScreenMap.Upgrade", "Boxes:ScreenMap.Boxes",
          "Attack:ScreenMap.Attack", "Settings:ScreenSettings.Init", "Credits:ScreenCredits.Init"}},
        {"Battle",
         {"Punch:ActionBtnBase.Action", "SpeedAttack:ActionBtnBase.Action", "Pause:LevelManager.Pause"}},
        {"LastBattle",
         {"Punch:ActionBtnBase.Action", "SpeedAttack:ActionBtnBase.Action", "Pause:LastBattle.Pause"}},
        // The way back shows only once the egg has hatched.
        {"Final", {}},
        {"Craft",
         {"Helmet:ScreenCraft.Open_Helmet", "Armor:ScreenCraft.Open_Armor", "Weapon:ScreenCraft.Open_Weapon",
          "Sort:ScreenCraft.Sort", "Quit:ScreenCraft.Quit"}},
        // A new game: only the punch and the speed attack are open.
        {"Upgrade", {"Back:ScreenUpgrade.Back", "Upgrade_0:UpgradeField.Buy", "Upgrade_1:UpgradeField.Buy"}},
        {"Boxes", {"Back:ScreenBoxes.Back"}},
    };
    for (const auto& [scene, expected] : scenes) {
        if (scene != "Loader") {
            engine.LoadSceneNow(scene);
            engine.RunFrames(1);
        }
        ASSERT_EQ(engine.ActiveScene(), scene);
        std::vector<std::string> labels;
        for (const app::ButtonEntry& b : app::ActiveButtons(engine)) {
            labels.push_back(b.Label());
            // Screen rects have their origin top-left; the safe area's is bottom-left.
            const engine::Rect r = b.button->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
            const float top = 1080 - (safe.y + safe.h);
            EXPECT_GE(r.x, safe.x) << scene << " " << b.Label();
            EXPECT_LE(r.x + r.w, safe.x + safe.w) << scene << " " << b.Label();
            EXPECT_GE(r.y, top) << scene << " " << b.Label();
            EXPECT_LE(r.y + r.h, 1080 - safe.y) << scene << " " << b.Label();
        }
        EXPECT_EQ(labels, expected) << scene;
    }
}

}  // namespace
