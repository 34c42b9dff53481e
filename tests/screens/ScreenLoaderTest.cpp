// The loader: consent once, six visible steps 0.1 s apart, then the intro for a new game or the map.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "content/Content.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/PrefsStore.hpp"
#include "engine/UI.hpp"
#include "screens/ScreenLoader.hpp"
#include "services/MaxIntegration.hpp"
#include "services/NotificationStore.hpp"
#include "services/PushNotifications.hpp"

namespace {

namespace fs = std::filesystem;

// Runs the real Loader scene without a display, from first launch to the intro or the map, and
// checks what reaches the save file on the way. GameRun builds an engine over a save file, and the
// fixture gives each test a directory of its own for that file. Time moves only through RunFrames
// and RunFor, so the steps can be checked to the frame. Consent and progress live in the save,
// which is how a second GameRun over the same path acts as a later launch.
constexpr int kStepFrames = 6;  // 0.1 s at 60 fps

// A headless run of the game over a save file of its own.
struct GameRun {
    // The order matters: the platform and the save must be in place before the Loader scene is
    // loaded, since its objects start working from them. No frame has run when the constructor
    // returns, so a test can still adjust the engine first.
    explicit GameRun(const fs::path& save, engine::PlatformKind platform = engine::PlatformKind::Desktop) {
        engine.platform().platform = platform;
        engine.SetPrefs(std::make_unique<engine::PrefsStore>(save.string()));
        content::RegisterContent(engine);
        engine.LoadSceneNow("Loader");
        loader = engine.FindObjectOfType<ScreenLoader>();
    }
    engine::GameObject* PopUp() const { return loader ? loader->gdprPopUp.get() : nullptr; }
    bool PopUpShown() const { return PopUp() && PopUp()->activeInHierarchy(); }
    float Slider() const { return loader->slider->value(); }
    // Clicks the real button in the pop-up, so the wiring of the scene is tested along with the
    // handler. The pop-up must exist, and a failed assertion leaves only this helper.
    void Accept() {
        engine::GameObject* accept = PopUp()->transform.Find("SafeArea/Panel/Accept");
        ASSERT_NE(accept, nullptr);
        accept->GetComponent<engine::Button>()->Click();
    }

    engine::Engine engine;
    // Not owned: it points into the scene loaded by the constructor. After another scene load the
    // loader has to be looked up again.
    ScreenLoader* loader = nullptr;
};

class ScreenLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        // The test's name is part of the path, so tests running side by side do not share a save.
        // Removing the directory first drops whatever an aborted run left behind.
        dir = fs::temp_directory_path() /
              ("voltrex-loader-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Save() const { return dir / "prefs.db"; }

    fs::path dir;
};

TEST_F(ScreenLoaderTest, FirstLaunchWaitsForConsentThenStepsToTheIntro) {
    GameRun run(Save());
    ASSERT_NE(run.loader, nullptr);
    GameManager* gm = GameManager::instance;
    ASSERT_NE(gm, nullptr);
    gm->curStage = 7;  // Init_vars would put it back to 0

    run.engine.RunFrames(1);
    EXPECT_TRUE(run.PopUpShown());
    run.engine.RunFor(3.0);  // no step runs while the pop-up waits
    EXPECT_TRUE(run.PopUpShown());
    EXPECT_EQ(gm->curStage, 7);
    EXPECT_TRUE(gm->weapon_damages_arr.empty());
    EXPECT_EQ(run.engine.ActiveScene(), "Loader");
    // Nothing may be written to disk before consent.
    EXPECT_TRUE(engine::PrefsStore::ReadFile(Save().string()).empty());

    run.Accept();
    EXPECT_FALSE(run.PopUpShown());
    EXPECT_EQ(engine::PrefsStore::ReadFile(Save().string()).at("gdpr_accept_qx").i, 1);  // flushed at once
    EXPECT_EQ(run.Slider(), 0.0f);

    // Each step: the slider moves after exactly 0.1 s of game time.
    const float values[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    // Five frames must leave the slider where it was and the sixth must move it. For step 2 that
    // is 0.2 (values[0]) before and 0.4 (values[1]) after; step 1 has no earlier entry, so it is
    // compared with 0.
    for (int step = 1; step <= 5; ++step) {
        run.engine.RunFrames(kStepFrames - 1);
        EXPECT_FLOAT_EQ(run.Slider(), step == 1 ? 0.0f : values[step - 2]) << "before step " << step;
        run.engine.RunFrames(1);
        EXPECT_FLOAT_EQ(run.Slider(), values[step - 1]) << "step " << step;
        // The 7 planted before consent is overwritten only now, which shows that the variables are
        // set up in the first step and not on entering the scene.
        if (step == 1) {
            EXPECT_EQ(gm->curStage, 0);  // Init_vars
            EXPECT_FALSE(gm->weapon_damages_arr.empty());
        }
        if (step == 2) {
            const auto saved = engine::PrefsStore::ReadFile(Save().string());
            EXPECT_EQ(saved.at("saveLabel").s, "Dina_6");  // the new game's save
        }
        if (step == 3) {
            EXPECT_EQ(gm->SM.get(), SoundManager::instance);
        }
    }
    // The sixth step does not move the slider, so the scene name is watched instead: still empty
    // after 35 frames of loading, set on the 36th.
    run.engine.RunFrames(kStepFrames - 1);
    EXPECT_TRUE(gm->sceenName.empty());
    run.engine.RunFrames(1);  // step 6: the transition begins
    EXPECT_EQ(gm->sceenName, "Intro");
    EXPECT_TRUE(gm->isMusicChenged);
    run.engine.RunFor(0.2);
    EXPECT_EQ(run.engine.ActiveScene(), "Intro");
}

TEST_F(ScreenLoaderTest, LaterLaunchSkipsConsentAndGoesToTheMap) {
    {
        // The inner block destroys the first engine before the second opens the same save file.
        GameRun first(Save());
        first.engine.RunFrames(1);
        first.Accept();
        first.engine.RunFor(1.0);
        ASSERT_EQ(first.engine.ActiveScene(), "Intro");
        // Progress beyond stage 0 is what sends the next launch to the map instead of the intro.
        GameManager::instance->curStage = 3;
        GameManager::instance->SaveData();
    }
    GameRun later(Save());
    later.engine.RunFrames(1);
    EXPECT_FALSE(later.PopUpShown());
    EXPECT_EQ(later.Slider(), 0.0f);  // loading has begun
    later.engine.RunFor(1.0);
    EXPECT_EQ(later.engine.ActiveScene(), "Map");
    EXPECT_EQ(GameManager::instance->curStage, 3);
}

TEST_F(ScreenLoaderTest, TheWebPlayerNeverAsks) {
    GameRun run(Save(), engine::PlatformKind::Web);
    run.engine.RunFrames(1);
    EXPECT_FALSE(run.PopUpShown());
    // The consent flag is stored although no button was pressed.
    EXPECT_EQ(run.engine.prefs().GetInt("gdpr_accept_qx"), 1);
    run.engine.RunFor(1.0);
    EXPECT_EQ(run.engine.ActiveScene(), "Intro");
}

TEST_F(ScreenLoaderTest, StartingClearsTheRemindersOfTheLastRun) {
    GameRun run(Save());
    run.engine.platform().dataDir = dir.string();
    NotificationStore& store = run.engine.Sys<NotificationStore>();
    store.Send({1, "main_channel", "Voltrex", "old", 1, "", ""});
    store.Send({2, "main_channel", "Voltrex", "old", 2, "", ""});
    run.engine.RunFrames(1);
    EXPECT_EQ(store.Pending().size(), 2u);  // still waiting for consent
    run.Accept();
    // No frame has run since the click, so the reminders are cleared by accepting itself and not
    // by a later loading step.
    EXPECT_TRUE(store.Pending().empty());
    EXPECT_TRUE(PushNotifications::Instance()->_setUpCalled);
    // They come back with the map.
    GameManager::instance->curStage = 0;
    run.engine.RunFor(1.0);
    ASSERT_EQ(run.engine.ActiveScene(), "Intro");
    run.engine.CallOperation("ScreenIntro.Skip");
    run.engine.RunFor(0.5);
    ASSERT_EQ(run.engine.ActiveScene(), "Map");
    EXPECT_EQ(store.Pending().size(), 2u);
}

TEST_F(ScreenLoaderTest, EnteringTheLoaderAgainKeepsTheSingleInstances) {
    GameRun run(Save());
    run.engine.RunFrames(1);
    run.Accept();
    run.engine.RunFor(1.0);
    ASSERT_EQ(run.engine.ActiveScene(), "Intro");
    // Taken before the scene is loaded again, so that a replaced instance shows up as a different
    // address.
    GameManager* gm = GameManager::instance;
    SoundManager* sm = SoundManager::instance;
    MaxIntegration* ads = MaxIntegration::Instance();
    PushNotifications* push = PushNotifications::Instance();

    run.engine.LoadSceneNow("Loader");  // as the progress reset does
    run.engine.RunFrames(1);
    EXPECT_EQ(GameManager::instance, gm);
    EXPECT_EQ(SoundManager::instance, sm);
    EXPECT_EQ(MaxIntegration::Instance(), ads);
    EXPECT_EQ(PushNotifications::Instance(), push);
    // Equal pointers would not reveal an extra object that never became the instance, so the
    // objects are counted as well.
    EXPECT_EQ(run.engine.FindObjectsOfType<GameManager>(true).size(), 1u);
    EXPECT_EQ(run.engine.FindObjectsOfType<SoundManager>(true).size(), 1u);
    EXPECT_EQ(run.engine.FindObjectsOfType<MaxIntegration>(true).size(), 1u);
    ScreenLoader* loader = run.engine.FindObjectOfType<ScreenLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_FALSE(loader->gdprPopUp->activeSelf());  // consent is remembered
    run.engine.RunFor(1.0);
    EXPECT_EQ(run.engine.ActiveScene(), "Intro");
}

TEST_F(ScreenLoaderTest, TheConsentTextsFollowTheLanguage) {
    struct Case {
        const char* device;
        const char* accept;
    };
    const Case cases[] = {{"English", "Accept"}, {"Russian", "Принять"}, {"Belarusian", "Принять"}};
    for (const Case& c : cases) {
        // Without this the consent stored by an earlier run could suppress the pop-up. The
        // previous GameRun has already been destroyed at the end of its loop pass.
        fs::remove(Save());
        GameRun run(Save());
        // Set after the scene is loaded but before its first frame, which is when the texts are
        // chosen. Belarusian is expected to give the Russian text.
        run.engine.platform().language = c.device;
        run.engine.RunFrames(1);
        EXPECT_EQ(run.loader->txtAccept->text, c.accept) << c.device;
        EXPECT_FALSE(run.loader->txtBody->text.empty());
    }
}

}  // namespace
