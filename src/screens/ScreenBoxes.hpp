#pragma once
// The box screen. For now only its way back to the map; the boxes and the minigame come later.
#include "engine/Engine.hpp"

class GameManager;

class ScreenBoxes final : public engine::Component {
public:
    const char* TypeName() const override { return "ScreenBoxes"; }
    const engine::OpTable* GetOps() const override;

    // When created: without a game state the loader is loaded instead.
    void Awake() override;
    // First frame: takes the game state (again).
    void Start() override;

    // The back button.
    void Back();

private:
    engine::Ref<GameManager> GM;
    bool isBlock = false;  // set by the first press; later presses are ignored
};
