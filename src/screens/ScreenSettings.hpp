#pragma once
// The settings panel over the map. For now it only opens and closes; the volumes, the language and
// the progress reset come with the panel's own content.
#include "engine/Engine.hpp"
#include "engine/UI.hpp"

class GameManager;

class ScreenSettings final : public engine::Component {
public:
    const char* TypeName() const override { return "ScreenSettings"; }
    const engine::OpTable* GetOps() const override;

    // Opens the panel (sound 25).
    void Init();
    // Closes it (sound 12) and saves the game state, which keeps the volumes.
    void Close();
    void Translate();

    // Configured in the scene.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> NameTxt;  // the title

private:
    engine::Ref<GameManager> GM;
};
