/*
 * Answers the craft screens' questions about items from fixed tables: which game-state fields
 * belong to a kind, which picture, rarity band and spell icons an id has, and whether a board
 * holds two equal items. Nothing here changes the state.
 */
#include "screens/CraftItems.hpp"

namespace craft {

namespace {

// Pointers to members let one piece of code serve all three kinds, as in gm->*kind->equipped.
const Kind kCraftKinds[] = {
    {kHelmet, &GameManager::helmetArr, &GameManager::helmet_id, 0},
    {kArmor, &GameManager::armorArr, &GameManager::armor_id, 1},
    {kWeapon, &GameManager::weaponArr, &GameManager::weapon_id, 2},
};

constexpr int kIdsPerBand = 4;

// By weapon id: what its two spell slots hold. Ids 8..19 repeat the pattern of 8..11.
constexpr WeaponSpells kSpellsBelowEight[] = {
    {kNoSpellIcon, kNoSpellIcon},     {kNoSpellIcon, kNoSpellIcon},     {kNoSpellIcon, kNoSpellIcon},
    {kNoSpellIcon, kNoSpellIcon},     {"BtnSpellOn0003", kNoSpellIcon}, {"BtnSpellOn0005", kNoSpellIcon},
    {"BtnSpellOn0007", kNoSpellIcon}, {"BtnSpellOn0009", kNoSpellIcon},
};
constexpr WeaponSpells kSpellsFromEight[] = {
    {"BtnSpellOn0003", "BtnSpellOn0004"},
    {"BtnSpellOn0005", "BtnSpellOn0006"},
    {"BtnSpellOn0007", "BtnSpellOn0008"},
    {"BtnSpellOn0009", "BtnSpellOn0010"},
};
constexpr int kFirstPairedWeapon = 8;

}  // namespace

const Kind* KindOf(const std::string& type) {
    for (const Kind& k : kCraftKinds)
        if (type == k.type) return &k;
    // Callers must check for null, which is the answer for an unknown kind.
    return nullptr;
}

std::string ItemPicture(const std::string& type, int id) {
    const Kind* kind = KindOf(type);
    return kind ? art::ItemIcon(kind->pictureKind, id) : std::string();
}

int RarityBand(int id) {
    if (id < 0) return 0;
    // Four ids share a band: 3 gives 0, 4 gives 1; ids past the last band stay in it.
    const int band = id / kIdsPerBand;
    return band < kRarityBands ? band : kRarityBands - 1;
}

WeaponSpells WeaponSpellIcons(int weaponId) {
    if (weaponId < 0) return kSpellsBelowEight[0];
    if (weaponId < kFirstPairedWeapon) return kSpellsBelowEight[weaponId];
    // Weapon 13 gives (13 - 8) % 4 = 1, the second pair.
    return kSpellsFromEight[(weaponId - kFirstPairedWeapon) % 4];
}

bool HasDoubles(const BoardArray& arr) {
    for (int i = 0; i < kSlots; ++i) {
        // Without this skip two free slots would count as a double.
        if (arr[i] == kEmptySlot) continue;
        for (int j = i + 1; j < kSlots; ++j)
            if (arr[j] == arr[i]) return true;
    }
    return false;
}

}  // namespace craft
