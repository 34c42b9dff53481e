/*
 * Builds the object trees of enemy shots and rockets and draws their sprites in code. A public
 * function returns a prefab that carries a build function; when run, that function registers the
 * sprite under "EnemyShots/" plus the name if it is missing, then assembles a root with a turned
 * picture child and effects. The behaviour component goes on the root last, once the child it
 * steers exists. Rotation is put on the picture child, so the root and its trigger box stay
 * unturned here.
 */
#include "content/EnemyShotTemplates.hpp"

#include <memory>

#include "content/ParticleKit.hpp"
#include "content/VectorArt.hpp"
#include "enemies/EnemyProjectiles.hpp"
#include "engine/Graphics.hpp"
#include "engine/Particles.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Renderer2D.hpp"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Texture;
using engine::Vec2;

constexpr float kPixelsPerUnit = 100;
constexpr const char* kEnemyShotLayer = "Layer_4";  // in front of every line, with the other effects
constexpr int kEnemyShotOrder = 12;
constexpr float kBoltHeight = 0.16f;  // world units

// A bolt pointing right: a soft glow around a bright core.
std::shared_ptr<engine::Sprite> BoltSprite(const std::string& path, const ShotLook& look) {
    // World units become pixels at 100 per unit: a length of 0.5 gives 50 px. The height does not
    // depend on the look: 16 px of bolt plus 6 px of room for the glow, 22 in total.
    const int w = static_cast<int>(look.length * kPixelsPerUnit);
    const int h = static_cast<int>(kBoltHeight * kPixelsPerUnit) + 6;
    auto t = Texture::Create(w, h);
    const float cx = w / 2.f, cy = h / 2.f;
    // Painted from the outside in, because a later ellipse covers an earlier one. The inner two
    // are shifted right, towards the head: at w = 50 the solid glow spans x 10 to 48 and the core
    // 16 to 46, leaving a longer faint tail on the left.
    t->FillEllipse(cx, cy, w / 2.f - 1, h / 2.f - 1, Color{look.glow.r, look.glow.g, look.glow.b, 0.55f});
    t->FillEllipse(cx + w * 0.08f, cy, w * 0.38f, h * 0.28f, look.glow);
    t->FillEllipse(cx + w * 0.12f, cy, w * 0.3f, h * 0.14f, look.core);
    return engine::Sprite::Create(t, path, kPixelsPerUnit);
}

// A rocket pointing right: grey body, coloured nose and fins, a flame at its tail.
std::shared_ptr<engine::Sprite> EnemyRocketSprite(const std::string& path, Color colour) {
    auto t = Texture::Create(64, 24);
    // The flame reaches x = 16 and the body starts at 14, so drawing the body afterwards hides the
    // joint.
    t->FillEllipse(8, 12, 8, 5, Color::Rgb(255, 190, 60));
    t->FillRect(14, 7, 36, 10, Color::Rgb(190, 194, 204));
    t->FillRect(14, 7, 36, 3, Color::Rgb(235, 238, 244));
    t->FillPolygon({{50, 7}, {63, 12}, {50, 17}}, colour);
    t->FillPolygon({{14, 7}, {8, 0}, {24, 7}}, colour);
    t->FillPolygon({{14, 17}, {8, 24}, {24, 17}}, colour);
    // Comes after the shapes so that the outline follows the finished silhouette, fins and nose
    // included.
    t->Outline(Color::Rgb(30, 30, 40));
    return engine::Sprite::Create(t, path, kPixelsPerUnit);
}

engine::SpriteRenderer* EnemyShotTemplatesAddSprite(GameObject* go, std::shared_ptr<engine::Sprite> sprite) {
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = std::move(sprite);
    sr->sortingLayerName = kEnemyShotLayer;
    sr->sortingOrder = kEnemyShotOrder;
    return sr;
}

// A flash of light and a few sparks where the shot leaves the muzzle; the particles live in the
// world, so the flash stays at the muzzle while the shot flies off.
void AddMuzzleFlash(GameObject* shot, const ShotLook& look) {
    GameObject* go = shot->engine().CreateObject("Flash", shot);
    go->transform.localRotation = 90;  // the sparks' cone points left, the way the shot leaves
    auto* glow = OneShotBurst(go, 3, 0.1f);
    // One order above the bolt (13 against 12), so the flash covers the bolt while the two
    // overlap.
    glow->sortingLayerName = kEnemyShotLayer;
    glow->sortingOrder = kEnemyShotOrder + 1;
    glow->startLifetime = {0.07f, 0.11f};
    glow->startSpeed = {0, 0.6f};
    glow->startSize = {0.4f, 0.55f};
    glow->endSizeFactor = 1.4f;
    glow->startColor = look.core;
    glow->endColor = art::WithAlpha(look.glow, 0);
    glow->coneAngle = 180;
    glow->worldSpace = true;

    // Child of the flash object, so the sparks inherit its 90 degree turn and need no rotation of
    // their own.
    GameObject* sparks = shot->engine().CreateObject("Sparks", go);
    auto* ps = OneShotBurst(sparks, 7, 0.15f);
    ps->sortingLayerName = kEnemyShotLayer;
    ps->sortingOrder = kEnemyShotOrder + 1;
    ps->startLifetime = {0.08f, 0.16f};
    ps->startSpeed = {3, 6};
    ps->startSize = {0.05f, 0.1f};
    ps->startColor = look.core;
    ps->endColor = art::WithAlpha(look.glow, 0);
    ps->coneAngle = 35;
    ps->worldSpace = true;
}

GameObject* BuildShot(engine::Engine& e, const std::string& name, const ShotLook& look) {
    auto& resources = e.Sys<engine::Resources>();
    const std::string path = "EnemyShots/" + name;
    // The picture is drawn once per name and then reused. Two different looks under one name would
    // therefore share the first one's picture.
    if (!resources.HasSprite(path)) resources.RegisterSprite(path, BoltSprite(path, look));

    GameObject* root = e.CreateObject(name);
    GameObject* bolt = e.CreateObject("Bolt", root);
    EnemyShotTemplatesAddSprite(bolt, resources.LoadSprite(path));
    // The trigger is shorter than the picture, so the faint ends do not hit: a bolt 0.5 long gets
    // a box 0.3 wide.
    root->AddComponent<engine::BoxCollider2D>(Vec2{look.length * 0.6f, kBoltHeight})->isTrigger = true;
    AddMuzzleFlash(root, look);
    // An aimed shot gets only the bolt to turn; the look's speedX and fx are read for straight
    // shots alone.
    if (look.aimed) {
        root->AddComponent<BulletEn7>()->bulletTransform = bolt;
    } else {
        bolt->transform.localRotation = 180;  // straight shots fly left
        auto* shot = root->AddComponent<BulletForward>();
        shot->speedX = look.speedX;
        shot->fx_type = look.fx;
    }
    return root;
}

GameObject* BuildRocket(engine::Engine& e, const std::string& name, float headingDeg, Color colour) {
    auto& resources = e.Sys<engine::Resources>();
    const std::string path = "EnemyShots/" + name;
    if (!resources.HasSprite(path)) resources.RegisterSprite(path, EnemyRocketSprite(path, colour));

    GameObject* root = e.CreateObject(name);
    GameObject* img = e.CreateObject("Img", root);
    // The picture is drawn pointing right, so a heading of 0 leaves it that way. The trail hangs
    // under this child and turns with it.
    img->transform.localRotation = headingDeg;
    EnemyShotTemplatesAddSprite(img, resources.LoadSprite(path));

    // Smoke left behind in the world; its cone points backwards from the rocket's nose.
    GameObject* trail = e.CreateObject("Trail", img);
    // Negative x is the tail side of a rocket drawn pointing right.
    trail->transform.localPosition = {-0.3f, 0, 0};
    trail->transform.localRotation = 90;
    auto* smoke = trail->AddComponent<engine::ParticleSystem>();
    smoke->sortingLayerName = kEnemyShotLayer;
    // One order below the rocket, so the smoke stays behind it.
    smoke->sortingOrder = kEnemyShotOrder - 1;
    smoke->emissionRate = 40;
    smoke->startLifetime = {0.3f, 0.6f};
    smoke->startSpeed = {0.3f, 1};
    smoke->startSize = {0.12f, 0.22f};
    smoke->endSizeFactor = 2.2f;
    smoke->startColor = Color::Rgb(255, 200, 110, 220);
    smoke->endColor = Color{0.5f, 0.5f, 0.52f, 0};
    smoke->coneAngle = 15;
    smoke->worldSpace = true;

    root->AddComponent<RocketEnemy>()->imgTransform = img;
    return root;
}

}  // namespace

engine::Prefab EnemyShotPrefab(const std::string& name, const ShotLook& look) {
    // Name and look are captured by value, because the build function can run after the caller's
    // references are gone.
    return {name, [name, look](engine::Engine& e) { return BuildShot(e, name, look); }};
}

engine::Prefab EnemyRocketPrefab(const std::string& name, float headingDeg, Color colour) {
    return {name, [name, headingDeg, colour](engine::Engine& e) {
                return BuildRocket(e, name, headingDeg, colour);
            }};
}

}  // namespace content
