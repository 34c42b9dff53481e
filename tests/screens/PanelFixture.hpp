#pragma once
// The map's settings and credits panels in a small scene of their own, on the screens' world (the
// game state, silent sounds, empty "Map" and "Loader" scenes to leave for): a canvas with the panels
// as the map builds them.
#include <gtest/gtest.h>

#include "ScreenFixture.hpp"
#include "content/MapPanels.hpp"
#include "core/GameManager.hpp"
#include "engine/Engine.hpp"
#include "engine/PrefsStore.hpp"
#include "engine/UI.hpp"
#include "screens/ScreenCredits.hpp"
#include "screens/ScreenReset.hpp"
#include "screens/ScreenSettings.hpp"

namespace panel_test {

class PanelTest : public screens_test::ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        engine::GameObject* canvas = engine::UI::CreateCanvas(engine, "Canvas");
        settings = content::BuildSettingsPanel(canvas);
        credits = content::BuildCreditsPanel(canvas);
        reset = settings->screenReset->GetComponent<ScreenReset>();
        engine.RunFrames(1);
    }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

    ScreenSettings* settings = nullptr;
    ScreenCredits* credits = nullptr;
    ScreenReset* reset = nullptr;
};

}  // namespace panel_test
