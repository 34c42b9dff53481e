#pragma once
// The map's settings and credits panels in a small scene of their own: the game state, a silent
// sound object, a canvas with the panels as the map builds them, and empty "Map" and "Loader" scenes
// to leave for.
#include <gtest/gtest.h>

#include <string>

#include "../core/SilentSoundManager.hpp"
#include "../support/TestSupport.hpp"
#include "content/MapPanels.hpp"
#include "core/GameManager.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/PrefsStore.hpp"
#include "engine/UI.hpp"
#include "screens/ScreenCredits.hpp"
#include "screens/ScreenReset.hpp"
#include "screens/ScreenSettings.hpp"

namespace panel_test {

class PanelTest : public ::testing::Test {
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
        engine::GameObject* canvas = engine::UI::CreateCanvas(engine, "Canvas");
        settings = content::BuildSettingsPanel(canvas);
        credits = content::BuildCreditsPanel(canvas);
        reset = settings->screenReset->GetComponent<ScreenReset>();
        engine.RunFrames(1);
    }
    int Sounds(int n) { return test_support::PlaysOf(engine, *sound, n); }
    void ClearSounds() { engine.Sys<engine::AudioSystem>().ClearEvents(); }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

    engine::Engine engine;
    GameManager* gm = nullptr;
    SoundManager* sound = nullptr;
    ScreenSettings* settings = nullptr;
    ScreenCredits* credits = nullptr;
    ScreenReset* reset = nullptr;
};

}  // namespace panel_test
