#pragma once
// The opening story before the first battle: four pictures pop up one after another, two seconds
// apart, and the one button reads "Skip" until all four are shown, then "Continue". Pressing it at
// any time goes to the map; the intro never leaves by itself.
#include <array>

#include "core/GameStateRef.hpp"
#include "engine/Engine.hpp"
#include "engine/UI.hpp"

class ScreenIntro final : public engine::Component {
public:
    const char* TypeName() const override { return "ScreenIntro"; }
    const engine::OpTable* GetOps() const override;

    // When created: without a game state the loader is loaded instead, at once.
    void Awake() override;
    // First frame: hides the pictures (scale 0), sets the label and starts Algoritm.
    void Start() override;

    // The button: the first press leads to the map and stops the pictures; later presses are ignored.
    void Skip();
    // "Skip" in the game's language.
    void Translate();
    // "Continue" in the game's language.
    void Translate2();

    // Configured in the scene: the four pictures, in story order, and the button's label.
    engine::Ref<engine::GameObject> img_1, img_2, img_3, img_4;
    engine::Ref<engine::Text> txt_skip;

private:
    engine::Routine Algoritm();
    // One picture grows from nothing to its full size.
    static void PopIn(const engine::Ref<engine::GameObject>& img);

    GameStateRef GM{*this};  // the game state
    bool isBlock = false;    // set by the first press; later presses are ignored
};
