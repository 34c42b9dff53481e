/*
 * Builds picture names from ids and lists the full sets of them. The list functions at the end
 * call the same name functions as everyone else, so a changed naming rule reaches both. Item and
 * map ids count from 0 but appear in names from 1, while spell and scrap numbers are used as
 * given.
 */
#include "core/ArtPaths.hpp"

#include <cstdio>

#include "core/GameShape.hpp"

namespace art {

namespace {
// Id 0 of "Helmets/Helmet_" gives "Helmets/Helmet_1".
std::string Numbered(const char* prefix, int id) {
    return prefix + std::to_string(id + 1);
}
}  // namespace

std::string HelmetPicture(int id) {
    return Numbered("Helmets/Helmet_", id);
}

std::string JawPicture(int id) {
    return Numbered("Helmets/Jaw_", id);
}

bool HasOwnJaw(int helmetId) {
    return helmetId >= kFirstJawHelmet;
}

std::string ArmorPicture(int id) {
    return Numbered("Armor/Armor_", id);
}

std::string GunPicture(int id) {
    return Numbered("Guns/Gun_", id);
}

std::string ItemIcon(int kind, int id) {
    // An unknown kind gives an empty name instead of reading past the prefix table; the id is not
    // checked.
    if (kind < 0 || kind >= kItemKindCount) return {};
    return Numbered(kItemIconPrefixes[static_cast<size_t>(kind)], id);
}

std::string SpellIconName(int n, bool lit) {
    char name[32];
    // Padded to four digits: 7 when lit is "BtnSpellOn0007". The buffer has room for the longer
    // prefix with any int.
    std::snprintf(name, sizeof name, "%s%04d", lit ? "BtnSpellOn" : "BtnSpellOff", n);
    return name;
}

std::string SpellIcon(const std::string& name) {
    return kSpellIconFolder + name;
}

std::string ScrapPicture(int n) {
    return "Scrap_" + std::to_string(n);
}

std::string SceneryMaterialName(int map, int layer) {
    // Also guards the table lookup below; the map number is not checked.
    if (layer < 0 || layer >= static_cast<int>(kSceneryLayers.size())) return {};
    return std::string(kSceneryLayers[static_cast<size_t>(layer)]) + "_" + std::to_string(map + 1);
}

std::string SceneryMaterial(const std::string& name) {
    return kSceneryFolder + name;
}

std::vector<std::string> NumberedSprites() {
    std::vector<std::string> out;
    for (int id = 0; id < kItemsPerKind; ++id) {
        out.push_back(HelmetPicture(id));
        // Lower ids have no jaw picture of their own, so none is listed for them.
        if (HasOwnJaw(id)) out.push_back(JawPicture(id));
        out.push_back(ArmorPicture(id));
        out.push_back(GunPicture(id));
        for (int kind = 0; kind < kItemKindCount; ++kind) out.push_back(ItemIcon(kind, id));
    }
    // Starts at 1 because these numbers go into the names unchanged, unlike the ids above.
    for (int n = 1; n <= kSpellIcons; ++n) {
        out.push_back(SpellIcon(SpellIconName(n, true)));
        out.push_back(SpellIcon(SpellIconName(n, false)));
    }
    // Has no number and no lit or unlit pair, so it is added once.
    out.push_back(SpellIcon(kNoSpellIcon));
    for (int n = 1; n <= kScrapPictures; ++n) out.push_back(ScrapPicture(n));
    return out;
}

std::vector<std::string> SceneryMaterials() {
    std::vector<std::string> out;
    // Both loops stay within the layer table, so no empty name gets into the list.
    for (int map = 0; map < shape::kMaps; ++map)
        for (int layer = 0; layer < static_cast<int>(kSceneryLayers.size()); ++layer)
            out.push_back(SceneryMaterial(SceneryMaterialName(map, layer)));
    return out;
}

}  // namespace art
