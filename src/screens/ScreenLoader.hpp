#pragma once
// The first screen: asks for consent once, then loads the game in a few visible steps behind a
// progress slider and moves on to the intro (new game) or the map.
#include "engine/Engine.hpp"
#include "engine/UI.hpp"

class ScreenLoader final : public engine::Component {
public:
    const char* TypeName() const override { return "ScreenLoader"; }
    const engine::OpTable* GetOps() const override;

    // First frame: loads at once when consent was given before (or on the web player), otherwise
    // shows the consent pop-up and waits for its accept button.
    void Start() override;

    // The consent pop-up's accept action: records consent, then starts the loading steps.
    void StartLoading();
    // Sets the pop-up's texts in the game's language ("RU" or "EN"; others keep what they show).
    void Translate();

    // Configured in the scene.
    engine::Ref<engine::Slider> slider;         // loading progress 0..1
    engine::Ref<engine::GameObject> gdprPopUp;  // the consent pop-up, hidden until needed
    engine::Ref<engine::Text> txtTitle, txtBody, txtAccept, txtPolicy;
    float t = 0.1f;  // seconds of game time between loading steps

private:
    engine::Routine load_data();
    void SetProgress(float v);
};
