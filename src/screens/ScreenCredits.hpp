#pragma once
// The credits panel over the map. For now it only opens and closes; the credits, the links and the
// developer lock come with the panel's own content.
#include "engine/Engine.hpp"
#include "engine/UI.hpp"

class GameManager;

class ScreenCredits final : public engine::Component {
public:
    const char* TypeName() const override { return "ScreenCredits"; }
    const engine::OpTable* GetOps() const override;

    // Opens the panel.
    void Init();
    // Closes it (sound 12).
    void Close();
    void Translate();

    // Configured in the scene.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> titleTxt;

private:
    engine::Ref<GameManager> GM;
};
