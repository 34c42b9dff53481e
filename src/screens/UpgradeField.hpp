#pragma once
// One row of the upgrade screen: entry `id` of spell_levels_arr with its icon, name, level and the
// price of the next level on its buy button. A locked entry shows a placeholder instead.
#include <array>

#include "core/GameStateRef.hpp"
#include "engine/Engine.hpp"
#include "engine/UI.hpp"

class UpgradeField final : public engine::Component {
public:
    const char* TypeName() const override { return "UpgradeField"; }
    const engine::OpTable* GetOps() const override;

    // When created: sets the name, the level and price texts and the button colour; the first frame
    // sets the texts and the colour again.
    void Awake() override;
    void Start() override;

    // The row's button: buys the next level when the scrap pays for it (sound 24), otherwise sound 2
    // and, below the top level, the screen's offer of scrap for an ad.
    void Buy();
    // Level text, and the price of the next level or the top-level text.
    void Update_Data();
    // The button's colour: colorArr[0] when the next level can be bought, colorArr[1] otherwise.
    void Check_Price();
    // The placeholder instead of the icon, button and texts.
    void Hide();
    // The upgrade's name in the game's language.
    void Translate();

    // Configured in the scene.
    int id = 0;  // the entry of spell_levels_arr shown, 0..9
    engine::Ref<engine::Text> txt_level;
    engine::Ref<engine::Text> txt_price;
    engine::Ref<engine::Text> txt_title;  // the upgrade's name
    engine::Ref<engine::GameObject> Icon, Btn, Txt;
    engine::Ref<engine::GameObject> None;  // shown instead while the entry is locked
    std::array<engine::Color, 2> colorArr{engine::Color::White(), engine::Color::White()};
    engine::Ref<engine::Image> btnImg;

    int price = 0;  // scrap for the next level; a locked row keeps the last one (0 at first)

private:
    // spell_levels_arr[id]; -1 (locked) when the game state or the entry is missing.
    int Level() const;

    GameStateRef GM{*this};  // the game state
};
