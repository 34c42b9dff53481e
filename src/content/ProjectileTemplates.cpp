#include "content/ProjectileTemplates.hpp"

#include <memory>
#include <string>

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
using engine::Texture;
using engine::Vec2;

constexpr const char* kPrefix = "Projectiles/";
constexpr const char* kShotLayer = "Layer_4";  // in front of every depth line
constexpr int kShotOrder = 10;
constexpr const char* kHarpoonLayer = "Layer_1";  // the dinosaur's layer: it rides in its group
constexpr int kHarpoonOrder = 6;  // in front of the gun (5)
constexpr float kHarpoonHome = -6.7f;  // resting local x: the head sits at the muzzle
const Color kRim = Color::Rgb(40, 40, 50);

// ---------------------------------------------------------------- art (100 px per unit)

std::shared_ptr<Texture> BulletTexture() {  // a brass slug
    auto t = Texture::Create(26, 12);
    t->FillEllipse(15, 6, 9, 4, Color::Rgb(255, 215, 80));
    t->FillRect(3, 2, 10, 8, Color::Rgb(220, 160, 50));
    t->FillEllipse(17, 4.5f, 4, 1.5f, Color::Rgb(255, 250, 200));
    t->Outline(kRim);
    return t;
}

std::shared_ptr<Texture> PlasmaTexture() {  // a glowing cyan ball with a short tail
    auto t = Texture::Create(34, 22);
    t->FillEllipse(12, 11, 11, 6, Color::Rgb(60, 200, 255, 110));
    t->FillCircle(22, 11, 9, Color::Rgb(80, 220, 255));
    t->FillCircle(22, 11, 5, Color::Rgb(220, 250, 255));
    return t;
}

std::shared_ptr<Texture> LaserTexture() {  // a long thin red bolt
    auto t = Texture::Create(48, 8);
    t->FillEllipse(24, 4, 23, 3.5f, Color::Rgb(255, 40, 60, 170));
    t->FillEllipse(25, 4, 20, 1.5f, Color::Rgb(255, 220, 220));
    return t;
}

std::shared_ptr<Texture> RocketTexture() {  // a grey rocket with a red nose and fins
    auto t = Texture::Create(44, 18);
    t->FillRect(10, 5, 24, 8, Color::Rgb(170, 175, 185));
    t->FillPolygon({{34, 5}, {43, 9}, {34, 13}}, Color::Rgb(220, 50, 40));
    t->FillPolygon({{10, 5}, {4, 0}, {16, 5}}, Color::Rgb(220, 50, 40));
    t->FillPolygon({{10, 13}, {4, 18}, {16, 13}}, Color::Rgb(220, 50, 40));
    t->FillEllipse(6, 9, 5, 3, Color::Rgb(255, 170, 40));
    t->Outline(kRim);
    return t;
}

std::shared_ptr<Texture> SpeedTexture() {  // an orange streak: the speed attack
    auto t = Texture::Create(36, 12);
    t->FillPolygon({{0, 6}, {24, 1}, {24, 11}}, Color::Rgb(255, 140, 30, 150));
    t->FillEllipse(26, 6, 8, 4.5f, Color::Rgb(255, 170, 40));
    t->FillEllipse(27, 6, 4, 2, Color::Rgb(255, 245, 210));
    return t;
}

std::shared_ptr<Texture> BombTexture() {  // a round black bomb with a lit fuse
    auto t = Texture::Create(36, 36);
    t->FillCircle(17, 20, 13, Color::Rgb(45, 45, 55));
    t->FillCircle(12, 25, 4, Color::Rgb(120, 120, 135));
    t->FillRect(15, 3, 6, 5, Color::Rgb(150, 150, 160));
    t->FillCircle(18, 2.5f, 2.5f, Color::Rgb(255, 200, 60));
    t->Outline(Color::Rgb(15, 15, 20));
    return t;
}

std::shared_ptr<Texture> HarpoonTexture() {  // an arrow head, point to the right
    auto t = Texture::Create(40, 24);
    t->FillRect(0, 10, 20, 4, Color::Rgb(120, 90, 60));
    t->FillPolygon({{18, 2}, {39, 12}, {18, 22}, {24, 12}}, Color::Rgb(200, 205, 215));
    t->Outline(kRim);
    return t;
}

std::shared_ptr<Texture> RopeTexture() {  // one unit of rope
    auto t = Texture::Create(100, 4);
    t->FillRect(0, 1, 100, 2, Color::Rgb(150, 120, 80));
    for (int x = 0; x < 100; x += 8) t->FillRect(x, 1, 3, 2, Color::Rgb(110, 85, 55));
    return t;
}

std::shared_ptr<Texture> CapTexture() {  // the ring at the muzzle the rope runs out of
    auto t = Texture::Create(20, 20);
    t->FillCircle(10, 10, 8, Color::Rgb(90, 95, 105));
    t->FillCircle(10, 10, 3.5f, Color::Rgb(30, 30, 35));
    t->Outline(kRim);
    return t;
}

std::shared_ptr<engine::Sprite> ProjectileSprite(const std::string& path) {
    const std::string name = path.substr(std::string(kPrefix).size());
    std::shared_ptr<Texture> tex;
    Vec2 pivot{0.5f, 0.5f};
    if (name == "Bullet") tex = BulletTexture();
    else if (name == "Plasma") tex = PlasmaTexture();
    else if (name == "Laser") tex = LaserTexture();
    else if (name == "Rocket") tex = RocketTexture();
    else if (name == "SpellBullet") tex = SpeedTexture();
    else if (name == "Bomb") tex = BombTexture();
    else if (name == "Harpoon") tex = HarpoonTexture();
    else if (name == "Cap") tex = CapTexture();
    else if (name == "Rope") {
        tex = RopeTexture();
        pivot = {0, 0.5f};  // stretched from its left end
    } else {
        return nullptr;
    }
    return engine::Sprite::Create(tex, path, 100, pivot);
}

void RegisterProjectileSprites(engine::Engine& e) {
    auto& resources = e.Sys<engine::Resources>();
    if (resources.HasSprite(std::string(kPrefix) + "Bullet")) return;
    resources.RegisterSpriteProvider(kPrefix, ProjectileSprite);
}

engine::SpriteRenderer* AddSprite(GameObject* go, const std::string& name, const char* layer, int order) {
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = go->engine().Sys<engine::Resources>().LoadSprite(kPrefix + name);
    sr->sortingLayerName = layer;
    sr->sortingOrder = order;
    return sr;
}

// ---------------------------------------------------------------- bullets

struct BulletLook {
    PooledObjectType kind;
    float speed;   // units per fixed step at spawn
    float acc;     // units per fixed step gained each step
    float punch;   // knock-back
    PooledObjectType fx;
    int sound;
    Vec2 hitBox;   // world units
};

// Each gun kind feels different: the slug is quick and light, plasma slower and heavier, the laser
// fastest with hardly any push, the rocket starts slow, speeds up and shoves hard.
constexpr BulletLook kBullets[] = {
    {PooledObjectType::Bullet, 0.30f, 0.010f, 0.10f, PooledObjectType::BulletEffect, 34, {0.26f, 0.12f}},
    {PooledObjectType::Plasma, 0.22f, 0.005f, 0.20f, PooledObjectType::PlasmaEffect, 35, {0.3f, 0.22f}},
    {PooledObjectType::Laser, 0.50f, 0.000f, 0.05f, PooledObjectType::LaserEffect, 36, {0.48f, 0.08f}},
    {PooledObjectType::Rocket, 0.06f, 0.025f, 0.40f, PooledObjectType::RocketEffect, 18, {0.44f, 0.18f}},
    {PooledObjectType::SpellBullet, 0.40f, 0.010f, 0.15f, PooledObjectType::BulletEffect, 34, {0.3f, 0.12f}},
};

GameObject* BuildBullet(engine::Engine& e, const BulletLook& look) {
    RegisterProjectileSprites(e);
    const std::string name = PooledObjectTypeName(look.kind);
    GameObject* go = e.CreateObject(name);
    AddSprite(go, name, kShotLayer, kShotOrder);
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
    AddSprite(sprite, "Bomb", kShotLayer, kShotOrder);
    go->AddComponent<GunBomb>()->bomb = sprite;
    return go;
}

// ---------------------------------------------------------------- harpoon

GameObject* BuildGarpun(engine::Engine& e) {
    RegisterProjectileSprites(e);
    GameObject* mount = e.CreateObject("GarpunMount");

    GameObject* mask = e.CreateObject("Mask", mount);
    GameObject* rope = e.CreateObject("Rope", mask);
    AddSprite(rope, "Rope", kHarpoonLayer, kHarpoonOrder);
    rope->transform.localScale.x = 0;
    AddSprite(mask, "Cap", kHarpoonLayer, kHarpoonOrder + 1);

    GameObject* harpoon = e.CreateObject("Garpun", mount);
    harpoon->transform.localPosition.x = kHarpoonHome;
    auto* garpun = harpoon->AddComponent<Garpun>();
    garpun->headOffset = -kHarpoonHome;
    GameObject* head = e.CreateObject("Head", harpoon);
    head->transform.localPosition.x = garpun->headOffset;
    AddSprite(head, "Harpoon", kHarpoonLayer, kHarpoonOrder);
    // On the harpoon's own object so its contacts reach the Garpun component.
    harpoon->AddComponent<engine::BoxCollider2D>(Vec2{0.4f, 0.24f}, Vec2{garpun->headOffset, 0})->isTrigger = true;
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

engine::Prefab GarpunPrefab() { return {"GarpunMount", BuildGarpun}; }

}  // namespace content
