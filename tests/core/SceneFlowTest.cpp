/*
 * Drives GameManager's scene changes frame by frame: the black image fades in, the scene is loaded
 * under full black, then the image fades out. TransitionToScene starts the whole sequence, while
 * LoadScene does just the loading step from oldName and sceenName, and that step also decides
 * about the interstitial, the music and the save. Results are read from the engine: active scene,
 * log lines, audio events and stored keys. Times rest on 60 frames per second, so the frame counts
 * in the tests must change together with any duration.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/GameManagerPrefab.hpp"
#include "core/GameManager.hpp"
#include "core/ScreenInfo.hpp"
#include "core/SoundManager.hpp"
#include "engine/Audio.hpp"
#include "engine/Log.hpp"
#include "engine/PrefsStore.hpp"
#include "engine/Tween.hpp"
#include "engine/UI.hpp"
#include "services/DesktopAdService.hpp"
#include "services/MaxIntegration.hpp"

using namespace engine;

namespace {

// Starts in the Craft scene with a GameManager made from the prefab, which brings the black image
// and the pop-up the tests use. The tests keep using gm across scene loads, so its object has to
// outlive them.
class SceneFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        // Placeholder scenes holding a single root object; the name is copied into the builder
        // because that runs later, at each load.
        for (const char* name : {"Loader", "Intro", "Map", "Battle", "LastBattle", "Craft"})
            engine.RegisterScene(name, [name](Engine& e) { e.CreateObject(std::string(name) + "Root"); });
        engine.LoadSceneNow("Craft");
        gm = engine.Instantiate(content::GameManagerPrefab())->GetComponent<GameManager>();
        gm->Init_vars();
    }

    // A sound object with a music channel, the effect channels and clips 0..3 ("clip0".."clip3").
    SoundManager* AddSound() {
        GameObject* go = engine.CreateObject("SoundManager");
        auto* sm = go->AddComponent<SoundManager>();
        // Channels are children of the sound object. The object's name matters: the music test
        // looks for the source "Music" in the audio events.
        auto channel = [&](const char* name) {
            return engine.CreateObject(name, go)->AddComponent<AudioSource>();
        };
        sm->musicSource = channel("Music");
        sm->musicSource->loop = true;
        sm->channel_1 = channel("Channel_1");
        sm->channel_2 = channel("Channel_2");
        sm->channel_3 = channel("Channel_3");
        sm->channel_4 = channel("Channel_4");
        sm->super_channel = channel("Super");
        // Four silent clips, because index 3 is the highest sound these tests play.
        for (int i = 0; i < 4; ++i)
            sm->audioArr.push_back(
                AudioClip::FromSamples("clip" + std::to_string(i), std::vector<int16_t>(44100)));
        return sm;
    }

    static bool LoggedSince(size_t since, const std::string& needle) {
        // The since value must be an earlier LineCount; the difference is the number of lines
        // added after it.
        auto lines = Debug::LastLines(Debug::LineCount() - since);
        return std::any_of(lines.begin(), lines.end(),
                           [&](auto& l) { return l.find(needle) != std::string::npos; });
    }

    Engine engine;
    GameManager* gm = nullptr;
};

TEST_F(SceneFlowTest, TheBlackImageFadesInLoadsHoldsAndFadesOut) {
    engine.LoadSceneNow("Battle");
    std::vector<double> loadedAt;
    // Hooked up after Battle is loaded, so the list records the transition's load alone.
    engine.sceneLoaded.push_back([&](const std::string&) { loadedAt.push_back(engine.time()); });
    Image* black = gm->blackScreen.get();
    ASSERT_NE(black, nullptr);
    EXPECT_FALSE(black->gameObject().activeSelf());
    EXPECT_EQ(black->color.a, 0);

    gm->TransitionToScene("Map", 1, false);  // at 60 fps: 1 s = 60 frames
    EXPECT_TRUE(black->gameObject().activeSelf());

    engine.RunFrames(30);  // 0.5 s
    // Halfway through, OutQuad gives 1 - 0.5 * 0.5 = 0.75, so the fade is eased and not linear.
    EXPECT_NEAR(black->color.a, Ease(EaseType::OutQuad, 0.5f), 1e-4);
    engine.RunFrames(29);  // 0.983 s
    EXPECT_EQ(engine.ActiveScene(), "Battle");
    EXPECT_TRUE(loadedAt.empty());
    engine.RunFrames(1);  // 1.0 s: the fade-in completes and the load is requested
    EXPECT_EQ(engine.ActiveScene(), "Map");
    ASSERT_EQ(loadedAt.size(), 1u);
    EXPECT_NEAR(loadedAt[0], 1.0, 1e-9);
    EXPECT_EQ(black->color.a, 1);
    engine.RunFrames(3);  // 1.05 s: still black
    EXPECT_NEAR(black->color.a, 1, 1e-4);
    // Frame 64 is the first of the fade-out: 60 frames in, then 3 frames or 0.05 s of full black.
    engine.RunFrames(1);
    EXPECT_LT(black->color.a, 0.999f);
    engine.RunFrames(58);  // 2.033 s
    EXPECT_GT(black->color.a, 0);
    // Frame 123 in all: 60 in, 3 black, 60 out. The image object stays active and is merely
    // transparent.
    engine.RunFrames(1);  // 2.05 s
    EXPECT_EQ(black->color.a, 0);
    EXPECT_TRUE(black->gameObject().activeSelf());
    EXPECT_EQ(engine.ActiveScene(), "Map");
}

TEST_F(SceneFlowTest, TheFadeBlocksThePointerUntilItHasEnded) {
    UISystem& ui = engine.Sys<UISystem>();
    const Vec2 centre{640, 360};
    gm->TransitionToScene("Map", 0.1f, false);  // 6 frames in, 3 black, 6 out
    GameObject* black = &gm->blackScreen->gameObject();
    // The 15 frames of the transition less the last one. The pointer must hit the black image even
    // when it is nearly transparent at either end.
    for (int frame = 1; frame <= 14; ++frame) {
        engine.RunFrames(1);
        EXPECT_EQ(ui.Raycast(centre), black) << "frame " << frame;
    }
    engine.RunFrames(1);  // 0.25 s: transparent again
    EXPECT_EQ(gm->blackScreen->color.a, 0);
    // The transparent image must let the pointer through, or it would block the new scene.
    EXPECT_EQ(ui.Raycast(centre), nullptr);
}

TEST_F(SceneFlowTest, OnlyArrivingAtTheMapFromABattleShowsTheInterstitial) {
    // The desktop ad service (full fill) names the placement of every ad it shows in the log.
    auto service = std::make_unique<DesktopAdService>(engine);
    // The plain pointer is taken before ownership moves to the component, since the test must
    // still close ads through it.
    DesktopAdService* ads = service.get();
    engine.CreateObject("MaxIntegration")->AddComponent<MaxIntegration>()->UseService(std::move(service));
    // Gives the first interstitial time to load; an ad that is not ready could not show in the
    // first case.
    engine.RunFor(1);
    struct Case {
        const char* from;
        const char* to;
        bool ad;
    };
    // Both ends count: leaving a battle for another battle shows no ad, nor does reaching the map
    // from Craft or from itself.
    for (const Case& c :
         {Case{"Battle", "Map", true}, Case{"LastBattle", "Map", true}, Case{"Craft", "Map", false},
          Case{"Map", "Map", false}, Case{"Battle", "Battle", false}, Case{"Map", "Battle", false}}) {
        // LoadScene is called without the fade, so the fields it reads are filled in by hand.
        gm->oldName = c.from;
        gm->sceenName = c.to;
        gm->isMusicChenged = false;
        const size_t lines = Debug::LineCount();
        gm->LoadScene();
        EXPECT_EQ(LoggedSince(lines, "fight_to_map_inter"), c.ad) << c.from << " -> " << c.to;
        // The target becomes the origin of the next change, which is what the ad decision relies
        // on.
        EXPECT_EQ(gm->oldName, c.to);
        engine.RunFrames(1);
        EXPECT_EQ(engine.ActiveScene(), c.to);
        // Closed before the next case, so that no ad is still open when it begins.
        if (ads->IsShowing()) ads->CloseAd();
        engine.RunFor(1);  // the next interstitial loads
    }
}

TEST_F(SceneFlowTest, MusicAndSavingFollowTheTargetSceneOnlyWhenAsked) {
    SoundManager* sm = AddSound();
    struct Case {
        const char* from;
        const char* to;
        bool musicChange;
        int track;  // the track playing afterwards; -1: the track before was not restarted
        bool saves;
    };
    // With the flag set, arriving at the map from Battle starts track 1 and saves; the battles and
    // Intro start track 0 without saving. Craft keeps the current track even with the flag, and
    // without the flag nothing happens.
    const Case cases[] = {
        {"Craft", "Map", false, -1, false},  {"Battle", "Map", true, 1, true},
        {"Map", "Battle", true, 0, false},   {"Map", "LastBattle", true, 0, false},
        {"Loader", "Intro", true, 0, false}, {"Map", "Craft", true, -1, false},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.from) + " -> " + c.to;
        engine.LoadSceneNow(c.from);
        // LoadSceneNow bypasses the manager, so the origin has to be told to it.
        gm->oldName = c.from;
        // A track other than the expected one, so a change shows in musName. The -1 rows start
        // from track 1 and must keep it.
        sm->PlayMusic(c.track == 1 ? 0 : 1);  // some other track is playing
        const int before = sm->musName;
        // A save replaces all keys in the store, so the disappearance of this one proves that a
        // save took place.
        engine.prefs().SetInt("marker", 1);
        // Drops the Play event of the line above, which would otherwise count as music started by
        // the transition.
        engine.Sys<AudioSystem>().ClearEvents();

        gm->TransitionToScene(c.to, 0.1f, c.musicChange);
        // The transition takes 15 frames (6, 3 and 6), so it has ended by then.
        engine.RunFrames(20);

        EXPECT_EQ(engine.ActiveScene(), c.to) << what;
        const auto& events = engine.Sys<AudioSystem>().Events();
        const bool musicPlayed = std::any_of(events.begin(), events.end(), [](const AudioEvent& e) {
            return e.source == "Music" && e.action == "Play";
        });
        EXPECT_EQ(musicPlayed, c.track >= 0) << what;
        EXPECT_EQ(sm->musName, c.track >= 0 ? c.track : before) << what;
        EXPECT_EQ(!engine.prefs().HasKey("marker"), c.saves) << what;
        if (c.saves) {
            EXPECT_EQ(engine.prefs().GetString("saveLabel"), "Dina_6");
        }
    }
}

TEST_F(SceneFlowTest, ScenesChangeWithoutASoundObject) {
    // A precondition: the pointer is static, so an object surviving from another test would defeat
    // this one.
    ASSERT_EQ(SoundManager::instance, nullptr);
    gm->Preloader_3();
    EXPECT_FALSE(gm->SM);
    gm->TransitionToScene("Map", 0.1f, true);
    // Six frames of fade-in and one to spare. With the music flag set, the load goes through the
    // music step without a sound object.
    engine.RunFrames(7);
    EXPECT_EQ(engine.ActiveScene(), "Map");
    // Closing the pop-up normally plays a sound, so this path has to cope with the missing object
    // as well.
    gm->ShowPopInfo("x");
    gm->screenInfo->Close();
}

TEST_F(SceneFlowTest, PreloaderThreeAppliesTheSavedVolumes) {
    SoundManager* sm = AddSound();
    gm->soundVolume = 0.3f;
    gm->musVolume = 0.7f;
    // Besides finding the sound object, this step hands out the volumes: soundVolume to the effect
    // channels and the super channel, musVolume to the music source.
    gm->Preloader_3();
    EXPECT_EQ(gm->SM.get(), sm);
    EXPECT_FLOAT_EQ(sm->channel_1->volume, 0.3f);
    EXPECT_FLOAT_EQ(sm->super_channel->volume, 0.3f);
    EXPECT_FLOAT_EQ(sm->musicSource->volume, 0.7f);
}

TEST_F(SceneFlowTest, ClosingThePopUpPlaysSoundThree) {
    SoundManager* sm = AddSound();
    gm->ShowPopInfo("Error");
    // Cleared after the pop-up has opened, so the single event left must come from closing it.
    engine.Sys<AudioSystem>().ClearEvents();
    gm->screenInfo->Close();
    const auto& events = engine.Sys<AudioSystem>().Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].clip, "clip3");
    EXPECT_EQ(sm->id, 2);  // the next effect goes to the next channel
}

}  // namespace
