#include "content/SpellTemplates.hpp"

#include <cmath>
#include <memory>
#include <string>

#include "engine/Graphics.hpp"
#include "engine/Particles.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Renderer2D.hpp"
#include "player/Dron.hpp"
#include "player/DronBullet.hpp"
#include "player/SpellElectro.hpp"
#include "player/SpellFire.hpp"
#include "player/SpellLaser.hpp"
#include "player/SpellMegaBomb.hpp"
#include "player/SpellSpike.hpp"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Texture;
using engine::Vec2;

constexpr const char* kPrefix = "Spells/";
// Field and flame ride in the dinosaur's sorting group: in front of its gun (5) and head (7).
constexpr const char* kGunLayer = "Layer_1";
constexpr int kGunSpellOrder = 12;
// Free spells are in front of every depth line.
constexpr const char* kSpellLayer = "Layer_4";
constexpr int kSpellOrder = 20;

// Sizes in world units; the art is drawn at a lower resolution to keep the big pictures light.
constexpr float kFieldRadius = 4.2f;
constexpr float kFieldOffsetX = 1.5f;  // the field's centre ahead of the gun's origin
constexpr Vec2 kFlameSize{6, 2.4f};
constexpr float kFlameStartX = 0.05f;  // just ahead of the muzzle it is mounted at
constexpr Vec2 kBeamSize{1.2f, 10};    // at scale 1; the beam opens to 1.5 times that height
constexpr Vec2 kBeamHitSize{1.4f, 3};  // the burning part near the ground
constexpr Vec2 kBlastSize{9, 4};       // the mega bomb's reach
constexpr float kSpikeBlastRadius = 1.6f;

std::vector<Vec2> Star(Vec2 c, float outer, float inner, int points, float phaseDeg) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = (phaseDeg + 180.f * i / points) * engine::Mathf::Deg2Rad;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

// A soft glowing ring crossed by zig-zag arcs.
std::shared_ptr<Texture> FieldTexture() {
    constexpr int px = 300;  // at 36 px per unit: about 8.4 units across
    auto t = Texture::Create(px, px);
    const float c = px / 2.f;
    t->FillCircle(c, c, c - 2, Color::Rgb(90, 170, 255, 40));
    t->FillCircle(c, c, c * 0.7f, Color::Rgb(120, 200, 255, 45));
    engine::Random rng(7);
    for (int arc = 0; arc < 9; ++arc) {
        const float a0 = arc * 40.f * engine::Mathf::Deg2Rad;
        Vec2 p{c + 12 * std::cos(a0), c + 12 * std::sin(a0)};
        for (int seg = 0; seg < 6; ++seg) {
            const float a = a0 + rng.Range(-0.5f, 0.5f);
            const float r = 12 + (seg + 1) * (c - 16) / 6.f;
            const Vec2 q{c + r * std::cos(a), c + r * std::sin(a)};
            t->DrawLine(p, q, 4, Color::Rgb(120, 220, 255, 200));
            t->DrawLine(p, q, 1.5f, Color::White());
            p = q;
        }
    }
    t->FillCircle(c, c, 10, Color::Rgb(220, 245, 255));
    return t;
}

// Tongues of fire widening away from the muzzle (pivot at the left end).
std::shared_ptr<Texture> FlameTexture() {
    constexpr int w = 240, h = 96;  // 40 px per unit
    auto t = Texture::Create(w, h);
    const float cy = h / 2.f;
    t->FillPolygon({{0, cy - 6}, {w * 0.55f, 4}, {w - 4.f, cy - 14}, {w - 4.f, cy + 14}, {w * 0.55f, h - 4.f}, {0, cy + 6}},
                   Color::Rgb(230, 70, 20, 200));
    t->FillPolygon({{0, cy - 4}, {w * 0.5f, 16}, {w * 0.85f, cy - 8}, {w * 0.85f, cy + 8}, {w * 0.5f, h - 16.f}, {0, cy + 4}},
                   Color::Rgb(255, 150, 30, 230));
    t->FillPolygon({{0, cy - 2}, {w * 0.4f, cy - 10}, {w * 0.6f, cy}, {w * 0.4f, cy + 10}, {0, cy + 2}},
                   Color::Rgb(255, 240, 150));
    for (int i = 0; i < 7; ++i) t->FillCircle(w * (0.45f + 0.07f * i), cy + (i % 2 ? 18.f : -18.f), 7 - i * 0.6f,
                                              Color::Rgb(255, 200, 60, 220));
    return t;
}

// A vertical beam: white core, cyan rim (pivot at the foot).
std::shared_ptr<Texture> BeamTexture() {
    constexpr int w = 24, h = 200;  // 20 px per unit
    auto t = Texture::Create(w, h);
    t->FillRect(0, 0, w, h, Color::Rgb(60, 200, 255, 110));
    t->FillRect(4, 0, w - 8, h, Color::Rgb(130, 235, 255, 200));
    t->FillRect(9, 0, w - 18, h, Color::White());
    return t;
}

std::shared_ptr<Texture> FlashTexture() {  // the glow where the beam meets the ground
    constexpr int w = 120, h = 50;
    auto t = Texture::Create(w, h);
    t->FillEllipse(w / 2.f, h / 2.f, w / 2.f - 1, h / 2.f - 1, Color::Rgb(60, 200, 255, 120));
    t->FillEllipse(w / 2.f, h / 2.f, w / 3.f, h / 3.f, Color::Rgb(170, 240, 255, 220));
    t->FillEllipse(w / 2.f, h / 2.f, w / 6.f, h / 6.f, Color::White());
    return t;
}

// A fat bomb, nose down, with tail fins and a warning stripe.
std::shared_ptr<Texture> MegaBombTexture() {
    constexpr int w = 120, h = 170;  // 50 px per unit
    auto t = Texture::Create(w, h);
    const Color dark = Color::Rgb(55, 60, 70), body = Color::Rgb(95, 105, 120);
    t->FillPolygon({{20, 10}, {100, 10}, {80, 40}, {40, 40}}, dark);  // fins (top: the tail)
    t->FillRect(52, 10, 16, 40, dark);
    t->FillEllipse(60, 100, 44, 62, body);
    t->FillEllipse(46, 84, 12, 30, Color::Rgb(150, 160, 175));
    t->FillRect(18, 70, 84, 14, Color::Rgb(240, 200, 40));
    for (int x = 22; x < 100; x += 16) t->FillPolygon({{float(x), 70}, {x + 8.f, 70}, {x + 2.f, 84}, {x - 6.f, 84}}, dark);
    t->FillCircle(60, 150, 8, Color::Rgb(220, 60, 40));
    t->Outline(Color::Rgb(30, 30, 35), 2);
    return t;
}

// A glowing plasma shard.
std::shared_ptr<Texture> SpikeTexture() {
    constexpr int w = 40, h = 110;  // 100 px per unit: 0.4 x 1.1
    auto t = Texture::Create(w, h);
    t->FillEllipse(w / 2.f, h / 2.f, w / 2.f - 1, h / 2.f - 1, Color::Rgb(150, 90, 255, 90));
    t->FillPolygon({{w / 2.f, 2}, {w - 8.f, h * 0.6f}, {w / 2.f, h - 4.f}, {8, h * 0.6f}}, Color::Rgb(170, 120, 255));
    t->FillPolygon({{w / 2.f, 12}, {w - 14.f, h * 0.6f}, {w / 2.f, h - 14.f}, {14, h * 0.6f}}, Color::Rgb(225, 210, 255));
    return t;
}

// A small quadcopter body.
std::shared_ptr<Texture> DronTexture() {
    constexpr int w = 110, h = 56;
    auto t = Texture::Create(w, h);
    const Color frame = Color::Rgb(70, 80, 95);
    t->FillRect(10, 12, 90, 6, frame);  // rotor arms
    t->FillEllipse(14, 10, 13, 4, Color::Rgb(200, 210, 220, 160));
    t->FillEllipse(96, 10, 13, 4, Color::Rgb(200, 210, 220, 160));
    t->FillEllipse(55, 30, 28, 16, Color::Rgb(240, 170, 40));
    t->FillEllipse(64, 28, 9, 7, Color::Rgb(120, 220, 255));
    t->FillRect(40, 44, 30, 6, frame);
    t->Outline(Color::Rgb(40, 40, 50));
    return t;
}

std::shared_ptr<Texture> DronGunTexture() {  // a short barrel, pivot at its back end
    auto t = Texture::Create(50, 16);
    t->FillRect(0, 3, 46, 10, Color::Rgb(60, 65, 75));
    t->FillRect(40, 1, 10, 14, Color::Rgb(90, 95, 105));
    return t;
}

std::shared_ptr<Texture> DronBulletTexture() {
    auto t = Texture::Create(30, 12);
    t->FillEllipse(15, 6, 14, 5, Color::Rgb(255, 90, 90, 150));
    t->FillEllipse(17, 6, 8, 3, Color::Rgb(255, 230, 220));
    return t;
}

std::shared_ptr<Texture> StarTexture() {  // one spark of the mega explosion's particles
    auto t = Texture::Create(16, 16);
    t->FillPolygon(Star({8, 8}, 7.5f, 3, 4, 0), Color::White());
    return t;
}

std::shared_ptr<engine::Sprite> SpellSprite(const std::string& path) {
    const std::string name = path.substr(std::string(kPrefix).size());
    if (name == "Field") return engine::Sprite::Create(FieldTexture(), path, 300 / (2 * kFieldRadius));
    if (name == "Flame") return engine::Sprite::Create(FlameTexture(), path, 40, {0, 0.5f});
    if (name == "Beam") return engine::Sprite::Create(BeamTexture(), path, 20, {0.5f, 0});
    if (name == "Flash") return engine::Sprite::Create(FlashTexture(), path, 60);
    if (name == "MegaBomb") return engine::Sprite::Create(MegaBombTexture(), path, 50);
    if (name == "Spike") return engine::Sprite::Create(SpikeTexture(), path, 100);
    if (name == "Dron") return engine::Sprite::Create(DronTexture(), path, 100);
    if (name == "DronGun") return engine::Sprite::Create(DronGunTexture(), path, 100, {0.1f, 0.5f});
    if (name == "DronBullet") return engine::Sprite::Create(DronBulletTexture(), path, 100);
    if (name == "Star") return engine::Sprite::Create(StarTexture(), path, 100);
    return nullptr;
}

void RegisterSpellSprites(engine::Engine& e) {
    auto& resources = e.Sys<engine::Resources>();
    if (resources.HasSprite(std::string(kPrefix) + "Star")) return;
    resources.RegisterSpriteProvider(kPrefix, SpellSprite);
}

engine::SpriteRenderer* AddSprite(GameObject* go, const char* name, const char* layer, int order) {
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = go->engine().Sys<engine::Resources>().LoadSprite(std::string(kPrefix) + name);
    sr->sortingLayerName = layer;
    sr->sortingOrder = order;
    return sr;
}

GameObject* Child(engine::Engine& e, const char* name, GameObject* parent, Vec2 local) {
    GameObject* go = e.CreateObject(name, parent);
    go->transform.localPosition = {local.x, local.y, 0};
    return go;
}

GameObject* BuildElectro(engine::Engine& e) {
    RegisterSpellSprites(e);
    GameObject* root = e.CreateObject("SpellElectro");
    auto* col = root->AddComponent<engine::CircleCollider2D>(kFieldRadius, Vec2{kFieldOffsetX, 0});
    auto* spell = root->AddComponent<SpellElectro>();
    spell->col = col;
    AddSprite(Child(e, "Field", root, {kFieldOffsetX, 0}), "Field", kGunLayer, kGunSpellOrder);
    root->SetActive(false);
    return root;
}

GameObject* BuildFire(engine::Engine& e) {
    RegisterSpellSprites(e);
    GameObject* root = e.CreateObject("SpellFire");
    auto* col = root->AddComponent<engine::BoxCollider2D>(
        kFlameSize, Vec2{kFlameStartX + kFlameSize.x / 2, 0});
    auto* spell = root->AddComponent<SpellFire>();
    spell->col = col;
    AddSprite(Child(e, "Flame", root, {kFlameStartX, 0}), "Flame", kGunLayer, kGunSpellOrder);
    root->SetActive(false);
    return root;
}

GameObject* BuildLaser(engine::Engine& e) {
    RegisterSpellSprites(e);
    GameObject* root = e.CreateObject("SpellLaser");
    auto* box = root->AddComponent<engine::BoxCollider2D>(kBeamHitSize, Vec2{0, kBeamHitSize.y / 2});
    auto* laser = root->AddComponent<SpellLaser>();
    laser->attackBox = box;
    GameObject* line = Child(e, "Line", root, {0, 0});
    AddSprite(line, "Beam", kSpellLayer, kSpellOrder);
    GameObject* flash = Child(e, "Flash", root, {0, 0});
    AddSprite(flash, "Flash", kSpellLayer, kSpellOrder + 1);
    laser->lineTrans = line;
    laser->flashTrans = flash;
    return root;
}

engine::ParticleSystem* AddBlast(GameObject* parent) {
    GameObject* go = parent->engine().CreateObject("Explosion", parent);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    ps->duration = 0.3f;
    ps->emissionRate = 0;
    ps->burstCount = 90;
    ps->startLifetime = {0.5f, 1.2f};
    ps->startSpeed = {3, 9};
    ps->startSize = {0.3f, 0.8f};
    ps->endSizeFactor = 0.2f;
    ps->coneAngle = 90;
    ps->shapeRadius = 0.8f;
    ps->gravity = 4;
    ps->startColor = Color::Rgb(255, 230, 140);
    ps->endColor = Color::Rgb(230, 60, 20, 0);
    ps->sortingLayerName = kSpellLayer;
    ps->sortingOrder = kSpellOrder + 2;
    return ps;
}

GameObject* BuildMegaBomb(engine::Engine& e) {
    RegisterSpellSprites(e);
    GameObject* root = e.CreateObject("SpellMegaBomb");
    auto* box = root->AddComponent<engine::BoxCollider2D>(kBlastSize, Vec2{0, kBlastSize.y / 2 - 0.6f});
    auto* mega = root->AddComponent<SpellMegaBomb>();
    mega->col = box;
    GameObject* bomb = Child(e, "Bomb", root, {0, 1.2f});
    AddSprite(bomb, "MegaBomb", kSpellLayer, kSpellOrder);
    mega->bomb = bomb;
    mega->ps = AddBlast(root);
    return root;
}

GameObject* BuildSpike(engine::Engine& e) {
    RegisterSpellSprites(e);
    GameObject* root = e.CreateObject("SpellSpike");
    auto* col = root->AddComponent<engine::CircleCollider2D>(kSpikeBlastRadius);
    auto* spike = root->AddComponent<SpellSpike>();
    spike->col = col;
    AddSprite(root, "Spike", kSpellLayer, kSpellOrder);
    return root;
}

GameObject* BuildDronBullet(engine::Engine& e) {
    RegisterSpellSprites(e);
    GameObject* root = e.CreateObject("DronBullet");
    root->AddComponent<engine::CircleCollider2D>(0.12f);
    auto* bullet = root->AddComponent<DronBullet>();
    GameObject* sprite = Child(e, "Sprite", root, {0, 0});
    AddSprite(sprite, "DronBullet", kSpellLayer, kSpellOrder);
    bullet->bulletTransform = sprite;
    return root;
}

GameObject* BuildDron(engine::Engine& e) {
    RegisterSpellSprites(e);
    GameObject* root = e.CreateObject("Dron");
    auto* dron = root->AddComponent<Dron>();
    AddSprite(root, "Dron", kSpellLayer, kSpellOrder);
    GameObject* gun = Child(e, "Gun", root, {0.05f, -0.2f});
    AddSprite(gun, "DronGun", kSpellLayer, kSpellOrder - 1);
    dron->gun = gun;
    dron->shotPoint = Child(e, "ShotPoint", gun, {0.45f, 0});
    dron->bulletPrefab = DronBulletPrefab();
    return root;
}

}  // namespace

engine::Prefab SpellElectroPrefab() { return {"SpellElectro", BuildElectro}; }
engine::Prefab SpellFirePrefab() { return {"SpellFire", BuildFire}; }
engine::Prefab SpellLaserPrefab() { return {"SpellLaser", BuildLaser}; }
engine::Prefab SpellMegaBombPrefab() { return {"SpellMegaBomb", BuildMegaBomb}; }
engine::Prefab SpellSpikePrefab() { return {"SpellSpike", BuildSpike}; }
engine::Prefab DronPrefab() { return {"Dron", BuildDron}; }
engine::Prefab DronBulletPrefab() { return {"DronBullet", BuildDronBullet}; }
std::vector<PoolObjects> SpellPoolEntries() { return {}; }

}  // namespace content
