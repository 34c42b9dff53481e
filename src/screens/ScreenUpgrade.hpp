#pragma once
// The upgrade screen. For now only its way back to the map; the upgrade rows come later.
#include "engine/Engine.hpp"

class GameManager;

class ScreenUpgrade final : public engine::Component {
public:
    const char* TypeName() const override { return "ScreenUpgrade"; }
    const engine::OpTable* GetOps() const override;

    // When created: takes the game state, or loads the loader instead when there is none.
    void Awake() override;

    // The back button.
    void Back();

private:
    engine::Ref<GameManager> GM;  // taken in Awake only
    bool isBlock = false;  // set by the first press; later presses are ignored
};
