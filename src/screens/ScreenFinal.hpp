#pragma once
// The finale after the twentieth stage. For now only its way back to the map; the walk to the egg comes
// later.
#include "engine/Engine.hpp"

class GameManager;

class ScreenFinal final : public engine::Component {
public:
    const char* TypeName() const override { return "ScreenFinal"; }
    const engine::OpTable* GetOps() const override;

    // When created: takes the game state, or loads the loader instead when there is none.
    void Awake() override;

    // The back button.
    void ToMap();

private:
    engine::Ref<GameManager> GM;  // taken in Awake only
    bool isBlock = false;  // set by the first press; later presses are ignored
};
