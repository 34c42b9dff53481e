/*
 * Fills one reusable dialog for helmets, armour and weapons. Init finds the kind's row in kRows,
 * which supplies the texts and the game state table holding the item's figure, then sets the spell
 * icons, the rarity colour and the new-item label. Because the same objects serve one item after
 * another, each known kind sets all three icons, hidden ones included. Close hides the dialog and
 * puts the craft state back to Normal; Init itself does not change that state.
 */
#include "screens/NewItemCraftDialog.hpp"

#include <vector>

#include "content/SoundNumbers.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/Graphics.hpp"
#include "engine/UI.hpp"

namespace {

constexpr int kItemIds = GameManager::kItemIds;
constexpr const char* kBiteIcon = "Icon_Spell/BtnSpellOn0001";   // a helmet's bite
constexpr const char* kSpeedIcon = "Icon_Spell/BtnSpellOn0002";  // every weapon's speed attack
constexpr int kSecondSpellFrom = 4;  // weapon ids from which the second and third icons show
constexpr int kThirdSpellFrom = 8;

// The texts of one kind in one language.
struct KindTexts {
    const char* name;
    const char* before;  // the description before the value
    const char* after;   // and after it
    const char* skills;  // the skills label; nullptr: the kind shows none
};
struct KindRow {
    const char* type;
    // Which of the game state's tables holds this kind's figure, indexed by item id. A member
    // pointer lets the rows be constant while the game state is found at run time.
    std::vector<int> GameManager::*table;
    KindTexts en, ru;
};
const KindRow kRows[] = {
    {craft::kHelmet,
     &GameManager::bite_power,
     {"Helmet", "Bite damage: ", "", "skills:"},
     {"Шлем", "Урон от укуса: ", "", "умения:"}},
    {craft::kArmor, &GameManager::hp_power, {"Armor", "HP: ", "", nullptr}, {"Броня", "Жизнь ", "", nullptr}},
    {craft::kWeapon,
     &GameManager::dpm,
     {"Weapon", "DPM: ", "", "skills:"},
     {"Оружие", "Урон от пушки: ", " в мин", "умения:"}},
};

void NewItemCraftDialogShow(const engine::Ref<engine::Image>& image, bool shown,
                            const std::string& sprite = "") {
    engine::Image* img = image.get();
    if (!img) return;
    img->gameObject().SetActive(shown);
    // Without a path a shown icon keeps the sprite it has.
    if (shown && !sprite.empty()) img->sprite = engine::Resources::Get().LoadSprite(sprite);
}

void NewItemCraftDialogSetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->text = text;
}

}  // namespace

const engine::OpTable* NewItemCraftDialog::GetOps() const {
    static const engine::OpTable ops = {{"Close", engine::Op(&NewItemCraftDialog::Close)}};
    return &ops;
}

void NewItemCraftDialog::Init(const std::string& type, int id, bool isNew) {
    GameManager* gm = GM.get();
    gameObject().SetActive(true);
    if (engine::Image* img = icon.get())
        img->sprite = engine::Resources::Get().LoadSprite(craft::ItemPicture(type, id));

    const KindRow* row = nullptr;
    for (const KindRow& r : kRows)
        if (type == r.type) row = &r;
    if (row && gm) {
        const std::vector<int>& table = gm->*row->table;
        // An id that is negative, past the table's end or not below kItemIds shows "?" instead of
        // a figure. For a weapon whose entry is 120, the English description reads "DPM: 120".
        const std::string value = id >= 0 && id < static_cast<int>(table.size()) && id < kItemIds
                                      ? std::to_string(table[static_cast<size_t>(id)])
                                      : std::string("?");
        // Any other language leaves the three labels with the text they had.
        const KindTexts* texts = gm->language == "EN" ? &row->en : gm->language == "RU" ? &row->ru : nullptr;
        if (texts) {
            NewItemCraftDialogSetText(nameTxt, texts->name);
            NewItemCraftDialogSetText(descriptionTxt, texts->before + value + texts->after);
            if (texts->skills) NewItemCraftDialogSetText(skillsTxt, texts->skills);
        }
        // The English row decides for both languages, so a kind's two skills entries must be both
        // set or both null.
        if (engine::Text* t = skillsTxt.get()) t->gameObject().SetActive(row->en.skills != nullptr);
    }
    if (type == craft::kHelmet) {
        NewItemCraftDialogShow(skill_1, true, kBiteIcon);
        NewItemCraftDialogShow(skill_2, false);
        NewItemCraftDialogShow(skill_3, false);
    } else if (type == craft::kArmor) {
        NewItemCraftDialogShow(skill_1, false);
        NewItemCraftDialogShow(skill_2, false);
        NewItemCraftDialogShow(skill_3, false);
    } else if (type == craft::kWeapon) {
        Weapon_skills(id);
    }

    // The array is indexed without a bounds check, so RarityBand must return a value from 0 to
    // kRarityBands - 1.
    if (engine::Image* l = line.get()) l->color = clorArr[static_cast<size_t>(craft::RarityBand(id))];

    if (engine::Text* t = newTxt.get()) {
        t->gameObject().SetActive(isNew);
        if (isNew && gm) {
            if (gm->language == "EN")
                t->text = "New Item!";
            else if (gm->language == "RU")
                t->text = "Новый предмет!";
        }
    }
}

void NewItemCraftDialog::Weapon_skills(int id) {
    NewItemCraftDialogShow(skill_1, true, kSpeedIcon);
    // Weapon ids up to 3 show the speed icon alone, ids 4 to 7 add the second icon, and ids from 8
    // show all three.
    if (id < kSecondSpellFrom) {
        NewItemCraftDialogShow(skill_2, false);
        NewItemCraftDialogShow(skill_3, false);
        return;
    }
    const craft::WeaponSpells spells = craft::WeaponSpellIcons(id);
    NewItemCraftDialogShow(skill_2, true, std::string(craft::kSpellIconFolder) + spells.first);
    // For ids 4 to 7 the path is passed as well but not used, since the icon is hidden.
    NewItemCraftDialogShow(skill_3, id >= kThirdSpellFrom,
                           std::string(craft::kSpellIconFolder) + spells.second);
}

void NewItemCraftDialog::Close() {
    if (GameManager* gm = GM.get()) gm->localstate = CraftState::Normal;
    gameObject().SetActive(false);
    if (SoundManager* sm = SoundManager::instance) sm->PlaySound(sounds::kClick2);
}
