#pragma once
// The one sound object: a music channel, four round-robin effect channels and a "super" channel for
// one long effect, playing clips from a single list addressed by sound number (0 battle music,
// 1 map music, the rest effects). Kept across scene loads like the game state.
#include <array>
#include <memory>
#include <vector>

#include "engine/Audio.hpp"
#include "engine/Deadline.hpp"
#include "engine/Engine.hpp"

class SoundManager final : public engine::Component {
public:
    const char* TypeName() const override { return "SoundManager"; }
    const engine::OpTable* GetOps() const override;

    // Becomes the instance and survives scene loads, or destroys itself when one exists.
    void Awake() override;
    void OnDestroy() override;

    static SoundManager* instance;

    // Configured channels (AudioSource components, normally on child objects of this one).
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> channel_1, channel_2, channel_3, channel_4;
    engine::Ref<engine::AudioSource> super_channel;
    // All clips, indexed by sound number; null where a number has no clip.
    std::vector<std::shared_ptr<engine::AudioClip>> audioArr;

    int musName = -1;                            // clip last put on the music channel
    int id = 1;                                  // effect channel 1..4 the next PlaySound uses
    std::array<engine::Deadline, 10> timeArr{};  // throttles (game time): [0] enemy destroyed, [1] hit

    void PlaySound(int mname);
    void PlaySuperSound(int mname);
    void PlayMusic(int n);
    void StopMusic();
    void Init_FadeOut();
    void InitSound();
    void StopAllSounds();
    void InitSoundVolume(float n);
    void InitMusicVolume(float n);
    void Click();
    void Click2();
    void ExplodeDestroy();
    void Hit();

private:
    engine::Routine FadeOut();
    // The round-robin channel `id` names; null when it is not configured.
    engine::AudioSource* RoundRobinChannel() const;
    // audioArr[n], or null with a warning naming `caller` when there is no such clip.
    std::shared_ptr<engine::AudioClip> ClipFor(int n, const char* caller) const;
    // True (and the slot started again for 0.05 game seconds) when timeArr[slot] is due.
    bool Throttle(size_t slot);
};
