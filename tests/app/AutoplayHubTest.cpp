// The built-in player between battles: a waiting box is opened through the minigame, the affordable
// upgrades are bought cheapest first, and only then the next battle starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/Autoplay.hpp"
#include "content/Content.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/PrefsStore.hpp"
#include "support/TestSupport.hpp"

namespace {

class AutoplayHubTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        engine.prefs().SetInt("gdpr_accept_qx", 1);
        content::RegisterContent(engine);
        engine.sceneLoaded.push_back([this](const std::string& name) { scenes.push_back(name); });
        engine.LoadSceneNow("Loader");
        engine.RunFor(1.0);
        gm = GameManager::instance;
        ASSERT_NE(gm, nullptr);
        ASSERT_EQ(engine.ActiveScene(), "Intro");
    }

    // The player's loop: a look at the screen, then a frame; until `scene` is reached.
    bool PlayUntil(const std::string& scene, double maxSeconds = 60) {
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 60); ++frame) {
            autoplay.Step();
            engine.Frame(1.0 / 60);
            if (engine.ActiveScene() == scene) return true;
        }
        return false;
    }
    int Items() const {
        int n = 0;
        for (const auto* board : {&gm->helmetArr, &gm->armorArr, &gm->weaponArr})
            n += static_cast<int>(std::count_if(board->begin(), board->end(), [](int c) { return c != -1; }));
        return n;
    }
    int Sounds(int number) {
        const SoundManager* sound = SoundManager::instance;
        return sound ? test_support::PlaysOf(engine, *sound, number) : 0;
    }
    bool Visited(const std::string& scene) const {
        return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
    }

    engine::Engine engine;
    app::Autoplay autoplay{engine};
    GameManager* gm = nullptr;
    std::vector<std::string> scenes;
};

TEST_F(AutoplayHubTest, OpensTheBoxThenBuysCheapestFirstThenAttacks) {
    gm->box = 1;
    gm->scrap = 400;
    const int before = Items();
    // The box's ten items reach the boards, and ten more for the double-reward ad watched to its
    // end; the player then merges them before buying.
    ASSERT_TRUE(PlayUntil("Craft"));
    EXPECT_EQ(gm->box, 0);
    EXPECT_EQ(Items(), before + 20);
    ASSERT_TRUE(PlayUntil("Battle"));
    EXPECT_FALSE(engine::Debug::LastLines().empty());
    // The box itself opened through the minigame: the one rewarded ad is the double reward.
    int rewarded = 0;
    for (const std::string& line : engine::Debug::LastLines()) {
        if (line.find("showing rewarded ad") == std::string::npos) continue;
        ++rewarded;
        EXPECT_NE(line.find("'double_box_reward'"), std::string::npos) << line;
    }
    EXPECT_EQ(rewarded, 1);
    // 50 + 50 for both first levels, then 250 for the punch's second (at equal prices the first
    // field made wins): 50 scrap left, nothing affordable.
    EXPECT_EQ(gm->spell_levels_arr[0], 2);
    EXPECT_EQ(gm->spell_levels_arr[1], 1);
    EXPECT_EQ(gm->scrap, 50);
    const std::vector<std::string> order = {"Map", "Boxes",   "Map", "Craft",
                                            "Map", "Upgrade", "Map", "Battle"};
    EXPECT_TRUE(std::search(scenes.begin(), scenes.end(), order.begin(), order.end()) != scenes.end());
}

TEST_F(AutoplayHubTest, StopsTheArrowsInsideTheirWindowsOnTheHardestStages) {
    for (int stage : {9, 17, 20}) {
        gm->curStage = stage;
        gm->box = 1;
        gm->language = "EN";
        engine.LoadSceneNow("Boxes");
        engine.Sys<engine::AudioSystem>().ClearEvents();
        const int before = Items();
        ASSERT_TRUE(PlayUntil("Map", 30)) << "stage " << stage;
        EXPECT_EQ(gm->box, 0) << "stage " << stage;
        // Ten from the box, ten more when the double-reward ad had loaded again in time.
        EXPECT_TRUE(Items() == before + 10 || Items() == before + 20) << "stage " << stage;
        EXPECT_GE(Sounds(48), 3) << "stage " << stage;
        // A careful player misses now and then, but not over and over.
        EXPECT_LE(Sounds(49), 3) << "stage " << stage;
    }
}

TEST_F(AutoplayHubTest, AMarkThatStaysLitDoesNotHoldThePlayerOnTheMap) {
    // Everything at the top level with plenty of scrap: the upgrade mark is lit, nothing can be bought.
    gm->spell_levels_arr.fill(19);
    gm->scrap = 50000;
    ASSERT_TRUE(PlayUntil("Battle"));
    EXPECT_TRUE(Visited("Upgrade"));
    EXPECT_EQ(gm->scrap, 50000);
}

TEST_F(AutoplayHubTest, WithNothingToSpendItGoesStraightIntoTheBattle) {
    ASSERT_TRUE(PlayUntil("Battle"));
    EXPECT_FALSE(Visited("Boxes"));
    EXPECT_FALSE(Visited("Upgrade"));
}

}  // namespace
