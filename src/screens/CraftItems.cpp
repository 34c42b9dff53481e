/*
 * Answers questions about items from fixed tables and simple arithmetic, changing no state. The
 * kind table holds pointers to members of GameManager, so a caller applies an entry to whichever
 * game state is live.
 */
#include "screens/CraftItems.hpp"

#include "player/GunKinds.hpp"

namespace craft {

namespace {

const Kind kCraftKinds[] = {
    {kHelmet, &GameManager::helmetArr, &GameManager::helmet_id, 0},
    {kArmor, &GameManager::armorArr, &GameManager::armor_id, 1},
    {kWeapon, &GameManager::weaponArr, &GameManager::weapon_id, 2},
};

constexpr int kIdsPerBand = 4;

}  // namespace

const Kind* KindOf(const std::string& type) {
    for (const Kind& k : kCraftKinds)
        if (type == k.type) return &k;
    return nullptr;
}

std::string ItemPicture(const std::string& type, int id) {
    const Kind* kind = KindOf(type);
    return kind ? art::ItemIcon(kind->pictureKind, id) : std::string();
}

int RarityBand(int id) {
    // Negative ids, such as the reward cell's -2, take band 0. Id 7 gives 7 / 4 = 1; id 20 would
    // give 5 and is held to 4.
    if (id < 0) return 0;
    const int band = id / kIdsPerBand;
    return band < kRarityBands ? band : kRarityBands - 1;
}

WeaponSpells WeaponSpellIcons(int weaponId) {
    const int id = weaponId < 0 ? 0 : weaponId;
    // The remainder keeps the index inside the table for large ids, while the two slot checks
    // below use the id before wrapping.
    const GunKind& kind = kGunKinds[static_cast<size_t>(id) % kGunKinds.size()];
    return {id >= kFirstWithSlot1 ? art::SpellIconName(kind.spell1Icon, true) : kNoSpellIcon,
            id >= kFirstWithSlot2 ? art::SpellIconName(kind.spell2Icon, true) : kNoSpellIcon};
}

bool HasDoubles(const BoardArray& arr) {
    for (int i = 0; i < kSlots; ++i) {
        if (arr[i] == kEmptySlot) continue;
        for (int j = i + 1; j < kSlots; ++j)
            if (arr[j] == arr[i]) return true;
    }
    return false;
}

}  // namespace craft
