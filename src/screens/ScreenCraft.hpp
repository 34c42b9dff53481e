#pragma once
// The craft screen. For now only its way back to the map; the merge boards come later.
#include "engine/Engine.hpp"

class GameManager;

class ScreenCraft final : public engine::Component {
public:
    const char* TypeName() const override { return "ScreenCraft"; }
    const engine::OpTable* GetOps() const override;

    // When created: takes the game state, or loads the loader instead when there is none.
    void Awake() override;

    // The back button.
    void Quit();

private:
    engine::Ref<GameManager> GM;  // taken in Awake only
    bool isBlock = false;  // set by the first press; later presses are ignored
};
