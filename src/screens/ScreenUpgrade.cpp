/*
 * Runs the upgrade screen: it shows the scrap, hides the rows the equipped weapon has not unlocked
 * and writes the labels. Purchases themselves happen in the rows; after one, the row calls
 * Check_Prices() here, because less scrap can change what every other row can afford. Changes stay
 * in the shared game state until Back() or the end of the run saves them, and isBlock keeps these
 * two from both saving. Each method that reads the game state returns early or skips that part
 * when there is none.
 */
#include "screens/ScreenUpgrade.hpp"

#include <string>

#include "content/SoundNumbers.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "screens/GameStateCheck.hpp"
#include "screens/LocalText.hpp"
#include "screens/UpgradeField.hpp"

namespace {

constexpr float kScreenUpgradeLeaveFadeSeconds = 0.1f;  // each half of the fade to the map

constexpr hub::LocalText kScreenUpgradeTitle{"UPGRADES", "ÓËÓ×ØÅÍÈß"};      // УЛУЧШЕНИЯ
constexpr hub::LocalText kScreenUpgradeBack{"Back", "Íàçàä"};               // Назад
constexpr hub::LocalText kPopTitle{"Not enough scrap", "Íå õâàòàåò ëîìà"};  // Не хватает лома
constexpr hub::LocalText kPopTextStart{"Watch an ad to get ", "Ïîñìîòğèòå ğåêëàìó è ïîëó÷èòå "};
constexpr hub::LocalText kPopTextEnd{" scrap", " ëîìà"};  // Посмотрите рекламу и получите N лома
constexpr hub::LocalText kScreenUpgradeWatch{"Watch", "Ñìîòğåòü"};  // Смотреть

}  // namespace

// The weapon thresholds match the map's unlocks, so a row shows exactly when its entry is open.
const ScreenUpgrade::RowUnlock ScreenUpgrade::kRowUnlocks[8] = {
    {9, 11}, {7, 10}, {5, 9}, {3, 8}, {8, 7}, {6, 6}, {4, 5}, {2, 4},
};

const engine::OpTable* ScreenUpgrade::GetOps() const {
    static const engine::OpTable ops = {
        {"Back", engine::Op(&ScreenUpgrade::Back)},
        {"Check_Prices", engine::Op(&ScreenUpgrade::Check_Prices)},
        {"SetRewardedPopUpActive", engine::Op(&ScreenUpgrade::SetRewardedPopUpActive)},
        {"Translate", engine::Op(&ScreenUpgrade::Translate)},
    };
    return &ops;
}

void ScreenUpgrade::Awake() {
    RequireGameState(*this);
}

void ScreenUpgrade::Start() {
    const GameManager* gm = GM.get();
    if (!gm) return;
    hub::SetLabel(txt_scrap, std::to_string(gm->scrap));
    HideLockedRows();
    Translate();
}

void ScreenUpgrade::HideLockedRows() {
    const GameManager* gm = GM.get();
    if (!gm) return;
    // With weapon 6, for example, the thresholds 11, 10, 9, 8 and 7 hide rows 9, 7, 5, 3 and 8,
    // while rows 6, 4 and 2 stay. Rows 0 and 1 are not in the table, so they are not hidden here.
    for (const RowUnlock& r : kRowUnlocks)
        if (gm->weapon_id < r.minWeapon)
            if (UpgradeField* field = fieldsArr[static_cast<size_t>(r.row)].get()) field->Hide();
}

void ScreenUpgrade::Translate() {
    const GameManager* gm = GM.get();
    if (!gm) return;
    const std::string& lang = gm->language;
    hub::SetLocalText(txt_name, kScreenUpgradeTitle, lang);
    hub::SetLocalText(txt_back, kScreenUpgradeBack, lang);
    hub::SetLocalText(txt_popTitle, kPopTitle, lang);
    hub::SetLocalText(txt_popWatch, kScreenUpgradeWatch, lang);
    const char* start = hub::ForLanguage(kPopTextStart, lang);
    const char* end = hub::ForLanguage(kPopTextEnd, lang);
    // Both halves are needed to build the sentence; if either is null the label keeps its text. A
    // rewardAmount of 50 gives "Watch an ad to get 50 scrap".
    if (start && end) hub::SetLabel(txt_popText, start + std::to_string(rewardAmount) + end);
}

void ScreenUpgrade::Check_Prices() {
    if (const GameManager* gm = GM.get()) hub::SetLabel(txt_scrap, std::to_string(gm->scrap));
    for (const auto& ref : fieldsArr)
        if (UpgradeField* field = ref.get()) field->Check_Price();
}

void ScreenUpgrade::SetRewardedPopUpActive(bool isActive) {
    if (engine::GameObject* popUp = rewardedPopUp.get()) popUp->SetActive(isActive);
}

void ScreenUpgrade::OnApplicationQuit() {
    GameManager* gm = GM.get();
    // Once isBlock is set, Back() has already saved.
    if (!isBlock && gm) gm->SaveData();
}

void ScreenUpgrade::Back() {
    GameManager* gm = GM.get();
    if (isBlock || !gm) return;
    // Set before the save and the transition, so a second press cannot start either again.
    isBlock = true;
    gm->SaveData();
    gm->TransitionToScene("Map", kScreenUpgradeLeaveFadeSeconds, false);
    if (SoundManager* sm = SoundManager::instance) sm->PlaySound(sounds::kClick2);
}
