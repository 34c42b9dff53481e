#pragma once
// Audio: clips of 16-bit PCM, audio sources on scene objects, and the AudioSystem that plays them
// through SDL_mixer when a device is open.
//
//   auto clip = AudioClip::FromSamples("hit", samples);       // mono, 44100 Hz
//   auto* src = go->AddComponent<AudioSource>();
//   src->clip = clip; src->volume = 0.5f; src->Play();
//
// Rules the game relies on:
// - Every sound runs on a simulated clock of UNSCALED engine time, device or not: audio is real time,
//   so a time scale of 0 does not halt it (only Pause does). A sound started at unscaled time t with a
//   clip of length L ends in the first frame whose unscaled time is at least t + L; isPlaying() reads
//   false from that moment on. A 0.5 s clip played before frame 1 at 60 fps still plays after frame
//   29 and has ended after frame 30. Looping sounds play until stopped.
// - Without a device (the headless build never opens one) every call behaves exactly the same; the
//   mixer only follows the simulated clock, and a sound that finds no free mixer channel, or starts
//   before the device is opened, keeps playing silently on the clock.
// - Play() restarts the source's clip from its beginning on the source's own channel; PlayOneShot()
//   layers a clip on a free channel. Stop, Pause and UnPause act on both kinds; isPlaying() is true
//   while either kind sounds (paused sounds do not count); time() is the position in the Play() clip.
// - The fields volume, mute and loop apply live (read at each call and at the end of every frame).
//   Turning loop off lets the current cycle finish. Assigning a new clip affects the next Play().
// - A source that is disabled, on an inactive object or destroyed is silent: its sounds stop at once,
//   and Play/PlayOneShot on it are ignored with a warning (as the usual engines do). playOnAwake plays
//   the clip each time the source becomes enabled and active.
// - The event log records each accepted Play/PlayOneShot/Stop/Pause/UnPause, plus a "Stop" when a
//   disable or destroy silences a source that was sounding; the last 1000 are kept.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.hpp"

struct Mix_Chunk;

namespace engine {

class AudioSystem;
class AudioSource;

// Interleaved signed 16-bit PCM, mono or stereo. Shared by the sources that play it; the mixer's
// copy (converted to the device format) is made on first play while a device is open and freed when
// the device closes or the clip dies, after the channels that use it have been halted.
class AudioClip final {
public:
    static constexpr int kDefaultRate = 44100;  // samples per second per channel

    // `channels` must be 1 or 2 (anything else is treated as 1, with a warning); a trailing partial
    // frame is dropped; a rate <= 0 becomes 44100.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int channels = 1, int rate = kDefaultRate);
    // A WAV file converted to 16-bit PCM (more than two channels are mixed down to stereo). Null and
    // a warning when the file is missing or unreadable. The clip is named after the file's stem.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    // A clip's shape without its samples, for a build that never plays sound (headless): it runs on
    // the simulated clock exactly as the full clip would, and the mixer has nothing to play.
    static std::shared_ptr<AudioClip> Silent(std::string name, size_t frames, int channels = 1,
                                             int rate = kDefaultRate);

    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int rate);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return rate_; }                           // samples per second per channel
    size_t sampleFrames() const { return frames_; }                   // samples per channel
    double length() const { return length_; }                         // seconds
    const std::vector<int16_t>& samples() const { return samples_; }  // interleaved; none if Silent
    // The clip as the bytes of a 16-bit PCM WAV file (to hand to the mixer, or to listen to a
    // synthesized sound outside the game).
    std::vector<uint8_t> EncodeWav() const;

private:
    friend class AudioSystem;
    // The mixer's copy for the open device, made on first use; null when there is no device or the
    // conversion fails.
    Mix_Chunk* DeviceChunk();
    void FreeChunk();

    std::string name_;
    std::vector<int16_t> samples_;
    int channels_ = 1;
    int rate_ = kDefaultRate;
    size_t frames_ = 0;  // samples per channel (kept apart: a silent clip has no samples)
    double length_ = 0;  // seconds
    Mix_Chunk* chunk_ = nullptr;
};

namespace detail {
// One sound of a source on the simulated clock, and its mixer channel while it has one.
struct AudioVoice {
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1;     // one-shots: the scale given to PlayOneShot
    double start = 0;          // unscaled seconds at which the clip's position was 0 (moved by pauses)
    double pausedElapsed = 0;  // seconds into the sound when paused
    bool paused = false;
    bool loop = false;         // the source's loop flag as last applied (one-shots never loop)
    int channel = -1;          // mixer channel, -1 while silent
    bool deviceLoops = false;  // the channel was started looping
    int appliedVolume = -1;    // 0..MIX_MAX_VOLUME last given to the channel

    double Elapsed(double now) const { return paused ? pausedElapsed : now - start; }
    bool Finished(double now) const;
};
}  // namespace detail

// One entry of the audio call log.
struct AudioEvent {
    double time = 0;     // unscaled engine seconds at the call
    std::string source;  // the source's object name
    std::string clip;    // the clip's name
    std::string action;  // "Play", "PlayOneShot", "Stop", "Pause", "UnPause"
    float volume = 1;    // the source's volume (times the scale for a one-shot); master and mute not applied
    bool loop = false;   // the source's loop flag at the call
};

// The audio device, the master volume and the per-frame upkeep of every source. The device is
// process-wide: one AudioSystem at a time can hold it.
class AudioSystem final : public Subsystem {
public:
    static constexpr int kFrequency = 44100;    // device rate, samples per second
    static constexpr int kChunkSamples = 1024;  // device buffer, samples per channel (about 23 ms)
    static constexpr int kMixChannels = 32;     // mixer channels shared by all sources
    static constexpr size_t kMaxEvents = 1000;

    explicit AudioSystem(Engine& e);
    ~AudioSystem() override;

    // Opens SDL audio and the mixer (44100 Hz stereo, 32 channels). When the configured driver fails
    // (no sound card) it retries with SDL's "dummy" driver (forced by hint for that one attempt, so
    // SDL's subsystem count stays right); false (and a warning) when even that fails, and the
    // game runs on without sound. True at once when this system already holds the device.
    bool OpenDevice();
    // Halts every channel, frees the mixer copies of the clips and closes the device. Sources keep
    // playing on their simulated clocks.
    void CloseDevice();
    bool deviceOpen() const { return deviceOpen_; }

    // 0..1, multiplies every source's volume; applies to playing sounds at once.
    void SetMasterVolume(float v);
    float masterVolume() const { return master_; }

    const std::deque<AudioEvent>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }

    // Mixer channels held by sounds now (0 without a device).
    int channelsInUse() const;
    // Sounds playing or paused on any source, silent ones included.
    size_t voiceCount() const;

    // End of frame: releases finished sounds and pushes volume and loop changes to the mixer.
    void EndOfFrame() override;

private:
    friend class AudioSource;
    using Voice = detail::AudioVoice;
    void Register(AudioSource& s);
    void Unregister(AudioSource& s);
    void Record(const AudioSource& s, const AudioClip* clip, const char* action, float volume);
    // Puts a voice on the mixer when there is a device, a mixer copy of its clip and a free channel
    // (`preferred` first, when it is free); otherwise it stays silent on its clock.
    void StartOnDevice(const AudioSource& s, Voice& v, int preferred);
    void ReleaseChannel(Voice& v);
    void PauseChannel(Voice& v, bool pause);
    void ApplyVolume(const AudioSource& s, Voice& v);
    // Loop changes, finished sounds and volumes of one source.
    void Upkeep(AudioSource& s, double now);

    std::vector<AudioSource*> sources_;  // registered: enabled and active
    std::vector<bool> channelBusy_;      // by mixer channel, while the device is open
    std::deque<AudioEvent> events_;
    float master_ = 1;
    bool deviceOpen_ = false;
};

class AudioSource final : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<AudioClip> c) : clip(std::move(c)) {}
    ~AudioSource() override;
    const char* TypeName() const override { return "AudioSource"; }
    // "Play", "Stop", "Pause", "UnPause" (for buttons and animation events).
    const OpTable* GetOps() const override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1 (clamped when applied)
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;  // keeps playing, silently

    // Plays `clip` from its beginning (restarting it when it is playing or paused).
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Freezes every sound of this source where it is; UnPause continues from there.
    void Pause();
    void UnPause();
    // Layers a clip over whatever plays, at volume * volumeScale, never looping.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);

    // A sound of this source is audible on its clock (muted ones count, paused ones do not).
    bool isPlaying() const;
    // The Play() clip is paused.
    bool isPaused() const;
    // Seconds into the Play() clip (within the current cycle when looping; frozen while paused); 0
    // once it is stopped or over.
    float time() const;
    // What reaches the mixer for the Play() clip: master * volume, 0 when muted; 0..1.
    float outputVolume() const;

    // Joins the system's upkeep; plays the clip when playOnAwake.
    void OnEnable() override;
    // Silences every sound of this source and leaves the upkeep.
    void OnDisable() override;

private:
    friend class AudioSystem;
    double now() const;
    // The system, with this source registered.
    AudioSystem& System();
    // False (and a warning naming `what`) when the source is disabled or its object inactive.
    bool CanPlay(const char* what) const;
    // Ends every sound; records a "Stop" when `record` and something was sounding or paused.
    void Silence(bool record);
    // The Play() clip's loop flag follows the field; turning it off lets the current cycle finish.
    void SyncLoop(double now);
    float VoiceVolume(const detail::AudioVoice& v) const;

    AudioSystem* system_ = nullptr;             // set while registered
    std::unique_ptr<detail::AudioVoice> main_;  // the Play() sound, while it plays or is paused
    std::vector<detail::AudioVoice> oneShots_;
};

}  // namespace engine
