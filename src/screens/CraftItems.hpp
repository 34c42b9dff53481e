#pragma once
// What the craft screens know about an item: the kinds by the texts the boards use ("helmet",
// "armor", "weapon"), the board array and equipped id of each kind in the game state, the item
// pictures, the rarity bands and the spell icons a weapon brings. Plain tables, shared by the
// boards, the cells, the dialog, the preview and the driver.
#include <array>
#include <string>

#include "core/ArtPaths.hpp"
#include "core/GameManager.hpp"

namespace craft {

using BoardArray = std::array<int, GameManager::kBoardCells>;

inline constexpr int kSlots = GameManager::kBoardCells;   // slots of a board
inline constexpr int kEmptySlot = -1;                     // a free slot in a board array
inline constexpr int kRewardCellId = -2;                  // the id a reward cell carries
inline constexpr int kTopId = GameManager::kItemIds - 1;  // 19: the best item; two of them do not merge
inline constexpr int kRarityBands = 5;

inline constexpr const char* kHelmet = "helmet";
inline constexpr const char* kArmor = "armor";
inline constexpr const char* kWeapon = "weapon";
// The three kinds in the order the screen walks them.
inline constexpr std::array<const char*, 3> kTypes = {kHelmet, kArmor, kWeapon};

// One kind: its board array and equipped id in the game state, and its picture family.
struct Kind {
    const char* type;
    BoardArray GameManager::*arr;
    int GameManager::*equipped;
    int pictureKind;  // its family of art::ItemIcon
};

// The kind `type` names, or nullptr for any other text.
const Kind* KindOf(const std::string& type);

// "Icons_Helmet/h_" (or armour, gun) followed by id + 1; "" for an unknown type.
std::string ItemPicture(const std::string& type, int id);

// 0 for ids 0..3, 1 for 4..7, 2 for 8..11, 3 for 12..15, 4 for 16 and above (below 0: 0).
int RarityBand(int id);

// The two spell icons of a weapon (names under "Icon_Spell/"): its third and fourth action slots,
// as its gun kind gives them (player/GunKinds.hpp).
struct WeaponSpells {
    std::string first;
    std::string second;
};
WeaponSpells WeaponSpellIcons(int weaponId);
inline constexpr const char* kNoSpellIcon = art::kNoSpellIcon;
inline constexpr const char* kSpellIconFolder = art::kSpellIconFolder;

// True when two different slots hold the same item id (free slots never count).
bool HasDoubles(const BoardArray& arr);

}  // namespace craft
