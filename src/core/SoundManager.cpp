#include "core/SoundManager.hpp"

#include <string>

#include "content/SoundNumbers.hpp"
#include "core/GameManager.hpp"
#include "engine/Log.hpp"

SoundManager* SoundManager::instance = nullptr;

namespace {

constexpr int kRoundRobinChannels = 4;
constexpr float kThrottleSeconds = 0.05f;  // game seconds between two throttled sounds
// Volume lost per 60 Hz frame of the fade-out: twice the fixed step, so about 0.42 s from 1 to 0.
constexpr float kFadeStepPerFrame = static_cast<float>(2 * engine::Engine::kFixedDeltaTime);

}  // namespace

const engine::OpTable* SoundManager::GetOps() const {
    static const engine::OpTable ops = {
        {"PlaySound", engine::Op(&SoundManager::PlaySound)},
        {"PlaySuperSound", engine::Op(&SoundManager::PlaySuperSound)},
        {"PlayMusic", engine::Op(&SoundManager::PlayMusic)},
        {"StopMusic", engine::Op(&SoundManager::StopMusic)},
        {"Init_FadeOut", engine::Op(&SoundManager::Init_FadeOut)},
        {"InitSound", engine::Op(&SoundManager::InitSound)},
        {"StopAllSounds", engine::Op(&SoundManager::StopAllSounds)},
        {"InitSoundVolume", engine::Op(&SoundManager::InitSoundVolume)},
        {"InitMusicVolume", engine::Op(&SoundManager::InitMusicVolume)},
        {"Click", engine::Op(&SoundManager::Click)},
        {"Click2", engine::Op(&SoundManager::Click2)},
        {"ExplodeDestroy", engine::Op(&SoundManager::ExplodeDestroy)},
        {"Hit", engine::Op(&SoundManager::Hit)},
    };
    return &ops;
}

// Runs once when the object first exists: the first sound object stays for the whole run, a copy
// made by re-entering the loader scene removes itself (children included).
void SoundManager::Awake() {
    if (instance == nullptr) {
        instance = this;
        engine().DontDestroyOnLoad(&gameObject());
    } else if (instance != this) {
        engine().Destroy(&gameObject());
    }
}

// Runs at the end of the frame the object was destroyed in.
void SoundManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::AudioSource* SoundManager::RoundRobinChannel() const {
    switch (id) {
        case 1:
            return channel_1.get();
        case 2:
            return channel_2.get();
        case 3:
            return channel_3.get();
        case 4:
            return channel_4.get();
        default:
            return nullptr;
    }
}

std::shared_ptr<engine::AudioClip> SoundManager::ClipFor(int n, const char* caller) const {
    if (n >= 0 && static_cast<size_t>(n) < audioArr.size() && audioArr[n]) return audioArr[n];
    engine::Debug::LogWarning(std::string("SoundManager.") + caller + ": no clip for sound " +
                              std::to_string(n));
    return nullptr;
}

// A missing clip or channel plays nothing and leaves the round-robin position where it is, so the
// next good sound does not skip a channel.
void SoundManager::PlaySound(int mname) {
    auto clip = ClipFor(mname, "PlaySound");
    if (!clip) return;
    engine::AudioSource* channel = RoundRobinChannel();
    if (!channel) {
        engine::Debug::LogWarning("SoundManager.PlaySound: effect channel " + std::to_string(id) +
                                  " is missing");
        return;
    }
    channel->clip = std::move(clip);
    channel->Play();  // cuts off whatever still plays there
    id = id % kRoundRobinChannels + 1;
}

void SoundManager::PlaySuperSound(int mname) {
    auto clip = ClipFor(mname, "PlaySuperSound");
    if (!clip) return;
    if (!super_channel) {
        engine::Debug::LogWarning("SoundManager.PlaySuperSound: the super channel is missing");
        return;
    }
    super_channel->clip = std::move(clip);
    super_channel->Play();
}

void SoundManager::PlayMusic(int n) {
    if (!musicSource) {
        engine::Debug::LogWarning("SoundManager.PlayMusic: the music channel is missing");
        return;
    }
    if (n != musName) {
        auto clip = ClipFor(n, "PlayMusic");
        if (!clip) return;
        musName = n;
        musicSource->clip = std::move(clip);
    }
    if (GameManager::instance) musicSource->volume = GameManager::instance->musVolume;
    musicSource->Play();  // from the beginning, also when the same track was playing
    StopRoutine("FadeOut");
}

void SoundManager::StopMusic() {
    if (musicSource) musicSource->Pause();
}

void SoundManager::Init_FadeOut() {
    if (musicSource && musicSource->isPlaying()) StartRoutine("FadeOut", FadeOut());
}

// Once per frame until silent; the track keeps running at volume 0 until the next PlayMusic.
engine::Routine SoundManager::FadeOut() {
    while (musicSource && musicSource->volume > 0) {
        musicSource->volume -= kFadeStepPerFrame * static_cast<float>(engine().frames60());
        if (musicSource->volume <= 0) break;
        co_await engine::NextFrame();
    }
    if (musicSource) musicSource->volume = 0;
}

void SoundManager::InitSoundVolume(float n) {
    for (auto* channel :
         {channel_1.get(), channel_2.get(), channel_3.get(), channel_4.get(), super_channel.get()})
        if (channel) channel->volume = n;
}

void SoundManager::InitMusicVolume(float n) {
    StopAllRoutines();  // a running fade-out ends here
    if (musicSource) musicSource->volume = n;
}

// Called at every scene change, so throttle times never carry over into the next scene.
void SoundManager::InitSound() {
    timeArr.fill({});
    // Without a game state the channels keep the volume they have.
    if (GameManager::instance) InitSoundVolume(GameManager::instance->soundVolume);
}

void SoundManager::StopAllSounds() {
    InitSound();
}

void SoundManager::Click() {
    PlaySound(sounds::kClick);
}

void SoundManager::Click2() {
    PlaySound(sounds::kClick2);
}

bool SoundManager::Throttle(size_t slot) {
    const double now = engine().time();  // scaled: halts while the battle is paused
    if (!timeArr[slot].IsDue(now)) return false;
    timeArr[slot].Start(now, kThrottleSeconds);
    return true;
}

void SoundManager::ExplodeDestroy() {
    if (Throttle(0)) PlaySound(sounds::kEnemyDestroyed);
}

void SoundManager::Hit() {
    if (Throttle(1)) PlaySound(engine().random().Range(sounds::kHit1, sounds::kHit3));
}
