#pragma once
// The pause screen of a battle: a title, continue and quit, with the player's statistics panel
// shown while it is open.
#include "core/GameStateRef.hpp"
#include "engine/Engine.hpp"

namespace engine {
class Text;
}

class ScreenPause final : public engine::Component {
public:
    const char* TypeName() const override { return "ScreenPause"; }
    const engine::OpTable* GetOps() const override;

    GameStateRef GM{*this};  // the game state
    engine::Ref<engine::Text> txt_pause, txt_continue, txt_quit;
    engine::Ref<engine::GameObject> stats;  // the statistics panel of the player's HUD

    // Called by the battle's Pause: labels in the current language, then the screen is shown.
    void Init();
    // "RU" or "EN"; another language leaves the labels as configured.
    void Translate();
    void PressContinue();
    void PressQuit();
};
