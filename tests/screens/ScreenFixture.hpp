#pragma once
// What the tests of the screens between battles stand on: the game state of a new game with its
// tables (language "EN"), a sound object with silent clips ("s<n>" is sound n), and empty "Loader"
// and "Map" scenes to leave for. A fixture adds its own screens and runs the first frame itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/SilentSoundManager.hpp"
#include "../support/TestSupport.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"

namespace screens_test {

class ScreenWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        for (const char* name : {"Loader", "Map"})
            engine.RegisterScene(name,
                                 [name](engine::Engine& e) { e.CreateObject(std::string(name) + "Root"); });
        gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
        gm->Init_vars();
        gm->language = "EN";
        sound = core_test::MakeSilentSoundManager(engine);
        gm->SM = sound;
    }

    // Sounds played since the mark (or since the start): how often number n, and every number in order.
    void MarkSounds() { engine.Sys<engine::AudioSystem>().ClearEvents(); }
    int Sounds(int n) { return test_support::PlaysOf(engine, *sound, n); }
    std::vector<int> SoundsSinceMark() {
        std::vector<int> out;
        for (const engine::AudioEvent& e : engine.Sys<engine::AudioSystem>().Events())
            if (e.action == "Play" && e.clip.size() > 1 && e.clip[0] == 's')
                out.push_back(std::stoi(e.clip.substr(1)));
        return out;
    }

    engine::Engine engine;
    GameManager* gm = nullptr;
    SoundManager* sound = nullptr;
};

}  // namespace screens_test
