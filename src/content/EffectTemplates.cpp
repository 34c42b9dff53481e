#include "content/EffectTemplates.hpp"

#include <cmath>
#include <string>

#include "engine/Graphics.hpp"
#include "engine/Particles.hpp"
#include "engine/Renderer2D.hpp"
#include "pool/IParticleEffect.hpp"
#include "pool/PooledParticleEffect.hpp"
#include "pool/PopDamage.hpp"
#include "pool/Scrap.hpp"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Texture;
using engine::Vec2;

constexpr int kScrapPx = 28;             // texture pixels; 0.28 world units at 100 px per unit
constexpr const char* kEffectLayer = "Layer_4";  // in front of every depth line
constexpr int kEffectOrder = 30;                 // and in front of a boss, which stands on that layer too
constexpr int kScrapOrder = 50;          // above the enemies of the line it is thrown on
constexpr int kDamageOrder = 100;        // above enemies and scrap

// Light metal so the piece's tint shows; the rim and details are darker greys, tinted too.
const Color kMetal = Color::Rgb(245, 245, 245);
const Color kShade = Color::Rgb(175, 175, 175);
const Color kRim = Color::Rgb(110, 110, 110);

std::vector<Vec2> RegularPolygon(Vec2 c, float r, int n, float phaseDeg) {
    std::vector<Vec2> pts;
    for (int i = 0; i < n; ++i) {
        const float a = (phaseDeg + 360.f * i / n) * engine::Mathf::Deg2Rad;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

std::shared_ptr<Texture> NutTexture() {  // a hex nut
    auto t = Texture::Create(kScrapPx, kScrapPx);
    const Vec2 c{kScrapPx / 2.f, kScrapPx / 2.f};
    t->FillPolygon(RegularPolygon(c, 11, 6, 0), kMetal);
    t->FillCircle(c.x, c.y, 4.5f, kRim);
    t->FillCircle(c.x - 3, c.y - 4, 2, Color::White());
    t->Outline(kRim);
    return t;
}

std::shared_ptr<Texture> GearTexture() {  // a small cog
    auto t = Texture::Create(kScrapPx, kScrapPx);
    const Vec2 c{kScrapPx / 2.f, kScrapPx / 2.f};
    std::vector<Vec2> teeth;
    for (int i = 0; i < 16; ++i) {
        const float r = (i % 2 == 0) ? 12.f : 8.5f;
        const float a = (360.f * i / 16) * engine::Mathf::Deg2Rad;
        teeth.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    t->FillPolygon(teeth, kMetal);
    t->FillCircle(c.x, c.y, 6, kShade);
    t->FillCircle(c.x, c.y, 2.5f, kRim);
    t->Outline(kRim);
    return t;
}

std::shared_ptr<Texture> PlateTexture() {  // a bent plate with rivets
    auto t = Texture::Create(kScrapPx, kScrapPx);
    t->FillPolygon({{3, 8}, {20, 3}, {25, 14}, {18, 25}, {5, 21}}, kMetal);
    t->FillPolygon({{3, 8}, {20, 3}, {17, 9}, {5, 13}}, kShade);
    t->FillCircle(9, 17, 1.6f, kRim);
    t->FillCircle(18, 17, 1.6f, kRim);
    t->Outline(kRim);
    return t;
}

std::shared_ptr<engine::Sprite> ScrapSprite(const std::string& path) {
    std::shared_ptr<Texture> tex;
    if (path == "Scrap_1") tex = NutTexture();
    else if (path == "Scrap_2") tex = GearTexture();
    else if (path == "Scrap_3") tex = PlateTexture();
    else return nullptr;
    return engine::Sprite::Create(tex, path);
}

GameObject* BuildScrap(engine::Engine& e) {
    RegisterEffectSprites(e);
    GameObject* go = e.CreateObject("Scrap");
    auto* group = go->AddComponent<engine::SortingGroup>();
    group->sortingLayerName = "Layer_0";
    group->sortingOrder = kScrapOrder;
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    auto* scrap = go->AddComponent<Scrap>();
    scrap->sprite = sr;
    scrap->timer = 3;
    return go;
}

GameObject* BuildDamage(engine::Engine& e) {
    GameObject* go = e.CreateObject("Damage");
    auto* group = go->AddComponent<engine::SortingGroup>();
    group->sortingLayerName = "Layer_0";
    group->sortingOrder = kDamageOrder;
    auto* text = go->AddComponent<engine::TextMesh>();
    text->text = "-12";
    text->characterSize = 0.45f;
    text->color = Color::Rgb(255, 225, 60);
    auto* pop = go->AddComponent<PopDamage>();
    pop->txt = text;
    return go;
}

// Sparks that fly out in every direction and fade; `seconds` is the whole life of the effect.
ParticleSystem* AddBurst(GameObject* go, float seconds, int count, Color from, Color to, engine::MinMax speed,
                         engine::MinMax size) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->sortingLayerName = kEffectLayer;
    ps->sortingOrder = kEffectOrder;
    ps->duration = seconds;
    ps->loop = false;
    ps->emissionRate = 0;
    ps->burstCount = count;
    ps->startLifetime = {seconds * 0.4f, seconds * 0.9f};
    ps->startSpeed = speed;
    ps->startSize = size;
    ps->endSizeFactor = 0.3f;
    ps->startColor = from;
    ps->endColor = to;
    ps->coneAngle = 180;
    return ps;
}

// A PooledParticleEffect plays its particles itself when handed out, at its new place.
GameObject* ParticleEffect(engine::Engine& e, const char* name, float seconds, int count, Color from, Color to,
                           engine::MinMax speed, engine::MinMax size, float gravity) {
    GameObject* go = e.CreateObject(name);
    ParticleSystem* ps = AddBurst(go, seconds, count, from, to, speed, size);
    ps->playOnAwake = false;
    ps->worldSpace = true;
    ps->gravity = gravity;
    ps->shapeRadius = 0.1f;
    go->AddComponent<PooledParticleEffect>();
    return go;
}

// An IParticleEffect does not start its parts: they play on being shown, in the object's own
// space, so they appear where the pool puts the object. A core flash and a ring of sparks.
GameObject* Explosion(engine::Engine& e, const char* name, float seconds, Color core, Color sparks) {
    GameObject* go = e.CreateObject(name);
    auto* group = go->AddComponent<engine::SortingGroup>();
    group->sortingLayerName = kEffectLayer;
    group->sortingOrder = kEffectOrder;
    auto* effect = go->AddComponent<IParticleEffect>();
    effect->timer = seconds;

    GameObject* flash = e.CreateObject("Flash", go);
    ParticleSystem* f = AddBurst(flash, seconds, 14, core, Color{core.r, core.g, core.b, 0}, {0.3f, 1.2f},
                                 {0.6f, 1.1f});
    f->endSizeFactor = 1.6f;
    GameObject* ring = e.CreateObject("Sparks", go);
    ParticleSystem* s = AddBurst(ring, seconds, 30, sparks, Color{sparks.r, sparks.g, sparks.b, 0}, {3, 6},
                                 {0.08f, 0.2f});
    s->gravity = 3;
    for (ParticleSystem* ps : {f, s}) {
        ps->playOnAwake = true;
        ps->worldSpace = false;
        ps->shapeRadius = 0.2f;
    }
    f->sortingOrder = 0;  // inside the effect's own group: the sparks over the flash
    s->sortingOrder = 1;
    return go;
}

}  // namespace

void RegisterEffectSprites(engine::Engine& e) {
    auto& resources = e.Sys<engine::Resources>();
    if (resources.HasSprite("Scrap_1")) return;
    resources.RegisterSpriteProvider("Scrap_", ScrapSprite);
}

engine::Prefab ScrapPrefab() { return {"Scrap", BuildScrap}; }

engine::Prefab DamagePrefab() { return {"Damage", BuildDamage}; }

engine::Prefab DeathEffectPrefab() {
    return {"DeathEffect", [](engine::Engine& e) {
                return ParticleEffect(e, "DeathEffect", 1.0f, 36, Color::Rgb(255, 190, 70),
                                      Color{0.25f, 0.25f, 0.28f, 0}, {2, 5.5f}, {0.12f, 0.34f}, 5);
            }};
}

engine::Prefab EffectPrefab(PooledObjectType kind) {
    const std::string name = PooledObjectTypeName(kind);
    switch (kind) {
        case PooledObjectType::BulletEffect:
            return {name, [](engine::Engine& e) {
                        return ParticleEffect(e, "BulletEffect", 0.3f, 10, Color::Rgb(255, 240, 140),
                                              Color{1, 0.6f, 0.1f, 0}, {1.5f, 3.5f}, {0.05f, 0.12f}, 2);
                    }};
        case PooledObjectType::PlasmaEffect:
            return {name, [](engine::Engine& e) {
                        return ParticleEffect(e, "PlasmaEffect", 0.4f, 14, Color::Rgb(120, 255, 240),
                                              Color{0.6f, 0.2f, 1, 0}, {1, 3}, {0.08f, 0.18f}, 0);
                    }};
        case PooledObjectType::LaserEffect:
            return {name, [](engine::Engine& e) {
                        return ParticleEffect(e, "LaserEffect", 0.3f, 12, Color::Rgb(255, 90, 90),
                                              Color{1, 0.2f, 0.6f, 0}, {1, 2.5f}, {0.05f, 0.14f}, 0);
                    }};
        case PooledObjectType::RocketEffect:
            // A rocket going off, and the chain of blasts that tears a boss apart: a full blast.
            return {name, [](engine::Engine& e) {
                        return Explosion(e, "RocketEffect", 0.7f, Color::Rgb(255, 225, 120),
                                         Color::Rgb(255, 110, 20));
                    }};
        case PooledObjectType::ExplosionBomb:
            return {name, [](engine::Engine& e) {
                        return Explosion(e, "ExplosionBomb", 0.7f, Color::Rgb(255, 200, 80),
                                         Color::Rgb(255, 120, 30));
                    }};
        case PooledObjectType::ExplosionBlue:
            return {name, [](engine::Engine& e) {
                        return Explosion(e, "ExplosionBlue", 0.7f, Color::Rgb(140, 220, 255),
                                         Color::Rgb(60, 120, 255));
                    }};
        default: return {name, nullptr};
    }
}

std::vector<PoolObjects> BattlePoolEntries() {
    using T = PooledObjectType;
    std::vector<PoolObjects> entries = {
        {T::DeathEffect, DeathEffectPrefab(), 10},
        {T::Scrap, ScrapPrefab(), 60},
        {T::Damage, DamagePrefab(), 30},
    };
    for (T kind : {T::BulletEffect, T::PlasmaEffect, T::LaserEffect, T::RocketEffect, T::ExplosionBomb,
                   T::ExplosionBlue})
        entries.push_back({kind, EffectPrefab(kind), 5});
    return entries;
}

}  // namespace content
