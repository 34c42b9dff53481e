#pragma once
// The settings panel over the map: music and sound volumes (sliders and steps of 0.1), the language
// and the way to the progress reset. The component sits on its own object, which stays active; it
// shows and hides `panel`. Volumes apply at once and are saved when the panel closes; a language
// change reloads the map in that language.
#include "core/GameStateRef.hpp"
#include "engine/Engine.hpp"

class GameManager;
class SoundManager;
namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

class ScreenSettings final : public engine::Component {
public:
    const char* TypeName() const override { return "ScreenSettings"; }
    const engine::OpTable* GetOps() const override;

    // Opens the panel in front of the other panels, sliders at the current volumes (sound 25).
    void Init();
    // Closes it (sound 12) and saves the game state, which keeps the volumes.
    void Close();
    // Steps of 0.1 in single precision, bounded by 0 and 1 (sound 25).
    void Plus_Mus();
    void Min_Mus();
    void Plus_Sound();
    void Min_Sound();
    // A slider moved: its value becomes the volume at once.
    void ValueMUSChange();
    void ValueSOUNDChange();
    // The language, then the map again with a 0.5 s fade (sound 25). One switch per visit.
    void Ru();
    void En();
    // Hides this panel and opens the reset dialog (sound 25).
    void Open_Reset_Data();
    // "RU" or "EN"; another language leaves the labels as configured.
    void Translate();
    // The window (the page) fullscreen or not (sound 25). The scene shows the switch on the desktop
    // and the web only; a phone's game is always fullscreen.
    void Fullscreen();
    // Every frame while the panel is open: the switch's mark follows the window (F11 changes it too).
    void Update() override;

    // Configured in the scene.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> NameTxt, musTxt, soundTxt, ResetTxt;
    engine::Ref<engine::GameObject> screenReset;  // the reset panel (ScreenReset)
    engine::Ref<engine::Slider> musSlider, soundSlider;
    engine::Ref<engine::Image> ruMark, enMark;  // the language buttons; the current one is lit
    engine::Ref<engine::Text> fullscreenTxt;    // the switch's label (none where it is not shown)
    engine::Ref<engine::GameObject> fullscreenOn, fullscreenOff;  // the switch's marks

private:
    using Apply = void (*)(SoundManager&, float);  // puts a volume on the sound object's channels
    void Step(float GameManager::*volume, const engine::Ref<engine::Slider>& slider, Apply apply,
              float delta);
    void FromSlider(float GameManager::*volume, const engine::Ref<engine::Slider>& slider, Apply apply);
    void SwitchLanguage(const char* language);
    void ShowLanguage();
    void ShowFullscreen();

    GameStateRef GM{*this};  // the game state
    bool isLeaving = false;  // a language switch is reloading the map
};
