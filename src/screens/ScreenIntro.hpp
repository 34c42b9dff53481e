#pragma once
// The opening story before the first battle. For now only its button: "Skip" leads to the map (the
// intro never leaves by itself).
#include "engine/Engine.hpp"
#include "engine/UI.hpp"

class GameManager;

class ScreenIntro final : public engine::Component {
public:
    const char* TypeName() const override { return "ScreenIntro"; }
    const engine::OpTable* GetOps() const override;

    // When created: takes the game state, or loads the loader instead when there is none.
    void Awake() override;
    // First frame: sets the button label.
    void Start() override;

    void Skip();
    void Translate();

    engine::Ref<engine::Text> txt_skip;

private:
    engine::Ref<GameManager> GM;  // taken in Awake only
    bool isBlock = false;  // set by the first press; later presses are ignored
};
