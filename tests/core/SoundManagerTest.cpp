/*
 * Drives a SoundManager loaded with silent clips and judges it by the audio system's recorded
 * events, its channels' state and the growth of the log. The fixture builds the manager in an
 * engine of its own; tests then call operations directly, by name on the component, or by binding
 * through the engine, and Plays turns the recorded Play events into short strings to compare.
 * Tests step time with Frame and RunFrames, which moves the fades and the 50 ms throttles along.
 * The manager registers itself in a static instance pointer, so each test must find that pointer
 * null at its start. A GameManager, the source of the stored volumes, exists only where a test
 * makes one.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "support/TestSupport.hpp"

using namespace engine;

namespace {

// The valid numbers are 0 to 49, so kClips itself serves as the first number past the end.
constexpr int kClips = 50;
constexpr int kMissingClip = 10;  // a number whose slot holds no clip

// One second of silence (effects) or five (music), named "s<number>".
std::vector<std::shared_ptr<AudioClip>> TestClips() {
    // Starts as fifty null pointers. The loop leaves the one at kMissingClip null, giving a number
    // that is in range and still has no sound.
    std::vector<std::shared_ptr<AudioClip>> clips(kClips);
    for (int n = 0; n < kClips; ++n) {
        if (n == kMissingClip) continue;
        // Numbers 0 and 1 are the music tracks. They are longer so that a test can play well into
        // a track and then see it restart.
        const int seconds = n < 2 ? 5 : 1;
        clips[n] = AudioClip::FromSamples("s" + std::to_string(n),
                                          std::vector<int16_t>(AudioClip::kDefaultRate * seconds, 0));
    }
    return clips;
}

// Supplies a fully wired manager, held by the engine, and readers for what it played. Destroying
// the engine at the end of a test must clear the static instance for the next one.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        // A leftover instance would make the new manager take itself for a duplicate and be
        // destroyed. A fatal failure here also keeps the test body from running.
        ASSERT_EQ(SoundManager::instance, nullptr);
        sm = MakeSoundManager("SoundManager");
    }

    SoundManager* MakeSoundManager(const std::string& name) {
        // Channels and clips are all assigned before EndBuild, so the manager is complete once the
        // build ends.
        engine.BeginBuild();
        GameObject* root = engine.CreateObject(name);
        auto* s = root->AddComponent<SoundManager>();
        // Each source sits on a child of the root, so it goes when the manager's object goes. The
        // child's name is what shows up as the source in the events, as in "Channel_1:s2".
        auto channel = [&](const char* child) {
            return engine.CreateObject(child, root)->AddComponent<AudioSource>();
        };
        s->musicSource = channel("Music");
        s->musicSource->loop = true;
        s->channel_1 = channel("Channel_1");
        s->channel_2 = channel("Channel_2");
        s->channel_3 = channel("Channel_3");
        s->channel_4 = channel("Channel_4");
        s->super_channel = channel("Super");
        s->audioArr = TestClips();
        engine.EndBuild();
        return s;
    }

    // Left out of SetUp on purpose of coverage: tests that do not call it exercise the manager
    // without a game state.
    GameManager* MakeGameManager() { return engine.CreateObject("GameManager")->AddComponent<GameManager>(); }

    AudioSystem& audio() { return engine.Sys<AudioSystem>(); }
    AudioSource& music() { return *sm->musicSource; }

    // "source:clip" of every Play, in order.
    std::vector<std::string> Plays() {
        // The events are never cleared here, so the list covers everything played since the test
        // began, and expectations must include the earlier sounds.
        std::vector<std::string> out;
        for (const AudioEvent& e : audio().Events())
            if (e.action == "Play") out.push_back(e.source + ":" + e.clip);
        return out;
    }

    Engine engine;
    SoundManager* sm = nullptr;
};

// ------------------------------------------------------------------ effects

TEST_F(SoundManagerTest, FifthSoundOfAFrameTakesTheFirstChannelAndCutsItsSoundOff) {
    // Sounds 2 to 5 fill channels 1 to 4 and sound 6 wraps round to channel 1. No frame runs in
    // between, so the earlier sounds are all still active when that happens.
    for (int n = 2; n <= 6; ++n) sm->PlaySound(n);

    EXPECT_EQ(Plays(), (std::vector<std::string>{"Channel_1:s2", "Channel_2:s3", "Channel_3:s4",
                                                 "Channel_4:s5", "Channel_1:s6"}));
    EXPECT_EQ(sm->channel_1->clip->name(), "s6");
    EXPECT_EQ(audio().voiceCount(), 4u);  // s2 no longer sounds
    // The id names the channel the next sound will take: the fifth sound used channel 1, so
    // channel 2 is next.
    EXPECT_EQ(sm->id, 2);
}

TEST_F(SoundManagerTest, SoundWithoutAClipPlaysNothingAndKeepsTheChannel) {
    sm->PlaySound(2);
    // An empty slot, a number below the range and the first number above it must all be treated
    // alike: a log line, no sound and an unchanged id.
    for (int n : {kMissingClip, -1, kClips}) {
        const size_t lines = Debug::LineCount();
        sm->PlaySound(n);
        EXPECT_GT(Debug::LineCount(), lines) << n;
        EXPECT_EQ(sm->id, 2) << n;
    }
    // Lands on Channel_2, directly after the first sound, which shows that the three failed calls
    // used up no channel.
    sm->PlaySound(3);
    EXPECT_EQ(Plays(), (std::vector<std::string>{"Channel_1:s2", "Channel_2:s3"}));
}

TEST_F(SoundManagerTest, SuperSoundLeavesTheRoundRobinAlone) {
    sm->PlaySound(2);
    sm->PlaySuperSound(44);
    // The super sound has its own source. Had it counted in the rotation, this sound would be on
    // Channel_3.
    sm->PlaySound(3);

    EXPECT_EQ(Plays(), (std::vector<std::string>{"Channel_1:s2", "Super:s44", "Channel_2:s3"}));
    EXPECT_EQ(sm->id, 3);
}

// ------------------------------------------------------------------ music

TEST_F(SoundManagerTest, PlayMusicPutsTheTrackOnTheMusicChannelAtTheMusicVolume) {
    // Set after the manager was built, so PlayMusic has to read the volume when it is called and
    // not keep one from its start.
    MakeGameManager()->musVolume = 0.6f;
    sm->PlayMusic(1);

    EXPECT_EQ(sm->musName, 1);
    EXPECT_EQ(Plays(), (std::vector<std::string>{"Music:s1"}));
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FLOAT_EQ(music().volume, 0.6f);

    sm->PlayMusic(0);
    EXPECT_EQ(sm->musName, 0);
    EXPECT_EQ(music().clip->name(), "s0");
}

TEST_F(SoundManagerTest, PlayMusicWithTheCurrentTrackRestartsItRestoresTheVolumeAndEndsTheFade) {
    MakeGameManager()->musVolume = 0.5f;
    sm->PlayMusic(0);
    // Together with the three frames below this brings the track past 0.5 s, so that a restart is
    // visible as a jump back to 0.
    engine.RunFrames(30);
    sm->Init_FadeOut();
    engine.RunFrames(3);
    // These two conditions make the rest meaningful: the volume must really have dropped and the
    // track really have advanced before the second PlayMusic can be seen to restore them.
    ASSERT_LT(music().volume, 0.5f);
    ASSERT_GT(music().time(), 0.5f);

    sm->PlayMusic(0);
    EXPECT_FLOAT_EQ(music().time(), 0);
    EXPECT_FLOAT_EQ(music().volume, 0.5f);
    EXPECT_FALSE(sm->IsRoutineRunning("FadeOut"));
    // A fade that was still alive would lower the volume again in these frames.
    engine.RunFrames(5);
    EXPECT_FLOAT_EQ(music().volume, 0.5f);
    EXPECT_EQ(Plays(), (std::vector<std::string>{"Music:s0", "Music:s0"}));
}

TEST_F(SoundManagerTest, PlayMusicWithoutAGameStateKeepsTheVolume) {
    music().volume = 0.3f;
    sm->PlayMusic(0);
    EXPECT_FLOAT_EQ(music().volume, 0.3f);
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(SoundManagerTest, FadeOutLowersTheVolumeEachFrameToZeroAndTheMusicPlaysOn) {
    // With a start of 0.4 each step takes off 0.04: 0.36 right after the call, 0.32 after one
    // frame and 0.04 after eight.
    sm->InitMusicVolume(0.4f);
    sm->PlayMusic(0);
    sm->Init_FadeOut();
    EXPECT_NEAR(music().volume, 0.36f, 1e-5);  // the first step runs at once
    for (int frame = 1; frame <= 8; ++frame) {
        engine.RunFrames(1);
        EXPECT_NEAR(music().volume, 0.36f - 0.04f * frame, 1e-5) << frame;
    }
    engine.RunFrames(2);
    // Compared exactly, not nearly: repeated subtraction could leave a tiny rest, and the fade has
    // to end on a true 0.
    EXPECT_EQ(music().volume, 0.f);
    EXPECT_FALSE(sm->IsRoutineRunning("FadeOut"));
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(SoundManagerTest, FadeOutNeedsPlayingMusic) {
    // Nothing has been played yet. The second half covers the other case, a track that was started
    // and then stopped.
    sm->Init_FadeOut();
    EXPECT_FALSE(sm->IsRoutineRunning("FadeOut"));

    sm->PlayMusic(0);
    sm->StopMusic();
    // StopMusic pauses the source, so a clip is still loaded; the fade must look at whether it is
    // playing, not at whether a clip is there.
    EXPECT_TRUE(music().isPaused());
    sm->Init_FadeOut();
    EXPECT_FALSE(sm->IsRoutineRunning("FadeOut"));
    EXPECT_FLOAT_EQ(music().volume, 1.f);
}

TEST_F(SoundManagerTest, ChangingTheMusicVolumeDuringAFadeEndsItAtTheNewVolume) {
    sm->PlayMusic(0);
    sm->Init_FadeOut();
    engine.RunFrames(2);
    sm->InitMusicVolume(0.7f);
    // Long enough for a complete fade, as the nine frames or so of the test above show, so a
    // surviving one would have pulled the volume away from 0.7.
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(music().volume, 0.7f);
    EXPECT_FALSE(sm->IsRoutineRunning("FadeOut"));
}

// ------------------------------------------------------------------ throttled effects

struct ThrottleCase {
    const char* name;
    // Handed to CallOp, so one test body serves both throttled operations.
    const char* op;
    double gap;  // game seconds between the two calls
    int sounds;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const ThrottleCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundThrottleTest : public SoundManagerTest, public ::testing::WithParamInterface<ThrottleCase> {};

TEST_P(SoundThrottleTest, BurstsPlayOncePer50Ms) {
    const ThrottleCase c = GetParam();
    // Moves game time away from 0, so that the first call does not depend on how the throttle's
    // starting value compares with time zero.
    engine.Frame(1.0);
    sm->CallOp(c.op);
    // With a gap of 0 no frame runs at all, and both calls fall at the same moment.
    if (c.gap > 0) engine.Frame(c.gap);
    sm->CallOp(c.op);
    EXPECT_EQ(static_cast<int>(Plays().size()), c.sounds);
}

// 30 ms and 60 ms lie on either side of the 50 ms limit; the behaviour at exactly 50 ms is not
// fixed by these cases.
INSTANTIATE_TEST_SUITE_P(SoundManager, SoundThrottleTest,
                         ::testing::Values(ThrottleCase{"ExplodeDestroyTwiceAtOnce", "ExplodeDestroy", 0.0,
                                                        1},
                                           ThrottleCase{"ExplodeDestroyAfter30ms", "ExplodeDestroy", 0.03, 1},
                                           ThrottleCase{"ExplodeDestroyAfter60ms", "ExplodeDestroy", 0.06, 2},
                                           ThrottleCase{"HitAfter30ms", "Hit", 0.03, 1},
                                           ThrottleCase{"HitAfter60ms", "Hit", 0.06, 2}),
                         test_support::CaseName());

TEST_F(SoundManagerTest, ExplodeDestroyPlaysTheEnemyDestroyedSound) {
    engine.Frame(1.0);
    sm->ExplodeDestroy();
    EXPECT_EQ(Plays(), (std::vector<std::string>{"Channel_1:s17"}));
}

TEST_F(SoundManagerTest, PausedGameTimeHoldsTheThrottle) {
    engine.Frame(1.0);
    sm->ExplodeDestroy();
    // Half a second then passes for the engine but none in the game. A throttle measured in real
    // time would let the second explosion sound.
    engine.SetTimeScale(0);
    engine.Frame(0.5);
    sm->ExplodeDestroy();
    EXPECT_EQ(Plays().size(), 1u);
}

TEST_F(SoundManagerTest, HitPicksAmongItsThreeSounds) {
    engine.Frame(1.0);
    // The 0.06 s step is longer than the throttle, so each hit sounds. If the three picks are
    // equally likely, the chance that one is missing after 60 hits is about 3 × (2/3)^60, far
    // below one in a billion.
    for (int i = 0; i < 60; ++i) {
        sm->Hit();
        engine.Frame(0.06);
    }
    // The set drops repeats, and comparing it as a whole also rules out a fourth sound.
    std::set<std::string> clips;
    for (const AudioEvent& e : audio().Events())
        if (e.action == "Play") clips.insert(e.clip);
    EXPECT_EQ(clips, (std::set<std::string>{"s34", "s35", "s36"}));
}

class SoundResetTest : public SoundManagerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SoundResetTest, ResetsTheThrottleAndAppliesTheEffectVolume) {
    MakeGameManager()->soundVolume = 0.25f;
    music().volume = 0.9f;
    engine.Frame(1.0);
    // No frame runs between the two explosions, so the second can sound only if the operation in
    // the middle has reset the throttle.
    sm->ExplodeDestroy();
    sm->CallOp(GetParam());
    sm->ExplodeDestroy();

    EXPECT_EQ(Plays().size(), 2u);
    for (AudioSource* c : {sm->channel_1.get(), sm->channel_2.get(), sm->channel_3.get(), sm->channel_4.get(),
                           sm->super_channel.get()})
        EXPECT_FLOAT_EQ(c->volume, 0.25f) << c->gameObject().name;
    EXPECT_FLOAT_EQ(music().volume, 0.9f);
}

// Each parameter is itself a valid identifier and can serve directly as the test's name.
INSTANTIATE_TEST_SUITE_P(SoundManager, SoundResetTest, ::testing::Values("InitSound", "StopAllSounds"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(SoundManagerTest, InitSoundWithoutAGameStateKeepsTheEffectVolume) {
    sm->InitSoundVolume(0.8f);
    sm->InitSound();
    EXPECT_FLOAT_EQ(sm->channel_3->volume, 0.8f);
    EXPECT_FLOAT_EQ(sm->super_channel->volume, 0.8f);
}

// ------------------------------------------------------------------ operations by name

struct OpCase {
    const char* name;
    const char* binding;
    std::vector<std::string> args;
    const char* play;  // "source:clip"
};

void PrintTo(const OpCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundOpTest : public SoundManagerTest, public ::testing::WithParamInterface<OpCase> {};

TEST_P(SoundOpTest, OperationReachedByNamePlays) {
    const OpCase c = GetParam();
    // The arguments travel as text, so "7" has to be turned into a number on the way to the
    // operation.
    ASSERT_TRUE(engine.CallOperation(c.binding, OpArgs{c.args}));
    EXPECT_EQ(Plays(), (std::vector<std::string>{c.play}));
}

INSTANTIATE_TEST_SUITE_P(
    SoundManager, SoundOpTest,
    ::testing::Values(OpCase{"Click", "SoundManager.Click", {}, "Channel_1:s12"},
                      OpCase{"Click2", "SoundManager.Click2", {}, "Channel_1:s25"},
                      OpCase{"PlaySound", "SoundManager.PlaySound", {"7"}, "Channel_1:s7"},
                      OpCase{"PlaySuperSound", "SoundManager.PlaySuperSound", {"44"}, "Super:s44"},
                      OpCase{"PlayMusic", "SoundManager.PlayMusic", {"1"}, "Music:s1"}),
    test_support::CaseName());

TEST_F(SoundManagerTest, PublishesEveryOperation) {
    // Only presence is checked: a new operation does not break this test, while a renamed or
    // removed one does.
    const OpTable& ops = *sm->GetOps();
    for (const char* name :
         {"PlaySound", "PlaySuperSound", "PlayMusic", "StopMusic", "Init_FadeOut", "InitSound",
          "StopAllSounds", "InitSoundVolume", "InitMusicVolume", "Click", "Click2", "ExplodeDestroy", "Hit"})
        EXPECT_TRUE(ops.contains(name)) << name;
}

TEST_F(SoundManagerTest, VolumesByName) {
    // The two volumes differ, so a binding that reached the wrong group of channels would be
    // noticed.
    engine.CallOperation("SoundManager.InitSoundVolume", OpArgs{{"0.3"}});
    engine.CallOperation("SoundManager.InitMusicVolume", OpArgs{{"0.2"}});
    EXPECT_FLOAT_EQ(sm->channel_4->volume, 0.3f);
    EXPECT_FLOAT_EQ(music().volume, 0.2f);
}

// ------------------------------------------------------------------ single instance

TEST_F(SoundManagerTest, SecondSoundManagerDestroysItself) {
    EXPECT_EQ(SoundManager::instance, sm);
    MakeSoundManager("SoundManagerCopy");
    // The copy is gone after one frame, so the pointer returned by MakeSoundManager is not kept.
    engine.RunFrames(1);
    EXPECT_EQ(engine.Find("SoundManagerCopy"), nullptr);
    EXPECT_EQ(engine.Find("SoundManagerCopy/Music"), nullptr);
    EXPECT_EQ(SoundManager::instance, sm);
}

TEST_F(SoundManagerTest, SurvivesSceneLoadsUntilDestroyed) {
    // The raw pointer cannot tell whether its object is still alive, so a Ref is tested after the
    // load before the instance is compared.
    Ref<SoundManager> ref(sm);
    engine.RegisterScene("Other", [](Engine& e) { e.CreateObject("Thing"); });
    engine.LoadSceneNow("Other");
    ASSERT_TRUE(ref);
    EXPECT_EQ(SoundManager::instance, sm);

    engine.Destroy(&sm->gameObject());
    engine.RunFrames(1);
    // The pointer must be cleared here, since the next manager would otherwise be taken for a
    // second one.
    EXPECT_EQ(SoundManager::instance, nullptr);
}

}  // namespace
