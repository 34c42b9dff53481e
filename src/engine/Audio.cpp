/*
 * Plays sound clips through SDL_mixer, but takes each voice's position and end from the engine's
 * unscaled clock, so playback state advances the same way with no device or no free channel. A
 * source joins the system when enabled. Play and PlayOneShot create voices, which claim a mixer
 * channel if one is free. EndOfFrame then applies loop changes, drops finished voices with their
 * channels and refreshes volumes. Clips build their mixer copy on first use, and those copies must
 * be freed before the mixer closes. The process-wide device owner and the list of clips with
 * copies are shared state.
 */
#include "engine/Audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <unordered_set>

#include "engine/Due.hpp"
#include "engine/Log.hpp"

namespace engine {

namespace {
// SDL_mixer is one per process, so is the device: the system holding it, or null.
AudioSystem* g_deviceOwner = nullptr;

// Clips holding a mixer copy; only touched while a device is open (main thread).
std::unordered_set<AudioClip*>& ChunkedClips() {
    // Holds raw pointers, so a clip must leave the set before it dies; FreeChunk does that.
    static std::unordered_set<AudioClip*> clips;
    return clips;
}

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Little-endian writers over a pre-sized buffer (WAV fields are little-endian on every host).
uint8_t* PutLE(uint8_t* p, uint32_t v, int bytes) {
    // Lowest byte first: 44100 (0xAC44) in two bytes is written as 0x44, 0xAC. The returned
    // pointer is just past the field, so calls chain.
    for (int i = 0; i < bytes; ++i) *p++ = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
    return p;
}
uint8_t* PutTag(uint8_t* p, const char* tag) {
    // Exactly four characters and no terminator, as RIFF tags require.
    std::memcpy(p, tag, 4);
    return p + 4;
}

// Brings up SDL audio and the mixer; `driver` forces one SDL audio driver for this attempt only.
bool TryOpenMixer(const char* driver, std::string& error) {
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    // SDL counts subsystem starts, so a success here needs one matching quit: below if the mixer
    // fails, otherwise in CloseDevice.
    bool up = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!up) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(AudioSystem::kFrequency, MIX_DEFAULT_FORMAT, 2, AudioSystem::kChunkSamples) != 0) {
        // Read the message before shutting SDL audio down, which could replace it.
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}
}  // namespace

// ====================================================================== AudioClip

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int rate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), rate_(rate) {
    if (channels_ != 1 && channels_ != 2) {
        Debug::LogWarning("audio: clip '" + name_ + "' has " + std::to_string(channels_) +
                          " channels; treated as mono");
        // Sample values are kept as they are, so 600 values marked as 6 channels become 600 mono
        // frames. From here on channels_ is 1 or 2, which the divisions below rely on.
        channels_ = 1;
    }
    if (rate_ <= 0) rate_ = kDefaultRate;
    // Drops an incomplete last frame: 7 stereo values become 6, giving 3 frames.
    samples_.resize(samples_.size() - samples_.size() % channels_);
    frames_ = samples_.size() / channels_;
    length_ = static_cast<double>(frames_) / rate_;
}

// A clip with a length but no samples. DeviceChunk gives null for it, so its voices take no
// channel and simply run out on the clock.
std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, size_t frames, int channels, int rate) {
    auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<int16_t>{}, channels, rate);
    clip->frames_ = frames;
    // Uses the clip's own rate, not the argument, since the constructor replaces a rate of zero or
    // less. 22050 frames at 44100 Hz last 0.5 seconds.
    clip->length_ = static_cast<double>(frames) / clip->rate_;
    return clip;
}

AudioClip::~AudioClip() {
    // Also takes this clip out of ChunkedClips, which CloseDevice would otherwise follow to a dead
    // object.
    FreeChunk();
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int channels, int rate) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, rate);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    SDL_AudioSpec wav{};
    Uint8* raw = nullptr;
    Uint32 rawLen = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &raw, &rawLen)) {
        Debug::LogWarning("audio: cannot load '" + path + "': " + SDL_GetError());
        return nullptr;
    }
    // More than two channels are converted down to stereo. The rate is the same on both sides of
    // the conversion, so the clip keeps the file's own rate.
    const int outChannels = wav.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, outChannels, wav.freq) <
        0) {
        SDL_FreeWAV(raw);
        Debug::LogWarning("audio: cannot convert '" + path + "': " + SDL_GetError());
        return nullptr;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size. 1000 bytes of
    // 8-bit mono need a factor of 2, and the result is 2000 bytes, or 1000 samples.
    std::vector<uint8_t> work(static_cast<size_t>(rawLen) * std::max(cvt.len_mult, 1));
    std::memcpy(work.data(), raw, rawLen);
    SDL_FreeWAV(raw);
    size_t bytes = rawLen;
    if (cvt.needed) {
        cvt.buf = work.data();
        cvt.len = static_cast<int>(rawLen);
        if (SDL_ConvertAudio(&cvt) < 0) {
            Debug::LogWarning("audio: cannot convert '" + path + "': " + SDL_GetError());
            return nullptr;
        }
        // The converted size can differ from the input size; without a conversion the raw length
        // stands.
        bytes = static_cast<size_t>(cvt.len_cvt);
    }
    std::vector<int16_t> samples(bytes / sizeof(int16_t));
    // The division above drops an odd trailing byte, and copying avoids reading 16-bit values
    // through a byte pointer.
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
    // The clip is named after the file without folder or extension: "sfx/door.wav" gives "door".
    return FromSamples(std::filesystem::path(path).stem().string(), std::move(samples), outChannels,
                       wav.freq);
}

// Builds a complete WAV file image in memory. For 100 stereo frames blockAlign is 4 and dataBytes
// 400, so the image takes 444 bytes. A clip without samples gives just the header.
std::vector<uint8_t> AudioClip::EncodeWav() const {
    constexpr size_t kHeaderBytes = 44;
    const auto dataBytes = static_cast<uint32_t>(samples_.size() * sizeof(int16_t));
    const auto blockAlign = static_cast<uint32_t>(channels_ * sizeof(int16_t));
    std::vector<uint8_t> out(kHeaderBytes + dataBytes);
    uint8_t* p = out.data();
    p = PutTag(p, "RIFF");
    // The RIFF size leaves out the tag and the size field itself: 44 - 8 = 36 header bytes, plus
    // the data.
    p = PutLE(p, 36 + dataBytes, 4);
    p = PutTag(p, "WAVE");
    p = PutTag(p, "fmt ");
    p = PutLE(p, 16, 4);  // format block size
    p = PutLE(p, 1, 2);   // integer PCM
    p = PutLE(p, static_cast<uint32_t>(channels_), 2);
    p = PutLE(p, static_cast<uint32_t>(rate_), 4);
    p = PutLE(p, static_cast<uint32_t>(rate_) * blockAlign, 4);  // bytes per second
    p = PutLE(p, blockAlign, 2);
    p = PutLE(p, 16, 2);  // bits per sample
    p = PutTag(p, "data");
    p = PutLE(p, dataBytes, 4);
    // The cast keeps the bit pattern of negative samples: -2 becomes 0xFFFE, written as FE FF.
    for (int16_t s : samples_) p = PutLE(p, static_cast<uint16_t>(s), 2);
    return out;
}

Mix_Chunk* AudioClip::DeviceChunk() {
    // Returns the cached copy, or null when no device is open or the clip has no samples; callers
    // must handle null.
    if (chunk_ || !g_deviceOwner || samples_.empty()) return chunk_;
    // The mixer converts a WAV image to the device format and owns the result.
    std::vector<uint8_t> wav = EncodeWav();
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    // The 1 makes the mixer close the stream. The sound is fully read before this returns, so the
    // local WAV buffer may go away. A failure is not remembered, so the next start tries again.
    chunk_ = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk_) {
        Debug::LogWarning("audio: clip '" + name_ + "' cannot be handed to the mixer: " + Mix_GetError());
        return nullptr;
    }
    ChunkedClips().insert(this);
    return chunk_;
}

void AudioClip::FreeChunk() {
    if (!chunk_) return;
    // No channel may still read it (Mix_FreeChunk would halt them too; be explicit).
    const int n = Mix_AllocateChannels(-1);
    for (int ch = 0; ch < n; ++ch)
        if (Mix_GetChunk(ch) == chunk_ && Mix_Playing(ch)) Mix_HaltChannel(ch);
    Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
    ChunkedClips().erase(this);
}

bool detail::AudioVoice::Finished(double now) const {
    // Decided by the clock, never by the mixer, so a voice without a channel ends on time too. A
    // looping voice never finishes.
    return !loop && IsDue(Elapsed(now), clip->length());
}

// ====================================================================== AudioSystem

AudioSystem::AudioSystem(Engine& e) : Subsystem(e) {}

AudioSystem::~AudioSystem() {
    // The device goes first, while the source list is still intact. Clearing system_ afterwards
    // keeps a source that outlives the system from calling into it.
    CloseDevice();
    for (auto* s : sources_) s->system_ = nullptr;
}

bool AudioSystem::OpenDevice() {
    if (deviceOpen_) return true;
    if (g_deviceOwner) {
        Debug::LogWarning("audio: the device is held by another engine; running without sound");
        return false;
    }
    std::string firstError;
    // Tries SDL's own choice of driver first, then the dummy driver, which accepts sound without
    // output. If both fail the engine runs on with voices that have no channel.
    if (!TryOpenMixer(nullptr, firstError)) {
        std::string dummyError;
        if (!TryOpenMixer("dummy", dummyError)) {
            Debug::LogWarning("audio: no device (" + firstError + "; dummy driver: " + dummyError +
                              "); running without sound");
            return false;
        }
        Debug::Log("audio: no sound card (" + firstError + "); using the dummy driver");
    }
    Mix_AllocateChannels(kMixChannels);
    // Indexed by mixer channel number, so its size must match the channels allocated above.
    channelBusy_.assign(kMixChannels, false);
    deviceOpen_ = true;
    g_deviceOwner = this;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    Debug::Log("audio: device open (" + std::string(driver ? driver : "?") + ", " + std::to_string(rate) +
               " Hz, " + std::to_string(channels) + " channels)");
    return true;
}

void AudioSystem::CloseDevice() {
    if (!deviceOpen_) return;
    // Halt first: after this the mixer thread reads no chunk, so they can all be freed.
    Mix_HaltChannel(-1);
    // Voices survive the close and keep their clocks; they merely lose their channels. Opening the
    // device again does not give running voices a channel.
    for (auto* s : sources_) {
        if (s->main_) s->main_->channel = -1;
        for (auto& v : s->oneShots_) v.channel = -1;
    }
    // Iterates over a copy because FreeChunk erases from the set, which would invalidate the
    // iterator.
    std::vector<AudioClip*> chunked(ChunkedClips().begin(), ChunkedClips().end());
    for (auto* c : chunked) c->FreeChunk();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    channelBusy_.clear();
    deviceOpen_ = false;
    g_deviceOwner = nullptr;
}

void AudioSystem::SetMasterVolume(float v) {
    // Applied to running voices at once rather than at the end of the frame.
    master_ = Clamp01(v);
    for (auto* s : sources_) {
        if (s->main_) ApplyVolume(*s, *s->main_);
        for (auto& o : s->oneShots_) ApplyVolume(*s, o);
    }
}

int AudioSystem::channelsInUse() const {
    return static_cast<int>(std::count(channelBusy_.begin(), channelBusy_.end(), true));
}

size_t AudioSystem::voiceCount() const {
    const double t = engine_.unscaledTime();
    size_t n = 0;
    for (auto* s : sources_) {
        // Finished voices stay stored until the next Upkeep, so they are filtered out here. Voices
        // without a channel do count.
        if (s->main_ && !s->main_->Finished(t)) ++n;
        for (auto& o : s->oneShots_) n += o.Finished(t) ? 0 : 1;
    }
    return n;
}

void AudioSystem::EndOfFrame() {
    const double t = engine_.unscaledTime();
    for (auto* s : sources_) Upkeep(*s, t);
}

void AudioSystem::Upkeep(AudioSource& s, double now) {
    // Must come before the Finished test, which reads the voice's own copy of the loop flag, not
    // the source's.
    s.SyncLoop(now);
    if (s.main_) {
        Voice& v = *s.main_;
        if (v.Finished(now)) {
            // This also ends a voice whose loop was switched off: its channel may still be looping
            // in the mixer until the clock halts it here.
            ReleaseChannel(v);
            s.main_.reset();
        } else {
            // Loop switched on after a single-pass start: the mixer let the pass end; go on looping.
            if (v.loop && v.channel >= 0 && !v.deviceLoops && !v.paused && Mix_Playing(v.channel) == 0) {
                Mix_PlayChannel(v.channel, v.clip->DeviceChunk(), -1);
                // Keeps this branch from starting the loop again on later frames.
                v.deviceLoops = true;
            }
            ApplyVolume(s, v);
        }
    }
    std::erase_if(s.oneShots_, [&](Voice& v) {
        if (!v.Finished(now)) return false;
        // The channel must be given back before the voice is erased, or it would stay marked busy.
        ReleaseChannel(v);
        return true;
    });
    for (auto& v : s.oneShots_) ApplyVolume(s, v);
}

void AudioSystem::Register(AudioSource& s) {
    // Makes repeated calls harmless; System() registers on each use.
    if (s.system_ == this) return;
    s.system_ = this;
    sources_.push_back(&s);
}

void AudioSystem::Unregister(AudioSource& s) {
    std::erase(sources_, &s);
    s.system_ = nullptr;
}

void AudioSystem::Record(const AudioSource& s, const AudioClip* clip, const char* action, float volume) {
    // Logs the request, whether or not it was audible: the volume comes before master volume and
    // mute, and the loop flag is the source's. The oldest entries drop out beyond kMaxEvents.
    events_.push_back({engine_.unscaledTime(), s.gameObject().name, clip ? clip->name() : std::string(),
                       action, volume, s.loop});
    while (events_.size() > kMaxEvents) events_.pop_front();
}

void AudioSystem::StartOnDevice(const AudioSource& s, Voice& v, int preferred) {
    if (!deviceOpen_) return;
    Mix_Chunk* chunk = v.clip->DeviceChunk();
    if (!chunk) return;
    const int n = static_cast<int>(channelBusy_.size());
    int ch = -1;
    // A preferred channel is used only if it is free; otherwise the lowest free one is taken.
    if (preferred >= 0 && preferred < n && !channelBusy_[preferred]) {
        ch = preferred;
    } else {
        for (int i = 0; i < n && ch < 0; ++i)
            if (!channelBusy_[i]) ch = i;
    }
    if (ch < 0) return;  // every channel taken: this sound runs silently on its clock
    v.channel = ch;
    // No real volume is -1, so ApplyVolume is sure to send one. It runs before playback starts, so
    // the sound does not begin at the volume left by the channel's previous voice.
    v.appliedVolume = -1;
    ApplyVolume(s, v);
    if (Mix_PlayChannel(ch, chunk, v.loop ? -1 : 0) < 0) {
        Debug::LogWarning("audio: cannot play '" + v.clip->name() + "': " + Mix_GetError());
        v.channel = -1;
        return;
    }
    // Marked only after a successful start, so a failed one costs no channel. It stays busy until
    // ReleaseChannel, even if the mixer has already reached the end.
    channelBusy_[ch] = true;
    v.deviceLoops = v.loop;
}

void AudioSystem::ReleaseChannel(Voice& v) {
    if (v.channel < 0) return;
    if (deviceOpen_) {
        Mix_HaltChannel(v.channel);
        if (v.channel < static_cast<int>(channelBusy_.size())) channelBusy_[v.channel] = false;
    }
    v.channel = -1;
}

void AudioSystem::PauseChannel(Voice& v, bool pause) {
    if (v.channel < 0 || !deviceOpen_) return;
    if (pause)
        Mix_Pause(v.channel);
    else
        Mix_Resume(v.channel);
}

void AudioSystem::ApplyVolume(const AudioSource& s, Voice& v) {
    if (v.channel < 0 || !deviceOpen_) return;
    // Full volume is 128 in the mixer: master 0.5 with voice volume 0.5 gives 32. Unchanged values
    // are not sent again.
    const int vol = static_cast<int>(std::lround(master_ * s.VoiceVolume(v) * MIX_MAX_VOLUME));
    if (vol == v.appliedVolume) return;
    Mix_Volume(v.channel, vol);
    v.appliedVolume = vol;
}

// ====================================================================== AudioSource

AudioSource::~AudioSource() {
    // OnDisable has normally silenced it already; this guards a source freed some other way.
    if (!system_) return;
    if (main_) system_->ReleaseChannel(*main_);
    for (auto& v : oneShots_) system_->ReleaseChannel(v);
    system_->Unregister(*this);
}

const OpTable* AudioSource::GetOps() const {
    static const OpTable ops = {
        {"Play", Op(&AudioSource::Play)},
        {"Stop", Op(&AudioSource::Stop)},
        {"Pause", Op(&AudioSource::Pause)},
        {"UnPause", Op(&AudioSource::UnPause)},
    };
    return &ops;
}

double AudioSource::now() const {
    // The same clock EndOfFrame uses, so positions and ends agree.
    return engine().unscaledTime();
}

AudioSystem& AudioSource::System() {
    // Joins at OnEnable; a call from another component's Awake can come first.
    AudioSystem& sys = engine().Sys<AudioSystem>();
    sys.Register(*this);
    return sys;
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning(std::string("AudioSource.") + what + " on '" + gameObject().name +
                      "' ignored: the source is disabled or its object inactive");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!clip) {
        Debug::LogWarning("AudioSource.Play on '" + gameObject().name + "' ignored: no clip");
        return;
    }
    AudioSystem& sys = System();
    int channel = -1;  // a restart keeps the source on its own channel
    if (main_) {
        channel = main_->channel;
        // Freed before the new voice starts, so StartOnDevice finds the old channel available.
        // One-shots keep playing through a restart.
        sys.ReleaseChannel(*main_);
    }
    main_ = std::make_unique<detail::AudioVoice>();
    // The voice shares ownership of the clip, so assigning another clip to the source does not
    // disturb the sound already playing.
    main_->clip = clip;
    main_->start = now();
    main_->loop = loop;
    sys.StartOnDevice(*this, *main_, channel);
    sys.Record(*this, clip.get(), "Play", volume);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!oneShot) {
        Debug::LogWarning("AudioSource.PlayOneShot on '" + gameObject().name + "' ignored: no clip");
        return;
    }
    AudioSystem& sys = System();
    detail::AudioVoice v;
    v.clip = std::move(oneShot);
    v.volumeScale = volumeScale;
    v.start = now();
    // Stored before it starts, because StartOnDevice writes the channel into the voice it is
    // given.
    oneShots_.push_back(std::move(v));
    sys.StartOnDevice(*this, oneShots_.back(), -1);
    sys.Record(*this, oneShots_.back().clip.get(), "PlayOneShot", volume * volumeScale);
}

void AudioSource::Stop() {
    if (!isActiveAndEnabled()) return;  // an inactive source is silent already
    // Taken before Silence drops the main voice, and holding it keeps the clip alive for the log
    // entry. Silence is told not to record, so a stop is logged once, even when nothing was
    // sounding.
    std::shared_ptr<AudioClip> named = main_ ? main_->clip : clip;
    Silence(false);
    System().Record(*this, named.get(), "Stop", volume);
}

void AudioSource::Pause() {
    if (!isActiveAndEnabled()) return;
    AudioSystem& sys = System();
    const double t = now();
    // Brings the position in line with the current loop flag before it is frozen.
    SyncLoop(t);
    auto pause = [&](detail::AudioVoice& v) {
        // A second Pause must not overwrite the position saved by the first, and finished voices
        // are left for Upkeep.
        if (v.paused || v.Finished(t)) return;
        v.pausedElapsed = v.Elapsed(t);
        v.paused = true;
        sys.PauseChannel(v, true);
    };
    if (main_) pause(*main_);
    for (auto& v : oneShots_) pause(v);
    sys.Record(*this, main_ ? main_->clip.get() : clip.get(), "Pause", volume);
}

void AudioSource::UnPause() {
    if (!isActiveAndEnabled()) return;
    AudioSystem& sys = System();
    const double t = now();
    auto resume = [&](detail::AudioVoice& v) {
        if (!v.paused) return;
        // Shifts the start so the pause does not count: a voice started at 10 and paused at 13 has
        // 3 seconds elapsed; resumed at 20, its start becomes 17.
        v.start = t - v.pausedElapsed;
        v.paused = false;
        sys.PauseChannel(v, false);
    };
    if (main_) resume(*main_);
    for (auto& v : oneShots_) resume(v);
    sys.Record(*this, main_ ? main_->clip.get() : clip.get(), "UnPause", volume);
}

bool AudioSource::isPlaying() const {
    const double t = now();
    auto sounding = [t](const detail::AudioVoice& v) { return !v.paused && !v.Finished(t); };
    if (main_ && sounding(*main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), sounding);
}

bool AudioSource::isPaused() const {
    return main_ && main_->paused;
}

float AudioSource::time() const {
    if (!main_) return 0;
    const double t = now();
    if (main_->Finished(t)) return 0;
    const double e = main_->Elapsed(t);
    const double len = main_->clip->length();
    // A 2-second loop that has run for 7 seconds reads 1. The length check avoids a remainder by
    // zero.
    if (main_->loop) return len > 0 ? static_cast<float>(std::fmod(e, len)) : 0.f;
    return static_cast<float>(e);
}

float AudioSource::outputVolume() const {
    // A source that has not joined a system counts as having full master volume. One-shot scales
    // are not included.
    const float master = system_ ? system_->masterVolume() : 1.f;
    return mute ? 0.f : master * Clamp01(volume);
}

float AudioSource::VoiceVolume(const detail::AudioVoice& v) const {
    // Volume is clamped before scaling and again after: volume 2 with scale 0.5 gives 0.5, and
    // volume 0.5 with scale 3 gives 1. ApplyVolume adds the master volume.
    return mute ? 0.f : Clamp01(Clamp01(volume) * v.volumeScale);
}

// Carries a changed loop flag over to the main voice; one-shots are not affected. Switching loop
// on needs no shift, as the voice is still in its first pass.
void AudioSource::SyncLoop(double t) {
    if (!main_ || main_->loop == loop) return;
    if (loop) {
        if (main_->Finished(t)) return;  // already over; looping now would bring it back
    } else {
        // Keep the position within the current cycle, so this cycle plays to its end.
        const double len = main_->clip->length();
        // A 2-second clip looping for 7 seconds is moved to position 1, so it ends one second
        // later. With 7 seconds still elapsed it would count as finished at once.
        const double pos = len > 0 ? std::fmod(main_->Elapsed(t), len) : 0;
        if (main_->paused)
            main_->pausedElapsed = pos;
        else
            main_->start = t - pos;
    }
    main_->loop = loop;
}

void AudioSource::Silence(bool record) {
    const double t = now();
    // Must be worked out before the voices are cleared. Unlike isPlaying, this does not exclude
    // paused voices.
    bool sounding = (main_ && !main_->Finished(t)) ||
                    std::any_of(oneShots_.begin(), oneShots_.end(),
                                [t](const detail::AudioVoice& v) { return !v.Finished(t); });
    std::shared_ptr<AudioClip> named = main_ ? main_->clip : clip;
    if (system_) {
        if (main_) system_->ReleaseChannel(*main_);
        for (auto& v : oneShots_) system_->ReleaseChannel(v);
    }
    main_.reset();
    oneShots_.clear();
    if (record && sounding && system_) system_->Record(*this, named.get(), "Stop", volume);
}

void AudioSource::OnEnable() {
    System();
    // Runs at every enable, not just the first, and starts from the beginning because OnDisable
    // dropped the old voice.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Must come before Unregister, which clears the system pointer needed to release channels and
    // record the stop.
    Silence(true);
    if (system_) system_->Unregister(*this);
}

}  // namespace engine
