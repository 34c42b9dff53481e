#pragma once
// The upgrade screen: ten rows (UpgradeField), one per entry of spell_levels_arr, where scrap buys the
// next level of the punch, the speed attack and the unlocked spells. Rows of spells the equipped
// weapon has not unlocked show a placeholder. When scrap is short, a pop-up offers scrap for an ad.
#include <array>

#include "core/GameStateRef.hpp"
#include "engine/Engine.hpp"
#include "engine/UI.hpp"

class UpgradeField;

class ScreenUpgrade final : public engine::Component {
public:
    // A row shown only from this weapon on; rows are hidden in this order.
    struct RowUnlock {
        int row;
        int minWeapon;
    };
    static const RowUnlock kRowUnlocks[8];

    const char* TypeName() const override { return "ScreenUpgrade"; }
    const engine::OpTable* GetOps() const override;

    // When created: without a game state the loader is loaded instead, at once.
    void Awake() override;
    // First frame: the scrap, the locked rows hidden, the labels.
    void Start() override;

    // The back button: saves once and leads to the map; later presses are ignored.
    void Back();
    // The run ends on this screen: saved as Back() saves, or this visit's purchases would be lost.
    void OnApplicationQuit() override;
    // The scrap label and every row's button colour.
    void Check_Prices();
    // Bound to the pop-up's controls.
    void SetRewardedPopUpActive(bool isActive);
    void Translate();

    // Configured in the scene.
    engine::Ref<engine::Text> txt_scrap;
    engine::Ref<engine::Text> txt_name;                   // the title
    std::array<engine::Ref<UpgradeField>, 10> fieldsArr;  // row k shows entry k
    engine::Ref<engine::GameObject> rewardedPopUp;
    engine::Ref<engine::Text> txt_back;                                 // the back button's label
    engine::Ref<engine::Text> txt_popTitle, txt_popText, txt_popWatch;  // the pop-up's texts
    int rewardAmount = 0;  // scrap the pop-up's ad grants (shown in its text)

private:
    void HideLockedRows();

    GameStateRef GM{*this};  // the game state
    bool isBlock = false;    // set when leaving; later presses are ignored
};
