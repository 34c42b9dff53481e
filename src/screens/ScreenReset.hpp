#pragma once
// The dialog before the progress reset: "Yes" puts the game state back to its defaults, saves it and
// starts the game again from its loader; "No" or closing hides the dialog. Only the first press is
// handled until the dialog is opened again. The component sits on the dialog's own panel.
#include "core/GameStateRef.hpp"
#include "engine/Engine.hpp"

namespace engine {
class Text;
}

class ScreenReset final : public engine::Component {
public:
    const char* TypeName() const override { return "ScreenReset"; }
    const engine::OpTable* GetOps() const override;

    // Ready for one press; labels in the current language.
    void Init();
    // Wipes the progress (the language and the developer flags stay) and loads "Loader" at once.
    void Touch_Yes();
    // Hides the dialog; the settings panel stays hidden.
    void Touch_No();
    void Close();
    // "RU" or "EN"; another language leaves the labels as configured.
    void Translate();

    bool isBlock = false;  // a button of this dialog has been handled
    engine::Ref<engine::Text> attantionTxt, textTxt, yesTxt, noTxt;

private:
    GameStateRef GM{*this};  // the game state
};
