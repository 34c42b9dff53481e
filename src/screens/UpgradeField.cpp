/*
 * Shows and sells one upgrade. Update_Data() turns the stored level into texts and caches the next
 * price, Check_Price() colours the button from that cached price, and Buy() charges it, so
 * Update_Data() has to run before the other two. A purchase writes scrap and level straight into
 * the shared game state and then has the screen refresh the scrap label and every row. Saving is
 * left to the screen.
 */
#include "screens/UpgradeField.hpp"

#include <string>

#include "content/SoundNumbers.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "screens/LocalText.hpp"
#include "screens/ScreenUpgrade.hpp"

namespace {

constexpr int kTopLevel = GameManager::kMaxSpellLevel;

constexpr hub::LocalText kNames[GameManager::kSpellSlots] = {
    {"Punch", "Óäàğ"},                   // Удар
    {"Speed attack", "Ğûâîê"},           // Рывок
    {"Harpoon", "Ãàğïóí"},               // Гарпун
    {"Bomber", "Áîìáàğäèğ"},             // Бомбардир
    {"Electro", "İëåêòğî"},              // Электро
    {"Plasma spike", "Ïëàçìåííûé øèï"},  // Плазменный шип
    {"Drone", "Äğîí"},                   // Дрон
    {"Laser", "Ëàçåğ"},                  // Лазер
    {"Fire", "Îãîíü"},                   // Огонь
    {"Mega bomb", "Ìåãàáîìáà"},          // Мегабомба
};

void PlayUpgradeSound(int n) {
    if (SoundManager* sm = SoundManager::instance) sm->PlaySound(n);
}

}  // namespace

const engine::OpTable* UpgradeField::GetOps() const {
    static const engine::OpTable ops = {
        {"Buy", engine::Op(&UpgradeField::Buy)},
        {"Update_Data", engine::Op(&UpgradeField::Update_Data)},
        {"Check_Price", engine::Op(&UpgradeField::Check_Price)},
        {"Hide", engine::Op(&UpgradeField::Hide)},
        {"Translate", engine::Op(&UpgradeField::Translate)},
    };
    return &ops;
}

void UpgradeField::Awake() {
    // The row is ready at once: a press can reach it before its first frame runs (input comes
    // first in a frame), and it must find its price by then.
    Translate();
    Update_Data();
    Check_Price();
}

void UpgradeField::Start() {
    Update_Data();
    Check_Price();
}

// Checks the game state and the range of id before indexing, so callers can treat any negative
// result as a locked row.
int UpgradeField::Level() const {
    const GameManager* gm = GM.get();
    if (!gm || id < 0 || id >= GameManager::kSpellSlots) return -1;
    return gm->spell_levels_arr[static_cast<size_t>(id)];
}

void UpgradeField::Translate() {
    const GameManager* gm = GM.get();
    if (gm && id >= 0 && id < GameManager::kSpellSlots)
        hub::SetLocalText(txt_title, kNames[id], gm->language);
}

void UpgradeField::Update_Data() {
    const GameManager* gm = GM.get();
    if (!gm) return;
    const int level = Level();
    // Any language other than "RU" gets the English texts here.
    const bool ru = gm->language == "RU";
    // Stored levels count from 0 and shown ones from 1: a stored 2 reads "Level 3", and a locked
    // row's -1 reads "Level 0".
    hub::SetLabel(txt_level, (ru ? "Óğ-íü " : "Level ") + std::to_string(level + 1));  // Ур-нь
    if (level < kTopLevel) {
        // The price is indexed by the current level, so going from 2 to 3 costs spell_pricess[2].
        // With a negative level or a price list that is too short, the old price stays.
        if (level >= 0 && static_cast<size_t>(level) < gm->spell_pricess.size())
            price = gm->spell_pricess[static_cast<size_t>(level)];
        hub::SetLabel(txt_price, std::to_string(price));
    } else {
        hub::SetLabel(txt_price, ru ? "Ìàêñ." : "MAX");  // Макс.
    }
}

void UpgradeField::Check_Price() {
    const GameManager* gm = GM.get();
    engine::Image* img = btnImg.get();
    if (!gm || !img) return;
    // The level test is needed besides the scrap test, because at the top level price still holds
    // an earlier value that the scrap may well cover.
    const bool cannotBuy = gm->scrap < price || Level() > kTopLevel - 1;
    img->color = colorArr[cannotBuy ? 1 : 0];
}

void UpgradeField::Buy() {
    GameManager* gm = GM.get();
    if (!gm) return;
    const int level = Level();
    // A locked row shows no button; a call that reaches it all the same buys nothing.
    if (level < 0) return;
    // Scrap exactly equal to the price is enough and leaves 0.
    if (level <= kTopLevel - 1 && gm->scrap >= price) {
        gm->scrap -= price;
        gm->spell_levels_arr[static_cast<size_t>(id)] = level + 1;
        // This row's price must move to the new level first; Check_Prices() then colours all rows,
        // this one included, against the reduced scrap.
        Update_Data();
        if (ScreenUpgrade* screen = engine().FindObjectOfType<ScreenUpgrade>()) screen->Check_Prices();
        PlayUpgradeSound(sounds::kUpgradeBought);
        return;
    }
    PlayUpgradeSound(sounds::kWarning);
    // At the top level more scrap would not help, so only the warning sound plays.
    if (level < kTopLevel)
        if (ScreenUpgrade* screen = engine().FindObjectOfType<ScreenUpgrade>())
            screen->SetRewardedPopUpActive(true);
}

void UpgradeField::Hide() {
    // Parts not set in the scene are skipped, and no method of this class shows them again.
    for (const auto* part : {&Btn, &Icon, &Txt})
        if (engine::GameObject* go = part->get()) go->SetActive(false);
    if (engine::GameObject* none = None.get()) none->SetActive(true);
}
