#pragma once
// A SoundManager with its six channels and fifty silent clips, for tests that need the sound object
// without synthesizing the real bank.
#include <string>
#include <vector>

#include "core/SoundManager.hpp"
#include "engine/Audio.hpp"
#include "engine/Engine.hpp"

namespace core_test {

inline SoundManager* MakeSilentSoundManager(engine::Engine& engine) {
    engine.BeginBuild();
    engine::GameObject* root = engine.CreateObject("SoundManager");
    auto* s = root->AddComponent<SoundManager>();
    auto channel = [&](const char* name) {
        return engine.CreateObject(name, root)->AddComponent<engine::AudioSource>();
    };
    s->musicSource = channel("Music");
    s->channel_1 = channel("Channel_1");
    s->channel_2 = channel("Channel_2");
    s->channel_3 = channel("Channel_3");
    s->channel_4 = channel("Channel_4");
    s->super_channel = channel("Super");
    for (int n = 0; n < 50; ++n)
        s->audioArr.push_back(
            engine::AudioClip::FromSamples("s" + std::to_string(n), std::vector<int16_t>(441, 0)));
    engine.EndBuild();
    return s;
}

}  // namespace core_test
