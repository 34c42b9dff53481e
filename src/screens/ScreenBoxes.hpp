#pragma once
// The box screen. For now only its way back to the map; the boxes and the minigame come later.
#include "engine/Engine.hpp"

class GameManager;

class ScreenBoxes final : public engine::Component {
public:
    const char* TypeName() const override { return "ScreenBoxes"; }
    const engine::OpTable* GetOps() const override;

    // When created: takes the game state, or loads the loader instead when there is none.
    void Awake() override;

    // The back button.
    void Back();

private:
    engine::Ref<GameManager> GM;  // taken in Awake only
    bool isBlock = false;  // set by the first press; later presses are ignored
};
