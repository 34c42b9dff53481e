#pragma once
// The battle scene on a screen of a chosen size, for the tests that check what a player sees on it:
// the game state, the content, a screen without notches, and the screen rectangle of a HUD element
// found by name as a finger would find it.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.hpp"
#include "core/GameManager.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/PointerView.hpp"
#include "engine/UI.hpp"

namespace battle_screen {

class BattleScreen : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        content::RegisterContent(engine);
        engine::GameObject* state = engine.CreateObject("GameManager");
        state->AddComponent<GameManager>()->Init_vars();
    }

    void Size(int w, int h) {
        engine::PlatformInfo& p = engine.platform();
        p.screenWidth = w;
        p.screenHeight = h;
        p.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    }

    // The battle at this size, laid out (its first two frames have run).
    void LoadBattle(int w, int h, const char* scene = "Battle") {
        Size(w, h);
        engine.LoadSceneNow(scene);
        engine.RunFrames(2);
    }

    engine::GameObject* Named(const std::string& name) {
        engine::PointerView view(engine.Sys<engine::UISystem>());
        const auto found = view.Named(name);
        return found.empty() ? nullptr : found.front();
    }
    engine::Rect RectOf(engine::GameObject* go) {
        return go->GetComponent<engine::RectTransform>()->ScreenRect();
    }
    engine::Rect RectOf(const std::string& name) {
        engine::GameObject* go = Named(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? RectOf(go) : engine::Rect{};
    }

    engine::Engine engine;
};

}  // namespace battle_screen
