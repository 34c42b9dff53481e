/*
 * Builds the sound object when the engine runs the prefab's builder: a root with its manager
 * component, then one child audio source per channel, wired into the manager's fields.
 */
#include "content/SoundManagerPrefab.hpp"

#include "content/SoundBank.hpp"
#include "core/SoundManager.hpp"
#include "engine/Audio.hpp"

namespace content {

namespace {

engine::AudioSource* AddChannel(engine::Engine& e, engine::GameObject* parent, const char* name) {
    return e.CreateObject(name, parent)->AddComponent<engine::AudioSource>();
}

engine::GameObject* BuildSoundManager(engine::Engine& e) {
    engine::GameObject* root = e.CreateObject("SoundManager");
    auto* sm = root->AddComponent<SoundManager>();
    engine::AudioSource* music = AddChannel(e, root, "Music");
    music->loop = true;
    sm->musicSource = music;
    sm->channel_1 = AddChannel(e, root, "Channel_1");
    sm->channel_2 = AddChannel(e, root, "Channel_2");
    sm->channel_3 = AddChannel(e, root, "Channel_3");
    sm->channel_4 = AddChannel(e, root, "Channel_4");
    sm->super_channel = AddChannel(e, root, "Super");
    // The list holds shared pointers to the one bank, so building this object again costs no
    // second synthesis.
    sm->audioArr = BuildSoundBank();
    return root;
}

}  // namespace

engine::Prefab SoundManagerPrefab() {
    return {"SoundManager", BuildSoundManager};
}

}  // namespace content
