#pragma once
// The box screen: the box a battle has won bobs until it is opened, by the unlock minigame or by a
// rewarded ad. Opening knocks three times, then grants ten items of the stage's row of the box-loot
// table, each of a random kind, into the first free cells of the boards; their icons fly out of the
// box, then gather into a summary that names what a full board could not take. The same ten can be
// granted once more for another ad. Without a box the screen says so, and how a box is earned.
#include <array>
#include <utility>
#include <vector>

#include "core/GameStateRef.hpp"
#include "engine/Engine.hpp"
#include "engine/UI.hpp"

class Unlocker;

class ScreenBoxes final : public engine::Component {
public:
    static constexpr int kItemsPerBox = 10;
    static constexpr float kOpenSeconds = 1.9f;  // from Start_open to the open box

    const char* TypeName() const override { return "ScreenBoxes"; }
    const engine::OpTable* GetOps() const override;

    // When created: without a game state the loader is loaded instead, at once.
    void Awake() override;
    // First frame: a waiting box bobs and shows its stage; otherwise only the notice shows.
    void Start() override;

    // Buttons.
    void Back();
    void Open_Dialog();
    void Close_Dialog();
    // The dialog's watch button: a rewarded ad ("box") opens the box.
    void Show_Reward();
    // The double-reward offer: a rewarded ad ("double_box_reward") grants the last ten items again.
    void DoubleByRewarded();

    // Starts opening the box (the minigame's success, or the ad's reward).
    void Start_open();
    // Rewarded-ad callbacks.
    void CompletedAd();
    void DoubleCompleted();
    // Shows the info pop-up with "Error".
    void ErrorAd();
    void Translate();

    // Puts `cid` into the first empty cell of `arr`; with no empty cell the item is lost (false).
    static bool SaveNewItem(int cid, std::array<int, 25>& arr);

    bool isBlocked() const { return isBlock; }

    // Configured in the scene.
    engine::Ref<engine::GameObject> pointUp, poinDown;  // top and bottom of the bobbing
    engine::Ref<engine::GameObject> pointCircle;        // its height sets how far the items fly
    engine::Ref<engine::GameObject> box, boxClose, boxOpen;
    engine::Ref<engine::GameObject> dialog;   // the offer to open the box for an ad
    engine::Ref<engine::GameObject> btnOpen;  // opens the dialog
    engine::Prefab iconTemplate;              // a BonusItem
    engine::Ref<engine::GameObject> txtObj;   // the no-box notice
    engine::Ref<engine::GameObject> canvas;   // parent of the flying icons
    engine::Ref<engine::Text> txt_level, txt_info;
    engine::Ref<Unlocker> unlocker;
    bool isDoubleRewardedActive = true;  // whether the double reward is offered
    engine::Ref<engine::GameObject> doubleByRewardedButton;
    // Further labels of the screen, set by Translate.
    engine::Ref<engine::Text> txt_title, txt_back, txt_open, txt_dialog, txt_watch, txt_double, txt_hint;
    engine::Ref<engine::Text> txt_earn;  // under the no-box notice: how a box is earned

    // The summary of a grant, shown once the icons have landed: per item its icon, its level and,
    // for one a full board could not take, a "board full" tag; a line counts the lost ones.
    struct SummarySlot {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::Text> level;
        engine::Ref<engine::GameObject> lost;
        engine::Ref<engine::Text> lostText;
    };
    engine::Ref<engine::GameObject> summary;
    engine::Ref<engine::Text> txt_summary, txt_lost;
    std::array<SummarySlot, kItemsPerBox> summarySlots;
    // Seconds from the last icon's landing to the summary.
    static constexpr float kSummaryDelaySeconds = 0.3f;

    // 0 helmet, 1 armour, 2 weapon, four times each: the kind of a granted item is drawn from it.
    std::array<int, 12> arrType{0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};
    std::vector<std::pair<int, int>> _lastGivenItems;  // (id, kind) of the last opening

private:
    engine::Routine Opening();
    void Move();
    void Scale();
    // A random point (world units) for a granted item's icon to fly to.
    engine::Vec3 FlightTarget();
    // Stores the item and sends its icon from the box to `target`; the seconds of its flight.
    float GiveItem(int id, int kind, engine::Vec3 target);
    // The icons that flew are gathered into the summary of this grant.
    void ShowSummary(bool doubled);
    void ScheduleSummary(float flightSeconds, bool doubled);

    struct Given {
        int id, kind;
        bool stored;  // false: its board was full
    };
    std::vector<Given> given_;  // the grant the summary shows
    std::array<int, 25>* BoardOf(int kind) const;

    GameStateRef GM{*this};  // the game state
    bool isBlock = false;    // set while the box opens and when leaving
};
