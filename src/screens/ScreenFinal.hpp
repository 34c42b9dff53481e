#pragma once
// The finale after the twentieth stage. For now only its way back to the map; the walk to the egg comes
// later.
#include "engine/Engine.hpp"

class GameManager;

class ScreenFinal final : public engine::Component {
public:
    const char* TypeName() const override { return "ScreenFinal"; }
    const engine::OpTable* GetOps() const override;

    // When created: without a game state the loader is loaded instead.
    void Awake() override;
    // First frame: takes the game state (again).
    void Start() override;

    // The back button.
    void ToMap();

private:
    engine::Ref<GameManager> GM;
    bool isBlock = false;  // set by the first press; later presses are ignored
};
