#pragma once
// The credits panel over the map: who brought the game, four link buttons and a six-digit lock.
// The right combination opens the developer mode for the rest of the run: god mode, scrap and a
// box. The combination is the settings file's devAccessCode (six decimal digits); there is no
// built-in one, so without it (or with anything but six digits) the lock never opens. The code is
// never logged or shown. The component sits on its own object, which stays active; it shows and
// hides `panel`.
#include <array>
#include <optional>
#include <string>

#include "core/GameStateRef.hpp"
#include "engine/Engine.hpp"

class GameManager;
namespace engine {
class Text;
}

class ScreenCredits final : public engine::Component {
public:
    static constexpr int kDigits = 6;

    const char* TypeName() const override { return "ScreenCredits"; }
    const engine::OpTable* GetOps() const override;

    // Opens the panel in front of the other panels: the developer panel once it is unlocked,
    // otherwise the lock at 000000.
    void Init();
    // Closes it (sound 12); after an unlock the map is loaded again, so new scrap or a box shows.
    void Close();
    // Steps digit `id` (0..5) up by one, 9 wrapping to 0. No sound.
    void ClickBtn(int id);
    // The combination against the access code: a match opens the developer mode, anything else
    // turns every digit back to 0.
    void CheckPassword();
    void Clear();
    // Developer mode (no sound): god mode on or off, scrap set to 99999, a box waiting. They do
    // nothing while the lock is shut, whoever calls them.
    void ChangeGod();
    void AddScrap();
    void AddBox();
    // The links only click (sound 25): no page or store is opened. Open_Store is the store-page
    // link, named by what it is rather than by any one store.
    void Open_Rate();
    void Open_More();
    void Open_private();
    void Open_Store();
    // "RU" or "EN"; another language leaves the labels as configured.
    void Translate();

    // The six digits of a valid access code ("042917" gives 0, 4, 2, 9, 1, 7); nothing for an empty
    // code or anything but six decimal digits.
    static std::optional<std::array<int, kDigits>> AccessCode(const std::string& code);

    // Configured in the scene.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> secretField;  // the developer panel
    engine::Ref<engine::GameObject> iconYes, iconNo;
    engine::Ref<engine::GameObject> password;  // the lock
    engine::Ref<engine::Text> txt_1, txt_2, txt_3, txt_4, txt_5, txt_6;
    engine::Ref<engine::Text> titleTxt, gameTxt;
    engine::Ref<engine::Text> privateTxt, rateTxt, moreTxt;  // link labels, left as configured
    std::array<int, kDigits> numbersArr{};

private:
    void Redraw();
    void ShowGod();
    void Click();
    // The game state once the developer mode is open, else null.
    GameManager* Unlocked();

    GameStateRef GM{*this};  // the game state
    bool isLeaving = false;  // closing after an unlock is reloading the map
};
