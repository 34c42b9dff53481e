#pragma once
// The pictures the game loads by number, named in one place: the worn gear, the item icons, the
// action-button icons, the scrap pieces and the battle scenery. Every loader builds its path here
// and the content checks walk the same families, so a numbered picture cannot go missing unseen.
// Item ids are 0-based; their pictures count from 1 ("Helmets/Helmet_1" is helmet 0).
#include <array>
#include <string>
#include <vector>

namespace art {

inline constexpr int kItemsPerKind = 20;   // item ids 0..19 of each kind
inline constexpr int kFirstJawHelmet = 7;  // helmets from this id on bring a jaw of their own
inline constexpr int kSpellIcons = 10;     // action-button icons 0001..0010, each lit and dimmed
inline constexpr int kScrapPictures = 3;   // "Scrap_1".."Scrap_3"

// The item kinds in the order the boards and the loot number them: helmet, armour, gun.
inline constexpr int kItemKindCount = 3;
inline constexpr std::array<const char*, kItemKindCount> kItemIconPrefixes = {
    "Icons_Helmet/h_", "Icons_Armor/a_", "Icons_Guns/g_"};
inline constexpr const char* kSpellIconFolder = "Icon_Spell/";
inline constexpr const char* kNoSpellIcon = "Spell_none";
inline constexpr const char* kSceneryFolder = "Backgraunds/";
inline constexpr int kTallGroundMap = 2;  // the map whose ground layer is drawn higher and taller
// Back to front.
inline constexpr std::array<const char*, 4> kSceneryLayers = {"Sky", "Back", "Ground", "Front"};

std::string HelmetPicture(int id);
// Only helmets from kFirstJawHelmet on have one.
std::string JawPicture(int id);
bool HasOwnJaw(int helmetId);
std::string ArmorPicture(int id);
std::string GunPicture(int id);
// kind 0..2 as above; "" for another kind.
std::string ItemIcon(int kind, int id);
// "BtnSpellOn0003" / "BtnSpellOff0003" for n = 3 (a name under kSpellIconFolder).
std::string SpellIconName(int n, bool lit);
// kSpellIconFolder + name.
std::string SpellIcon(const std::string& name);
// n 1..kScrapPictures.
std::string ScrapPicture(int n);
// "Sky_2" for map 1, layer 0 (a name under kSceneryFolder).
std::string SceneryMaterialName(int map, int layer);
std::string SceneryMaterial(const std::string& name);

// Every sprite of the families above, and every scenery material, in order.
std::vector<std::string> NumberedSprites();
std::vector<std::string> SceneryMaterials();

}  // namespace art
