#pragma once
// A headless game that has passed the loader (consent given), for the hub screens' tests: open a
// scene, run its first frame, count the sounds it played.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/PrefsStore.hpp"
#include "engine/Settings.hpp"
#include "engine/UI.hpp"
#include "support/StartFromLoader.hpp"
#include "support/TestSupport.hpp"

namespace hub_test {

// Seconds a rewarded ad of the desktop stand-in lasts before its reward is earned.
inline double AdSeconds() {
    return engine::Settings::Current().ads.adLengthSeconds;
}

class HubTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        gm = test_support::StartFromLoader(engine);  // the loading steps, then the fade into the intro
        ASSERT_NE(gm, nullptr);
        ASSERT_EQ(engine.ActiveScene(), "Intro");
        gm->language = "EN";
    }

    // Loads the scene at once and runs its first frame (the screens' Start).
    void Open(const std::string& scene) {
        engine.LoadSceneNow(scene);
        engine.RunFrames(1);
        engine.Sys<engine::AudioSystem>().ClearEvents();
    }

    // Times sound number n was played since the scene was opened.
    int Sounds(int n) {
        const SoundManager* sound = SoundManager::instance;
        return sound ? test_support::PlaysOf(engine, *sound, n) : 0;
    }

    // A new game's boards: item 0 in cell 0 of each, the rest empty.
    void ClearBoards() {
        for (auto* board : {&gm->helmetArr, &gm->armorArr, &gm->weaponArr}) {
            board->fill(-1);
            (*board)[0] = 0;
        }
    }

    template <class T>
    T* Find() const {
        return engine.FindObjectOfType<T>();
    }

    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

    engine::Engine engine;
    GameManager* gm = nullptr;
};

}  // namespace hub_test
