#pragma once
// The finale after the twentieth stage. The dinosaur, dressed in the player's items, walks in from
// the left to an egg and stops to breathe; the egg opens and shows a baby; then the congratulation
// and the thank-you slide into place, fireworks go up and the back button leads to the map.
//
// The walk is counted in frames, not time: each frame the dinosaur moves 0.03 to the right until
// its x is -2.4 or more (about 387 frames from -14).
#include "core/GameStateRef.hpp"
#include "engine/Engine.hpp"

class FinalDino;
class Final_Egg;
namespace engine {
class Text;
}

// Where the finale is.
enum class FinalState {
    Walk,    // the dinosaur walks in
    Opened,  // it stands at the egg; the egg opens, then the texts come
};
constexpr const char* NameOf(FinalState s) {
    switch (s) {
        case FinalState::Walk:
            return "Walk";
        case FinalState::Opened:
            return "Opened";
    }
    return nullptr;
}

class ScreenFinal final : public engine::Component {
public:
    const char* TypeName() const override { return "ScreenFinal"; }
    const engine::OpTable* GetOps() const override;

    // When created: loads the loader instead when there is no game state.
    void Awake() override;
    // First frame: the dinosaur at its start, the texts in the game's language, the finale's music.
    void Start() override;
    // Every frame while walking: one step, or the stop at the egg.
    void Update() override;

    // The egg's opening has ended: the texts slide in, the celebration and the back button show.
    void End();
    // The back button: to the map, with a short fade and the map's music. One press only.
    void ToMap();
    // "RU" or "EN"; another language leaves the texts as configured.
    void Translate();

    GameStateRef GM{*this};  // the game state
    engine::Ref<FinalDino> dino;
    engine::Ref<Final_Egg> egg;
    FinalState state = FinalState::Walk;
    engine::Ref<engine::Text> txtCongr, txtThanx;  // hidden until End
    engine::Ref<engine::GameObject> p1, p2;        // their heights are where the texts end up
    engine::Ref<engine::GameObject> btnBack;       // hidden until End
    // Configured by the scene: fireworks and confetti shown by End, and the sounds (-1 = none).
    engine::Ref<engine::GameObject> celebration;
    int musicTrack = -1;  // the finale's theme, once the battle music has faded
    int endSound = -1;    // the fanfare with the texts

private:
    void PlayTheme();
    bool isBlock = false;  // set by the first press of the back button
};
