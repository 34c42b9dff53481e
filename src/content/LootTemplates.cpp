#include "content/LootTemplates.hpp"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "battle/Box.hpp"
#include "engine/Graphics.hpp"
#include "engine/Renderer2D.hpp"

namespace content {

namespace {

using engine::Color;
using engine::Sprite;
using engine::Texture;
using engine::Vec2;

constexpr int kIconPx = 128;
constexpr float kIconPpu = 200;  // an icon stands 0.64 world units tall when dropped
constexpr int kLootOrder = 60;   // above the enemies and the scrap of their line
const Color kInk = Color::Rgb(20, 22, 30);

// Four tiers of five items each: grey, green, blue, gold.
const Color kTierColors[4] = {Color::Rgb(176, 182, 192), Color::Rgb(96, 200, 96), Color::Rgb(80, 150, 240),
                              Color::Rgb(246, 196, 56)};

Color Shade(Color c, float f) {
    return {std::clamp(c.r * f, 0.f, 1.f), std::clamp(c.g * f, 0.f, 1.f), std::clamp(c.b * f, 0.f, 1.f), c.a};
}

// The tile behind every icon, tinted by tier, and the pips for the step within the tier (1..5).
void IconFrame(Texture& t, int id) {
    const Color tier = kTierColors[id / 5];
    t.FillRect(6, 6, kIconPx - 12, kIconPx - 12, Shade(tier, 0.35f));
    t.FillRect(10, 10, kIconPx - 20, kIconPx - 20, Shade(tier, 0.55f));
    const int pips = id % 5 + 1;
    for (int i = 0; i < pips; ++i) t.FillCircle(22.f + i * 21, kIconPx - 20.f, 6, Shade(tier, 1.3f));
}

std::shared_ptr<Texture> HelmetIcon(int id) {
    auto t = Texture::Create(kIconPx, kIconPx);
    IconFrame(*t, id);
    const Color c = kTierColors[id / 5];
    t->FillEllipse(64, 62, 40, 36, c);                                           // dome
    t->FillRect(24, 62, 80, 22, c);                                              // cheek guards
    t->FillRect(38, 58, 52, 14, Shade(c, 0.3f));                                 // visor
    t->FillRect(42, 60, 14, 6, Color::Rgb(255, 90, 70));                         // eye glow
    if (id >= 5) t->FillPolygon({{56, 26}, {64, 8}, {72, 26}}, Shade(c, 0.7f));  // crest from tier 2
    if (id >= 10) t->FillRect(60, 26, 8, 30, Shade(c, 1.25f));
    t->Outline(kInk, 2);
    return t;
}

std::shared_ptr<Texture> ArmorIcon(int id) {
    auto t = Texture::Create(kIconPx, kIconPx);
    IconFrame(*t, id);
    const Color c = kTierColors[id / 5];
    t->FillPolygon({{30, 30}, {98, 30}, {106, 52}, {92, 58}, {90, 98}, {38, 98}, {36, 58}, {22, 52}}, c);
    t->FillRect(60, 36, 8, 58, Shade(c, 0.65f));  // seam
    t->FillCircle(48, 52, 7, Shade(c, 1.3f));
    t->FillCircle(80, 52, 7, Shade(c, 1.3f));
    if (id >= 10) t->FillRect(40, 74, 48, 8, Shade(c, 0.5f));  // belt from tier 3
    t->Outline(kInk, 2);
    return t;
}

std::shared_ptr<Texture> GunIcon(int id) {
    auto t = Texture::Create(kIconPx, kIconPx);
    IconFrame(*t, id);
    const Color c = kTierColors[id / 5];
    const int barrel = 20 + (id % 5) * 4;         // pixels: longer barrels further up each tier
    t->FillRect(18, 46, 56, 22, Shade(c, 0.8f));  // body
    t->FillRect(74, 50, barrel, 12, c);           // barrel
    t->FillPolygon({{28, 66}, {46, 66}, {40, 96}, {24, 96}}, Shade(c, 0.6f));  // grip
    if (id >= 5) t->FillRect(30, 36, 30, 10, Shade(c, 1.25f));                 // sight
    if (id >= 15) t->FillCircle(108, 56, 6, Color::Rgb(255, 120, 60));         // muzzle glow
    t->Outline(kInk, 2);
    return t;
}

std::shared_ptr<Texture> CrateTexture() {
    auto t = Texture::Create(kIconPx, kIconPx);
    const Color wood = Color::Rgb(170, 112, 58);
    t->FillRect(14, 24, 100, 90, wood);
    t->FillRect(14, 24, 100, 14, Shade(wood, 0.7f));
    t->DrawLine({20, 44}, {108, 108}, 8, Shade(wood, 0.7f));
    t->Outline(kInk, 3);
    return t;
}

std::shared_ptr<Texture> ChestTexture() {
    auto t = Texture::Create(kIconPx, kIconPx);
    const Color wood = Color::Rgb(132, 70, 36);
    const Color gold = Color::Rgb(250, 204, 60);
    t->FillEllipse(64, 48, 54, 26, Shade(wood, 1.15f));  // rounded lid
    t->FillRect(10, 48, 108, 66, wood);
    t->FillRect(10, 58, 108, 8, gold);  // lid rim
    t->FillRect(26, 30, 10, 84, gold);  // bands
    t->FillRect(92, 30, 10, 84, gold);
    t->FillRect(54, 62, 20, 24, gold);  // lock
    t->FillRect(61, 70, 6, 10, kInk);
    t->Outline(kInk, 3);
    return t;
}

// "Icons_Helmet/h_7" -> 6; -1 unless the number is 1..20.
int ItemIdOf(const std::string& path, const std::string& prefix) {
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return -1;
    const std::string digits = path.substr(prefix.size());
    if (digits.size() > 2 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char ch) { return std::isdigit(ch) != 0; }))
        return -1;
    const int n = std::stoi(digits);
    return n >= 1 && n <= kItemIcons ? n - 1 : -1;
}

std::shared_ptr<Sprite> Icon(std::shared_ptr<Texture> t, const std::string& path) {
    // Pivot on the bottom edge: a dropped box rests on its ground line.
    return t ? Sprite::Create(std::move(t), path, kIconPpu, {0.5f, 0}) : nullptr;
}

std::shared_ptr<Sprite> LootSprite(const std::string& path) {
    struct Family {
        const char* prefix;
        std::shared_ptr<Texture> (*make)(int);
    };
    static const Family families[] = {
        {"Icons_Helmet/h_", HelmetIcon}, {"Icons_Armor/a_", ArmorIcon}, {"Icons_Guns/g_", GunIcon}};
    for (const Family& f : families) {
        const int id = ItemIdOf(path, f.prefix);
        if (id >= 0) return Icon(f.make(id), path);
    }
    if (path == "Loot/Box") return Icon(CrateTexture(), path);
    if (path == "Loot/Chest") return Icon(ChestTexture(), path);
    return nullptr;
}

template <class T>
engine::GameObject* BuildLoot(engine::Engine& e, const char* name, const char* picture) {
    RegisterLootSprites(e);
    engine::GameObject* go = e.CreateObject(name);
    auto* group = go->AddComponent<engine::SortingGroup>();
    group->sortingLayerName = "Layer_0";
    group->sortingOrder = kLootOrder;
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = e.Sys<engine::Resources>().LoadSprite(picture);
    auto* loot = go->AddComponent<T>();
    loot->sprite = sr;
    return go;
}

}  // namespace

void RegisterLootSprites(engine::Engine& e) {
    auto& resources = e.Sys<engine::Resources>();
    if (resources.HasSprite("Loot/Box")) return;
    for (const char* prefix : {"Icons_Helmet/", "Icons_Armor/", "Icons_Guns/", "Loot/"})
        resources.RegisterSpriteProvider(prefix, LootSprite);
}

engine::Prefab BoxPrefab() {
    return {"Box", [](engine::Engine& e) { return BuildLoot<Box>(e, "Box", "Loot/Box"); }};
}

engine::Prefab ChestPrefab() {
    return {"Chest", [](engine::Engine& e) { return BuildLoot<Chest>(e, "Chest", "Loot/Chest"); }};
}

}  // namespace content
