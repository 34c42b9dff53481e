#include "content/EffectTemplates.hpp"

#include <cmath>
#include <string>

#include "content/PainterTable.hpp"
#include "content/ParticleKit.hpp"
#include "content/VectorArt.hpp"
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

constexpr int kScrapPx = 28;                     // texture pixels; 0.28 world units at 100 px per unit
constexpr const char* kEffectLayer = "Layer_4";  // in front of every depth line
constexpr int kEffectOrder = 30;                 // and in front of a boss, which stands on that layer too
constexpr int kScrapOrder = 50;                  // above the enemies of the line it is thrown on
constexpr int kDamageOrder = 100;                // above enemies and scrap
constexpr float kDamageTextSize = 0.5f;          // world units per line
constexpr int kOutlineCopies = 8;
constexpr float kOutlineWidth = 0.035f;  // world units, before the number's own scale
const Color kDamageInk = Color::Rgb(26, 18, 24);

// Light metal so the piece's tint shows; the rim and details are darker greys, tinted too.
const Color kEffectTemplatesMetal = Color::Rgb(245, 245, 245);
const Color kShade = Color::Rgb(175, 175, 175);
const Color kRim = Color::Rgb(110, 110, 110);

constexpr float kScrapScale = 2.5f;  // 70 pixels for 0.28 world units: crisp at any screen size

// Light metal so the piece's tint shows; the rim and details are darker greys, tinted too.
art::Look ScrapLook(Color c) {
    return {.fill = c,
            .outline = 1.6f,
            .shade = 0.3f,
            .shadeShift = {-1, -2},
            .light = 0.7f,
            .ink = Color::Rgb(70, 70, 74)};
}

std::shared_ptr<engine::Sprite> ScrapSprite(const std::string& path) {
    art::Canvas c(kScrapPx, kScrapPx, kScrapScale, 2);
    const Vec2 mid{kScrapPx / 2.f, kScrapPx / 2.f};
    if (path == "Scrap_1") {  // a hex nut
        c.Shape(art::Star(mid, 3, 11, 11, 0), ScrapLook(kEffectTemplatesMetal));
        c.Shape(art::Circle(mid, 4.5f), ScrapLook(kRim));
    } else if (path == "Scrap_2") {  // a small cog
        c.Shape(art::Star(mid, 8, 12, 8.5f, 0), ScrapLook(kEffectTemplatesMetal));
        c.Shape(art::Circle(mid, 5.5f), ScrapLook(kShade));
        c.Fill(art::Circle(mid, 2.2f), kRim);
    } else if (path == "Scrap_3") {  // a bent plate with rivets
        c.Shape({{3, 8}, {20, 3}, {25, 14}, {18, 25}, {5, 21}}, ScrapLook(kEffectTemplatesMetal));
        c.Fill({{3, 8}, {20, 3}, {17, 9}, {5, 13}}, kShade);
        c.Fill(art::Circle({9, 17}, 1.8f), kRim);
        c.Fill(art::Circle({18, 17}, 1.8f), kRim);
    } else {
        return nullptr;
    }
    return c.ToSprite(path, {0.5f, 0.5f});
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

// The number in warm yellow over eight dark copies around it: an outline that reads on the pale
// skies, the snow and the night of every map.
GameObject* BuildDamage(engine::Engine& e) {
    GameObject* go = e.CreateObject("Damage");
    auto* group = go->AddComponent<engine::SortingGroup>();
    group->sortingLayerName = "Layer_0";
    group->sortingOrder = kDamageOrder;
    auto* pop = go->AddComponent<PopDamage>();
    for (int i = 0; i < kOutlineCopies; ++i) {
        GameObject* copy = e.CreateObject("Outline", go);
        const float a = static_cast<float>(i) * 2 * 3.14159265f / kOutlineCopies;
        copy->transform.localPosition = {kOutlineWidth * std::cos(a), kOutlineWidth * std::sin(a), 0};
        auto* text = copy->AddComponent<engine::TextMesh>();
        text->text = "-12";
        text->characterSize = kDamageTextSize;
        text->color = kDamageInk;
        pop->outline.push_back(text);
    }
    auto* text = go->AddComponent<engine::TextMesh>();
    text->text = "-12";
    text->characterSize = kDamageTextSize;
    text->color = Color::Rgb(255, 228, 70);
    text->sortingOrder = 1;  // over its outline
    pop->txt = text;
    return go;
}

// Sparks that fly out in every direction and fade; `seconds` is the whole life of the effect.
ParticleSystem* AddBurst(GameObject* go, float seconds, int count, Color from, Color to, engine::MinMax speed,
                         engine::MinMax size) {
    ParticleSystem* ps = OneShotBurst(go, count, seconds);
    ps->sortingLayerName = kEffectLayer;
    ps->sortingOrder = kEffectOrder;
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
GameObject* ParticleEffect(engine::Engine& e, const char* name, float seconds, int count, Color from,
                           Color to, engine::MinMax speed, engine::MinMax size, float gravity) {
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
    ParticleSystem* f =
        AddBurst(flash, seconds, 14, core, art::WithAlpha(core, 0), {0.3f, 1.2f}, {0.6f, 1.1f});
    f->endSizeFactor = 1.6f;
    GameObject* ring = e.CreateObject("Sparks", go);
    ParticleSystem* s = AddBurst(ring, seconds, 30, sparks, art::WithAlpha(sparks, 0), {3, 6}, {0.08f, 0.2f});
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
    art::RegisterFamilyOnce(e.Sys<engine::Resources>(), "Scrap_", "Scrap_1", ScrapSprite);
}

engine::Prefab ScrapPrefab() {
    return {"Scrap", BuildScrap};
}

engine::Prefab DamagePrefab() {
    return {"Damage", BuildDamage};
}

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
        default:
            return {name, nullptr};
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
