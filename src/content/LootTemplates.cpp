#include "content/LootTemplates.hpp"

#include <memory>
#include <string>

#include "battle/Box.hpp"
#include "content/ClipKit.hpp"
#include "content/ItemArt.hpp"
#include "content/Palette.hpp"
#include "content/SpriteParts.hpp"
#include "content/VectorArt.hpp"
#include "engine/Animator.hpp"
#include "engine/Graphics.hpp"
#include "engine/Particles.hpp"
#include "engine/Renderer2D.hpp"

namespace content {

namespace {

using art::Canvas;
using engine::Color;
using engine::Vec2;

constexpr float kLootDesign = 128;  // design units across a loot picture
constexpr float kLootScale = 2.0f;  // 256 pixels
constexpr float kLootPpu = 200;     // design units per world unit: a drop stands 0.64 units tall
constexpr int kLootOrder = 60;      // above the enemies and the scrap of their line
constexpr float kPulseSeconds = 1.2f;
constexpr float kPictureScale = 1.5f;  // a drop shows its item at about 1 world unit, easy to spot
constexpr float kHaloScale = 1.5f;

std::shared_ptr<engine::Sprite> LootSprite(Canvas& c, const std::string& path, Vec2 pivot = {0.5f, 0}) {
    return c.ToSprite(path, pivot, kLootPpu);
}

// A wooden crate with iron corners: the picture of a box until the item is known.
std::shared_ptr<engine::Sprite> CrateSprite(const std::string& path) {
    Canvas c(kLootDesign, kLootDesign, kLootScale);
    const Color wood = Color::Rgb(184, 120, 62), iron = Color::Rgb(96, 102, 118);
    c.Shape(art::RoundRect(14, 30, 100, 90, 8), {.fill = wood, .light = 0.3f});
    c.PushClip(art::RoundRect(14, 30, 100, 90, 8));
    for (float y = 52; y < 120; y += 22) c.Fill(art::Rect(14, y, 100, 3), art::Darker(wood, 0.3f));
    c.PopClip();
    c.Shape(art::Capsule({26, 44}, {102, 108}, 6), {.fill = art::Darker(wood, 0.15f), .outline = 2});
    for (Vec2 p : {Vec2{20, 36}, Vec2{108, 36}, Vec2{20, 114}, Vec2{108, 114}})
        c.Shape(art::RoundRect(p.x - 9, p.y - 9, 18, 18, 4), {.fill = iron, .outline = 2, .light = 0.5f});
    return LootSprite(c, path);
}

// A treasure chest: rounded lid, gold bands, a lock and a gleam.
std::shared_ptr<engine::Sprite> ChestSprite(const std::string& path) {
    Canvas c(kLootDesign, kLootDesign, kLootScale);
    const Color wood = Color::Rgb(150, 78, 40);
    c.Shape(art::RoundRect(10, 62, 108, 58, 8), {.fill = wood, .light = 0.25f});
    c.Shape(art::Smooth({{10, 66}, {14, 40}, {40, 24}, {88, 24}, {114, 40}, {118, 66}}, 2),
            {.fill = art::Lighter(wood, 0.12f), .light = 0.45f});
    for (float x : {26.f, 90.f})
        c.Shape(art::Rect(x, 26, 12, 94), {.fill = palette::kLootGold, .outline = 2, .light = 0.5f});
    c.Shape(art::Rect(10, 60, 108, 9), {.fill = palette::kLootGold, .outline = 2});
    c.Shape(art::RoundRect(52, 58, 24, 30, 5), {.fill = palette::kLootGold, .outline = 2.2f, .light = 0.7f});
    c.Fill(art::Circle({64, 70}, 3.5f), art::kInk);
    c.Fill(art::Rect(62.5f, 70, 3, 9), art::kInk);
    c.Fill(art::Star({100, 38}, 4, 9, 2.5f), Color::Rgb(255, 252, 220));  // the gleam
    return LootSprite(c, path);
}

// The light a drop stands in: a golden halo with a beam, so loot shows from across the field.
std::shared_ptr<engine::Sprite> HaloSprite(const std::string& path) {
    Canvas c(kLootDesign, kLootDesign * 1.6f, kLootScale);
    c.Fill({{44, 0}, {84, 0}, {100, 180}, {28, 180}}, art::WithAlpha(palette::kLootGold, 0.3f));
    c.Fill({{56, 0}, {72, 0}, {80, 180}, {48, 180}}, Color{1, 0.97f, 0.8f, 0.3f});
    c.Glow({64, 150}, 64, art::WithAlpha(palette::kLootGold, 1.f));
    c.Glow({64, 150}, 40, Color{1, 0.97f, 0.8f, 0.8f});
    c.Fill(art::Ellipse({64, 192}, 50, 10), Color{0, 0, 0, 0.3f});  // its shadow on the ground
    return LootSprite(c, path, {0.5f, 0.05f});
}

std::shared_ptr<engine::Sprite> MakeLootSprite(const std::string& path) {
    if (path == "Loot/Box") return CrateSprite(path);
    if (path == "Loot/Chest") return ChestSprite(path);
    if (path == "Loot/Halo") return HaloSprite(path);
    return nullptr;
}

// The halo breathes, the picture bobs: a drop looks alive until it is gone.
std::shared_ptr<engine::AnimationClip> PulseClip() {
    auto clip = anim::NewClip("LootPulse", kPulseSeconds, true);
    const float h = kPulseSeconds / 2;
    for (engine::AnimProperty p : {engine::AnimProperty::ScaleX, engine::AnimProperty::ScaleY})
        clip->AddTrack("Halo", p)
            .Key(0, 0.9f * kHaloScale)
            .Key(h, 1.1f * kHaloScale)
            .Key(kPulseSeconds, 0.9f * kHaloScale);
    clip->AddTrack("Picture", engine::AnimProperty::PositionY).Key(0, 0).Key(h, 0.06f).Key(kPulseSeconds, 0);
    return clip;
}

// Golden sparkles rising around the drop.
void AddSparkles(engine::GameObject* parent) {
    engine::GameObject* go = parent->engine().CreateObject("Sparkles", parent);
    go->transform.localPosition = {0, 0.25f, 0};
    auto* fx = go->AddComponent<engine::ParticleSystem>();
    fx->loop = true;
    fx->duration = 1;
    fx->emissionRate = 6;
    fx->startLifetime = {0.6f, 1.0f};
    fx->startSpeed = {0.3f, 0.7f};
    fx->startSize = {0.04f, 0.08f};
    fx->endSizeFactor = 0.2f;
    fx->startColor = Color::Rgb(255, 250, 200);
    fx->endColor = Color::Rgb(255, 200, 60, 0);
    fx->coneAngle = 40;
    fx->shapeRadius = 0.25f;
    fx->particleShape = engine::ParticleSystem::Shape::Square;
    fx->sortingOrder = 3;
    fx->worldSpace = false;  // they travel with the bouncing drop
}

template <class T>
engine::GameObject* BuildLoot(engine::Engine& e, const char* name, const char* picture) {
    RegisterLootSprites(e);
    engine::GameObject* go = e.CreateObject(name);
    auto* group = go->AddComponent<engine::SortingGroup>();
    group->sortingLayerName = "Layer_0";
    group->sortingOrder = kLootOrder;

    AddSpriteRenderer(e.CreateObject("Halo", go), "Loot/Halo", 0);
    engine::GameObject* pic = e.CreateObject("Picture", go);
    pic->transform.localScale = {kPictureScale, kPictureScale, 1};
    engine::SpriteRenderer* sr = AddSpriteRenderer(pic, picture, 2);
    AddSparkles(go);
    auto* anim = go->AddComponent<engine::Animator>();
    anim->AddState("LootPulse", PulseClip());
    anim->Play("LootPulse");

    auto* loot = go->AddComponent<T>();
    loot->sprite = sr;
    return go;
}

// The loot pictures, once per engine.
class LootArtRegistration final : public engine::Subsystem {
public:
    explicit LootArtRegistration(engine::Engine& e) : Subsystem(e) {
        e.Sys<engine::Resources>().RegisterSpriteProvider("Loot/", MakeLootSprite);
    }
};

}  // namespace

void RegisterLootSprites(engine::Engine& e) {
    RegisterItemArt(e);  // the item icons a box shows
    e.Sys<LootArtRegistration>();
}

engine::Prefab BoxPrefab() {
    return {"Box", [](engine::Engine& e) { return BuildLoot<Box>(e, "Box", "Loot/Box"); }};
}

engine::Prefab ChestPrefab() {
    return {"Chest", [](engine::Engine& e) { return BuildLoot<Chest>(e, "Chest", "Loot/Chest"); }};
}

}  // namespace content
