#include "content/ProjectileTemplates.hpp"

#include <memory>
#include <string>

#include "content/PainterTable.hpp"
#include "content/SoundNumbers.hpp"
#include "content/SpriteParts.hpp"
#include "content/VectorArt.hpp"
#include "engine/Graphics.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Renderer2D.hpp"
#include "player/BulletBase.hpp"
#include "player/Garpun.hpp"
#include "player/GunBomb.hpp"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr const char* kProjectilePrefix = "Projectiles/";
constexpr const char* kShotLayer = "Layer_4";  // in front of every depth line
constexpr int kShotOrder = 10;
constexpr const char* kHarpoonLayer = "Layer_1";  // the dinosaur's layer: it rides in its group
constexpr int kHarpoonOrder = 6;                  // in front of the gun (5)
constexpr float kHarpoonHome = -6.7f;             // resting local x: the head sits at the muzzle

// ---------------------------------------------------------------- art

// Shots are small and fast: painted at 2.5 times their design size, so they stay sharp at any
// screen size, with a glow or a streak that makes them easy to follow.
constexpr float kShotScale = 2.5f;
const Color kBrass = Color::Rgb(255, 206, 84);

std::shared_ptr<engine::Sprite> BulletSprite(const std::string& path) {  // a brass slug and its streak
    art::Canvas c(40, 14, kShotScale);
    c.Fill({{0, 7}, {24, 3}, {24, 11}}, Color::Rgb(255, 230, 150, 140));
    c.Shape(art::Smooth({{12, 3}, {30, 3}, {38, 7}, {30, 11}, {12, 11}}, 1),
            {.fill = kBrass, .outline = 1.4f, .light = 0.8f});
    return c.ToSprite(path, {0.6f, 0.5f});
}

std::shared_ptr<engine::Sprite> PlasmaSprite(const std::string& path) {  // a cyan ball with a comet tail
    art::Canvas c(40, 24, kShotScale);
    c.Glow({28, 12}, 14, Color::Rgb(80, 220, 255, 200));
    c.Fill(art::Smooth({{2, 12}, {22, 5}, {30, 12}, {22, 19}}, 1), Color::Rgb(90, 220, 255, 150));
    c.Shape(
        art::Circle({28, 12}, 7.5f),
        {.fill = Color::Rgb(120, 235, 255), .outline = 1.2f, .light = 0.9f, .ink = Color::Rgb(20, 90, 150)});
    c.Fill(art::Circle({29, 11}, 3.5f), Color::Rgb(235, 255, 255));
    return c.ToSprite(path, {0.7f, 0.5f});
}

std::shared_ptr<engine::Sprite> LaserSprite(const std::string& path) {  // a long red bolt
    art::Canvas c(52, 10, kShotScale);
    c.Fill(art::Capsule({4, 5}, {48, 5}, 4.5f), Color::Rgb(255, 40, 70, 150));
    c.Fill(art::Capsule({8, 5}, {47, 5}, 2.6f), Color::Rgb(255, 110, 120));
    c.Fill(art::Capsule({12, 5}, {46, 5}, 1.2f), Color::Rgb(255, 240, 240));
    return c.ToSprite(path, {0.5f, 0.5f});
}

std::shared_ptr<engine::Sprite> RocketSprite(const std::string& path) {  // fins, a red nose, a flame
    art::Canvas c(52, 20, kShotScale);
    c.Glow({8, 10}, 9, Color::Rgb(255, 170, 40, 230));
    c.Fill(art::Smooth({{0, 10}, {10, 5}, {14, 10}, {10, 15}}, 1), Color::Rgb(255, 236, 150));
    const art::Look red{.fill = Color::Rgb(226, 60, 44), .outline = 1.4f, .light = 0.5f};
    c.Shape({{14, 5}, {8, 0}, {22, 5}}, red);
    c.Shape({{14, 15}, {8, 20}, {22, 15}}, red);
    c.Shape(art::RoundRect(13, 5, 28, 10, 3),
            {.fill = Color::Rgb(196, 202, 214), .outline = 1.4f, .light = 0.7f});
    c.Shape(art::Smooth({{40, 5}, {46, 6}, {52, 10}, {46, 14}, {40, 15}}, 1), red);
    return c.ToSprite(path, {0.6f, 0.5f});
}

std::shared_ptr<engine::Sprite> SpeedSprite(const std::string& path) {  // the speed attack: a hot streak
    art::Canvas c(42, 14, kShotScale);
    c.Fill({{0, 7}, {30, 1}, {30, 13}}, Color::Rgb(255, 140, 30, 150));
    c.Glow({32, 7}, 9, Color::Rgb(255, 180, 60, 230));
    c.Shape(
        art::Ellipse({32, 7}, 8, 4.5f),
        {.fill = Color::Rgb(255, 190, 60), .outline = 1.2f, .light = 0.9f, .ink = Color::Rgb(150, 60, 10)});
    return c.ToSprite(path, {0.75f, 0.5f});
}

std::shared_ptr<engine::Sprite> BombSprite(const std::string& path) {  // a round bomb with a lit fuse
    art::Canvas c(36, 38, kShotScale);
    c.Shape(art::Circle({17, 22}, 13), {.fill = Color::Rgb(58, 60, 72), .outline = 2, .light = 0.7f});
    c.Shape(art::RoundRect(13, 5, 9, 6, 2), {.fill = Color::Rgb(150, 154, 166), .outline = 1.6f});
    c.Glow({20, 3}, 7, Color::Rgb(255, 210, 80, 240));
    c.Fill(art::Star({20, 3}, 5, 4.5f, 1.8f), Color::Rgb(255, 250, 200));
    return c.ToSprite(path, {0.5f, 0.45f});
}

// The harpoon's head: a barbed steel point, 0.56 units long, its back at the rope's end.
std::shared_ptr<engine::Sprite> HarpoonSprite(const std::string& path) {
    art::Canvas c(56, 30, kShotScale);
    const art::Look steel{.fill = Color::Rgb(210, 216, 228), .outline = 1.8f, .light = 0.8f};
    c.Shape(art::RoundRect(0, 12, 26, 6, 2), {.fill = Color::Rgb(150, 100, 60), .outline = 1.6f});
    c.Shape({{20, 15}, {28, 2}, {32, 11}}, steel);  // barbs
    c.Shape({{20, 15}, {28, 28}, {32, 19}}, steel);
    c.Shape({{22, 8}, {56, 15}, {22, 22}, {28, 15}}, steel);
    return c.ToSprite(path, {0.1f, 0.5f});
}

// One unit of rope, stretched to its length: a braided tan cord with a dark edge, patterned only
// across, so any stretch keeps its look.
std::shared_ptr<engine::Sprite> RopeSprite(const std::string& path) {
    art::Canvas c(100, 10, 1.f, 0);
    c.Fill(art::Rect(0, 0, 100, 10), Color::Rgb(60, 40, 24));
    c.Fill(art::Rect(0, 2, 100, 6), Color::Rgb(214, 170, 104));
    c.Fill(art::Rect(0, 2.5f, 100, 2), Color::Rgb(250, 222, 160));
    c.Fill(art::Rect(0, 6.5f, 100, 1.5f), Color::Rgb(150, 108, 62));
    return c.ToSprite(path, {0, 0.5f});
}

std::shared_ptr<engine::Sprite> CapSprite(const std::string& path) {  // the ring the rope runs out of
    art::Canvas c(22, 22, kShotScale);
    c.Shape(art::Circle({11, 11}, 9), {.fill = Color::Rgb(110, 116, 130), .outline = 1.8f, .light = 0.6f});
    c.Fill(art::Circle({11, 11}, 3.8f), Color::Rgb(30, 30, 36));
    return c.ToSprite(path, {0.5f, 0.5f});
}

std::shared_ptr<engine::Sprite> ProjectileSprite(const std::string& path) {
    static constexpr art::NamedPainter kArt[] = {
        {"Bullet", BulletSprite},   {"Plasma", PlasmaSprite},     {"Laser", LaserSprite},
        {"Rocket", RocketSprite},   {"SpellBullet", SpeedSprite}, {"Bomb", BombSprite},
        {"Harpoon", HarpoonSprite}, {"Cap", CapSprite},           {"Rope", RopeSprite}};
    return art::PaintNamed(path, kProjectilePrefix, kArt);
}

void RegisterProjectileSprites(engine::Engine& e) {
    art::RegisterFamilyOnce(e.Sys<engine::Resources>(), kProjectilePrefix,
                            std::string(kProjectilePrefix) + "Bullet", ProjectileSprite);
}

engine::SpriteRenderer* ProjectileTemplatesAddSprite(GameObject* go, const std::string& name,
                                                     const char* layer, int order) {
    return AddSpriteRenderer(go, kProjectilePrefix + name, order, layer);
}

// ---------------------------------------------------------------- bullets

struct BulletLook {
    PooledObjectType kind;
    float speed;  // units per fixed step at spawn
    float acc;    // units per fixed step gained each step
    float punch;  // knock-back
    PooledObjectType fx;
    int sound;
    Vec2 hitBox;  // world units
};

// Each gun kind feels different: the slug is quick and light, plasma slower and heavier, the laser
// fastest with hardly any push, the rocket starts slow, speeds up and shoves hard.
// clang-format off
constexpr BulletLook kBullets[] = {
    // kind                        speed   acc     punch  hit effect                      hit sound              hit box
    {PooledObjectType::Bullet,      0.30f, 0.010f, 0.10f, PooledObjectType::BulletEffect, sounds::kHit1,          {0.26f, 0.12f}},
    {PooledObjectType::Plasma,      0.22f, 0.005f, 0.20f, PooledObjectType::PlasmaEffect, sounds::kHit2,          {0.3f, 0.22f}},
    {PooledObjectType::Laser,       0.50f, 0.000f, 0.05f, PooledObjectType::LaserEffect,  sounds::kHit3,          {0.48f, 0.08f}},
    {PooledObjectType::Rocket,      0.06f, 0.025f, 0.40f, PooledObjectType::RocketEffect, sounds::kBossExplosion, {0.44f, 0.18f}},
    {PooledObjectType::SpellBullet, 0.40f, 0.010f, 0.15f, PooledObjectType::BulletEffect, sounds::kHit1,          {0.3f, 0.12f}},
};
// clang-format on

GameObject* BuildBullet(engine::Engine& e, const BulletLook& look) {
    RegisterProjectileSprites(e);
    const std::string name = PooledObjectTypeName(look.kind);
    GameObject* go = e.CreateObject(name);
    ProjectileTemplatesAddSprite(go, name, kShotLayer, kShotOrder);
    go->AddComponent<engine::BoxCollider2D>(look.hitBox)->isTrigger = true;
    auto* bullet = go->AddComponent<BulletBase>();
    bullet->PoolType = look.kind;
    bullet->speed = look.speed;
    bullet->acc = look.acc;
    bullet->punch = look.punch;
    bullet->fx_type = look.fx;
    bullet->sound_id = look.sound;
    return go;
}

engine::Prefab BulletPrefab(const BulletLook& look) {
    return {PooledObjectTypeName(look.kind), [look](engine::Engine& e) { return BuildBullet(e, look); }};
}

// ---------------------------------------------------------------- bomb

constexpr float kBlastRadius = 1.5f;  // world units

GameObject* BuildBomb(engine::Engine& e) {
    RegisterProjectileSprites(e);
    GameObject* go = e.CreateObject("GunBomb");
    go->AddComponent<engine::CircleCollider2D>(kBlastRadius)->isTrigger = true;
    GameObject* sprite = e.CreateObject("Bomb", go);
    ProjectileTemplatesAddSprite(sprite, "Bomb", kShotLayer, kShotOrder);
    go->AddComponent<GunBomb>()->bomb = sprite;
    return go;
}

// ---------------------------------------------------------------- harpoon

GameObject* BuildGarpun(engine::Engine& e) {
    RegisterProjectileSprites(e);
    GameObject* mount = e.CreateObject("GarpunMount");

    GameObject* mask = e.CreateObject("Mask", mount);
    GameObject* rope = e.CreateObject("Rope", mask);
    ProjectileTemplatesAddSprite(rope, "Rope", kHarpoonLayer, kHarpoonOrder);
    rope->transform.localScale.x = 0;
    ProjectileTemplatesAddSprite(mask, "Cap", kHarpoonLayer, kHarpoonOrder + 1);

    GameObject* harpoon = e.CreateObject("Garpun", mount);
    harpoon->transform.localPosition.x = kHarpoonHome;
    auto* garpun = harpoon->AddComponent<Garpun>();
    garpun->headOffset = -kHarpoonHome;
    GameObject* head = e.CreateObject("Head", harpoon);
    head->transform.localPosition.x = garpun->headOffset;
    ProjectileTemplatesAddSprite(head, "Harpoon", kHarpoonLayer, kHarpoonOrder);
    // On the harpoon's own object so its contacts reach the Garpun component.
    harpoon->AddComponent<engine::BoxCollider2D>(Vec2{0.4f, 0.24f}, Vec2{garpun->headOffset, 0})->isTrigger =
        true;
    garpun->mask = mask;
    garpun->rope = rope;

    harpoon->SetActive(false);
    mask->SetActive(false);
    return mount;
}

}  // namespace

std::vector<PoolObjects> ProjectilePoolEntries() {
    // Sizes cover a usual screenful; the pool grows by one whenever a kind runs dry.
    constexpr int kSizes[] = {12, 8, 10, 5, 12};
    std::vector<PoolObjects> entries;
    for (size_t i = 0; i < std::size(kBullets); ++i)
        entries.push_back({kBullets[i].kind, BulletPrefab(kBullets[i]), kSizes[i]});
    entries.push_back({PooledObjectType::GunBomb, {"GunBomb", BuildBomb}, 6});
    return entries;
}

engine::Prefab GarpunPrefab() {
    return {"GarpunMount", BuildGarpun};
}

}  // namespace content
