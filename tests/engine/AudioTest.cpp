/*
 * Checks sound playback by running engine frames instead of listening: a sound's position follows
 * the engine's unscaled clock, so most tests need no audio device. The fixture holds one source
 * with a half-second clip, which is 30 frames at 60 fps. Calls on the source show up in the
 * AudioSystem's event log, and tests compare that log, the source's own state and the number of
 * voices. Clip shapes and the WAV round trip are tested without a source. The last test opens a
 * device, where sounds also occupy mixer channels that must be given back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "engine/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "support/TestSupport.hpp"

using namespace engine;

namespace {

// A clip of `seconds` of silence at 44100 Hz; the tests only care about its length.
std::shared_ptr<AudioClip> AudioClip(const std::string& name, double seconds, int channels = 1) {
    // Rounds instead of truncating, so a product that lands just below a whole number does not
    // lose a frame.
    auto frames = static_cast<size_t>(std::lround(seconds * AudioClip::kDefaultRate));
    // Before :: the compiler looks for types and namespaces only, so the name means the engine's
    // class here and not this function. Samples are interleaved, hence frames times channels.
    return AudioClip::FromSamples(name, std::vector<int16_t>(frames * channels, 0), channels);
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        go = engine.CreateObject("Speaker");
        src = go->AddComponent<AudioSource>(AudioClip("beep", 0.5));
    }
    AudioSystem& audio() { return engine.Sys<AudioSystem>(); }
    // Needs at least one logged event, since back() on an empty container is undefined.
    const AudioEvent& last() { return audio().Events().back(); }

    Engine engine;
    GameObject* go = nullptr;
    AudioSource* src = nullptr;
};

// The log entry carries the values in force at Play, so the volume has to be set before it.
TEST_F(AudioTest, PlayStartsTheClipAndIsLogged) {
    src->volume = 0.4f;
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0);
    ASSERT_EQ(audio().Events().size(), 1u);
    const AudioEvent& e = last();
    EXPECT_EQ(e.action, "Play");
    EXPECT_EQ(e.source, "Speaker");
    EXPECT_EQ(e.clip, "beep");
    EXPECT_FLOAT_EQ(e.volume, 0.4f);
    EXPECT_FALSE(e.loop);
    EXPECT_DOUBLE_EQ(e.time, 0);
    EXPECT_FALSE(audio().deviceOpen());  // tests run headless unless they open the device
}

// A sound ends in the first frame whose unscaled time reaches its start plus its length.
struct EndCase {
    const char* name;
    int fps;
    double length;      // seconds
    int startFrame;     // frames run before Play
    int playingFrames;  // frames after Play that still hear it; the next one does not
};

// Found by GoogleTest through the argument type; a failing case is then printed by name instead of
// as raw bytes.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioEndTest : public AudioTest, public ::testing::WithParamInterface<EndCase> {};

// playingFrames is length * fps - 1: half a second at 60 fps is heard for 29 frames and over in
// the 30th. Once over, the voice is released and time() reads 0, not the clip's length.
TEST_P(AudioEndTest, NonLoopingClipEndsWhenItsLengthHasPassed) {
    const EndCase c = GetParam();
    engine.SetFps(c.fps);
    src->clip = AudioClip("c", c.length);
    engine.RunFrames(c.startFrame);
    src->Play();
    engine.RunFrames(c.playingFrames);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), static_cast<double>(c.playingFrames) / c.fps, 1e-5);
    engine.RunFrames(1);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0);
    EXPECT_EQ(audio().voiceCount(), 0u);
}

// The cases started on frame 7 or 3 put the start at a time with no exact binary value. Start plus
// length may then round either way, and the sound must still not end a frame early or late.
INSTANTIATE_TEST_SUITE_P(Audio, AudioEndTest,
                         ::testing::Values(EndCase{"HalfSecondAt60Fps", 60, 0.5, 0, 29},
                                           EndCase{"HalfSecondStartedOnFrame7", 60, 0.5, 7, 29},
                                           EndCase{"HalfSecondAt50Fps", 50, 0.5, 0, 24},
                                           EndCase{"OneSecondStartedOnFrame3", 60, 1.0, 3, 59},
                                           EndCase{"TenthOfASecondAt30Fps", 30, 0.1, 0, 2}),
                         test_support::CaseName());

// The same 30 frames as at normal speed, although game time stands still.
TEST_F(AudioTest, ClockIsUnscaledSoTimeScaleZeroDoesNotHaltIt) {
    engine.SetTimeScale(0);
    src->Play();
    engine.RunFrames(29);
    EXPECT_TRUE(src->isPlaying());
    engine.RunFrames(1);
    EXPECT_FALSE(src->isPlaying());
}

// 2.0 s is four full cycles of the half-second clip, so a sound that ignored the loop flag would
// be long over by then.
TEST_F(AudioTest, LoopKeepsPlayingAndTurningItOffFinishesTheCycle) {
    src->loop = true;
    src->Play();
    EXPECT_TRUE(last().loop);
    engine.RunFor(2.0);
    EXPECT_TRUE(src->isPlaying());
    engine.RunFrames(15);  // 2.25 s: a quarter into the fifth cycle
    EXPECT_NEAR(src->time(), 0.25, 1e-5);

    // Start plus one length passed long ago, so the end has to come from the cycle now running: it
    // began at 2.0 s and ends at 2.5 s. Measured from the start, the sound would be cut off in the
    // very next frame.
    src->loop = false;
    engine.RunFrames(14);  // 2.4833 s
    EXPECT_TRUE(src->isPlaying());
    engine.RunFrames(1);  // 2.5 s: the cycle is over
    EXPECT_FALSE(src->isPlaying());
}

// Time spent paused does not count: 12 frames before the pause and 18 after it make up the clip's
// 30. A paused sound reports that it is not playing but keeps its position.
TEST_F(AudioTest, PauseFreezesTheClipAndUnPauseContinuesIt) {
    src->Play();
    engine.RunFrames(12);  // 0.2 s in
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(src->isPaused());
    engine.RunFor(3.0);
    EXPECT_NEAR(src->time(), 0.2, 1e-5);
    EXPECT_FALSE(src->isPlaying());

    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    engine.RunFrames(17);  // 0.2833 s more: 0.4833 into the clip
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.4833333, 1e-5);
    engine.RunFrames(1);
    EXPECT_FALSE(src->isPlaying());

    std::vector<std::string> actions;
    for (const auto& e : audio().Events()) actions.push_back(e.action);
    // A sound that runs out by itself leaves no entry; the log holds calls, not natural ends.
    EXPECT_EQ(actions, (std::vector<std::string>{"Play", "Pause", "UnPause"}));
}

TEST_F(AudioTest, StopEndsAtOnceAndPlayAlwaysRestartsFromTheBeginning) {
    src->Play();
    engine.RunFrames(10);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0);
    EXPECT_EQ(last().action, "Stop");
    EXPECT_EQ(last().clip, "beep");

    src->Play();
    engine.RunFrames(20);
    src->Play();  // while playing: back to 0, ends a full length later
    EXPECT_FLOAT_EQ(src->time(), 0);
    // The first start would have ended 10 frames after the restart, so still playing after 29
    // shows that the old end time is gone.
    engine.RunFrames(29);
    EXPECT_TRUE(src->isPlaying());
    engine.RunFrames(1);
    EXPECT_FALSE(src->isPlaying());

    src->Play();
    engine.RunFrames(5);
    src->Pause();
    src->Play();  // a paused clip restarts too
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0);
}

// The source's own volume is never changed by the other two settings; only outputVolume() combines
// them: 0.3 * 0.5 = 0.15, and 0 while muted.
TEST_F(AudioTest, VolumeIsKeptAndMasterAndMuteScaleTheOutput) {
    src->volume = 0.3f;
    src->Play();
    engine.RunFrames(5);
    EXPECT_FLOAT_EQ(src->volume, 0.3f);
    EXPECT_FLOAT_EQ(last().volume, 0.3f);
    EXPECT_FLOAT_EQ(src->outputVolume(), 0.3f);

    audio().SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(src->outputVolume(), 0.15f);
    src->mute = true;
    EXPECT_FLOAT_EQ(src->outputVolume(), 0);
    EXPECT_TRUE(src->isPlaying());  // muted sounds keep their clock
    EXPECT_FLOAT_EQ(src->volume, 0.3f);
}

// Deactivating stops even a looping sound at once, without waiting for a frame. Coming back starts
// nothing unless playOnAwake is set.
TEST_F(AudioTest, DeactivatingTheObjectStopsTheSound) {
    src->loop = true;
    src->Play();
    engine.RunFrames(3);
    go->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(last().action, "Stop");
    go->SetActive(true);
    EXPECT_FALSE(src->isPlaying());  // no resume on its own

    go->SetActive(false);
    // Both counts are taken before the ignored call: the event log must stay as it is while the
    // message log grows.
    size_t events = audio().Events().size();
    size_t lines = Debug::LineCount();
    src->Play();  // ignored on an inactive object, with a warning
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(audio().Events().size(), events);
    EXPECT_GT(Debug::LineCount(), lines);

    src->playOnAwake = true;  // plays each time it becomes active
    go->SetActive(true);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(last().action, "Play");
}

// Here the object stays active and only the component is switched off.
TEST_F(AudioTest, DisablingTheSourceStopsItToo) {
    src->Play();
    src->SetEnabled(false);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(last().action, "Stop");
}

TEST_F(AudioTest, DestroyingTheObjectStopsItsSoundsSafely) {
    src->loop = true;
    src->Play();
    src->PlayOneShot(AudioClip("click", 0.1));
    // The Ref turns empty once the component is gone. The raw pointer dangles after the next
    // RunFrames and must not be used from there on.
    Ref<AudioSource> ref(src);
    engine.Destroy(go);
    EXPECT_TRUE(src->isPlaying());  // until the end of the frame, as every destroy
    engine.RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(audio().voiceCount(), 0u);
    EXPECT_EQ(last().action, "Stop");
    // The entry still gives the name of an object that no longer exists.
    EXPECT_EQ(last().source, "Speaker");
    engine.RunFor(1.0);  // upkeep goes on without it
}

// The second argument scales the source's volume, so the log shows 0.8 * 0.5 = 0.4. The one-shot
// gets a voice of its own beside the main clip and does not interrupt it.
TEST_F(AudioTest, PlayOneShotLayersAClipAndIsLogged) {
    src->volume = 0.8f;
    src->Play();
    src->PlayOneShot(AudioClip("click", 0.1), 0.5f);
    const AudioEvent& e = last();
    EXPECT_EQ(e.action, "PlayOneShot");
    EXPECT_EQ(e.clip, "click");
    EXPECT_FLOAT_EQ(e.volume, 0.4f);
    EXPECT_EQ(audio().voiceCount(), 2u);
    EXPECT_FLOAT_EQ(src->time(), 0);  // time follows the Play() clip

    src->Stop();  // both go
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(audio().voiceCount(), 0u);

    // With no main clip running, the one-shot alone makes isPlaying() true, for 0.1 s or 6 frames.
    src->PlayOneShot(AudioClip("click", 0.1));
    EXPECT_TRUE(src->isPlaying());
    engine.RunFrames(5);
    EXPECT_TRUE(src->isPlaying());
    engine.RunFrames(1);  // 0.1 s
    EXPECT_FALSE(src->isPlaying());
}

// The volume serves as a serial number. Of 1005 entries the first five, 0 to 4, are dropped,
// leaving 5 at the front and 1004 at the back. This also shows that restarting a playing sound
// logs no Stop, which would push out more of the plays.
TEST_F(AudioTest, EventLogKeepsTheLastThousand) {
    for (int i = 0; i < 1005; ++i) {
        src->volume = static_cast<float>(i);
        src->Play();
    }
    const auto& events = audio().Events();
    ASSERT_EQ(events.size(), AudioSystem::kMaxEvents);
    EXPECT_FLOAT_EQ(events.front().volume, 5);
    EXPECT_FLOAT_EQ(events.back().volume, 1004);
    audio().ClearEvents();
    EXPECT_TRUE(audio().Events().empty());
}

// The first four values after the name go into FromSamples; the want fields are what the clip must
// report.
struct ClipCase {
    const char* name;
    size_t samples;
    int channels;
    int rate;
    int wantChannels;
    size_t wantFrames;
    double wantLength;  // seconds
};

void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioClipTest : public ::testing::TestWithParam<ClipCase> {};

// Frames are samples divided by channels, rounded down, and length is frames divided by rate:
// 44101 stereo samples give 22050 frames and 0.5 s. An unsupported count of 3 is treated as one
// channel, so 4410 samples remain 4410 frames.
TEST_P(AudioClipTest, ShapeAndLength) {
    const ClipCase c = GetParam();
    Debug::SetEcho(false);
    auto clip = AudioClip::FromSamples("c", std::vector<int16_t>(c.samples, 7), c.channels, c.rate);
    EXPECT_EQ(clip->channels(), c.wantChannels);
    EXPECT_EQ(clip->sampleFrames(), c.wantFrames);
    EXPECT_DOUBLE_EQ(clip->length(), c.wantLength);
}

INSTANTIATE_TEST_SUITE_P(Audio, AudioClipTest,
                         ::testing::Values(ClipCase{"MonoSecond", 44100, 1, 44100, 1, 44100, 1.0},
                                           ClipCase{"StereoPartialFrameDropped", 44101, 2, 44100, 2, 22050,
                                                    0.5},
                                           ClipCase{"MonoAtHalfRate", 11025, 1, 22050, 1, 11025, 0.5},
                                           ClipCase{"BadChannelCountIsMono", 4410, 3, 44100, 1, 4410, 0.1},
                                           ClipCase{"Empty", 0, 1, 44100, 1, 0, 0.0}),
                         test_support::CaseName());

TEST(AudioWav, EncodedClipLoadsBackAndMissingFilesGiveNull) {
    Debug::SetEcho(false);
    std::vector<int16_t> samples;
    // Covers negative and positive values from -32768 up to 32439; the remainder wraps near the
    // end and keeps the value within 16 bits.
    for (int i = 0; i < 200; ++i) samples.push_back(static_cast<int16_t>((i * 331) % 65536 - 32768));
    auto clip = AudioClip::FromSamples("tone", samples, 2, 22050);
    auto path = std::filesystem::path(::testing::TempDir()) / "voltrex_audio_tone.wav";
    {
        auto bytes = clip->EncodeWav();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before LoadWav opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    auto loaded = AudioClip::LoadWav(path.string());
    // Removed before the assertion, which may leave the test early. The loaded clip must not need
    // the file any more.
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded);
    // The name comes from the file, without folder and extension; the original name "tone" is not
    // restored.
    EXPECT_EQ(loaded->name(), "voltrex_audio_tone");
    EXPECT_EQ(loaded->channels(), 2);
    EXPECT_EQ(loaded->frequency(), 22050);
    EXPECT_EQ(loaded->samples(), samples);

    size_t lines = Debug::LineCount();
    EXPECT_EQ(AudioClip::LoadWav("/nonexistent/none.wav"), nullptr);
    EXPECT_GT(Debug::LineCount(), lines);
}

// A real mixer on SDL's dummy driver (it plays in real time into nothing).
TEST_F(AudioTest, DeviceOnTheDummyDriverPlaysAndClosesCleanly) {
    if (!audio().OpenDevice()) GTEST_SKIP() << "no audio device, not even the dummy driver";
    std::vector<int16_t> tone(2205);  // 50 ms of 440 Hz
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<int16_t>(8000 *
                                       std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / 44100));
    src->clip = AudioClip::FromSamples("tone", tone);
    src->Play();
    src->PlayOneShot(AudioClip::FromSamples("blip", tone), 0.5f);  // a clip owned only by the sound
    EXPECT_EQ(audio().channelsInUse(), 2);
    src->volume = 0.2f;
    engine.RunFrames(1);  // live volume goes to the channel
    // Four frames are 66 ms of engine time, more than the 50 ms clips. The engine's clock decides
    // when the channels are returned, however little real time has passed.
    engine.RunFrames(3);  // 66 ms: both over, channels back
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(audio().channelsInUse(), 0);

    src->loop = true;
    src->Play();
    src->clip.reset();  // the playing sound keeps its clip alive
    EXPECT_EQ(audio().channelsInUse(), 1);
    // A looping sound never ends by itself, so only the destruction of its object can free the
    // channel.
    engine.Destroy(go);
    engine.RunFrames(1);
    EXPECT_EQ(audio().channelsInUse(), 0);

    // The first source went with its object, so the rest needs a new one.
    GameObject* other = engine.CreateObject("Other");
    auto* s2 = other->AddComponent<AudioSource>(AudioClip::FromSamples("tone", tone));
    s2->loop = true;
    s2->Play();
    audio().CloseDevice();  // mid-sound: the clock goes on without the mixer
    EXPECT_FALSE(audio().deviceOpen());
    EXPECT_TRUE(s2->isPlaying());
    engine.RunFrames(10);
    EXPECT_TRUE(s2->isPlaying());
    EXPECT_TRUE(audio().OpenDevice());  // and it can be opened again
    s2->Play();
    EXPECT_EQ(audio().channelsInUse(), 1);
}

}  // namespace
