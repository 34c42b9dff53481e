/*
 * Paints the pictures of the gun's spells and the drone in code and assembles their object trees.
 * A prefab pairs a name with a builder; the builder registers the painters under "Spells/",
 * creates a root, adds a collider and the behaviour, and hangs sprites on the root or on children.
 * The behaviour then gets pointers to the parts it drives. Registration comes first because adding
 * a sprite loads its picture at once. Sizes are shared constants, so a picture and its collider
 * change together.
 */
#include "content/SpellTemplates.hpp"

#include <cmath>
#include <memory>
#include <string>

#include "content/ClipKit.hpp"
#include "content/PainterTable.hpp"
#include "content/ParticleKit.hpp"
#include "content/SpriteParts.hpp"
#include "content/VectorArt.hpp"
#include "engine/Animator.hpp"
#include "engine/Graphics.hpp"
#include "engine/Particles.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Random.hpp"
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

using art::Path;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Shared by the registration, the painter lookup and AddSprite, so a picture is found only while
// all three use this same prefix.
constexpr const char* kSpellTemplatesPrefix = "Spells/";
// Field and flame ride in the dinosaur's sorting group: in front of its gun (5) and head (7).
constexpr const char* kGunLayer = "Layer_1";
constexpr int kGunSpellOrder = 12;
// Free spells are in front of every depth line.
constexpr const char* kSpellLayer = "Layer_4";
constexpr int kSpellOrder = 20;

// Sizes in world units.
constexpr float kFieldRadius = 4.2f;
// Applied to both the collider and the picture's child object, so the field turns about its own
// centre and the hit circle stays under it.
constexpr float kFieldOffsetX = 1.5f;  // the field's centre ahead of the gun's origin
// Feeds both the painted canvas (600 x 240 design units) and the hit box, so the burning area
// follows the visible flame.
constexpr Vec2 kFlameSize{6, 2.4f};
constexpr float kFlameStartX = 0.05f;  // just ahead of the muzzle it is mounted at
constexpr Vec2 kBeamSize{1.2f, 10};    // at scale 1; the beam opens to 1.5 times that height
constexpr Vec2 kBeamHitSize{1.4f, 3};  // the burning part near the ground
constexpr Vec2 kBlastSize{9, 4};       // the mega bomb's reach
constexpr float kSpikeBlastRadius = 1.6f;

// Big pictures are painted at a lower density (they are soft glows and flames), small ones higher.
// A design unit is 1/100 of a world unit, as everywhere.

// The electric field: a pale sphere crossed by branching bolts, 8.4 units across.
std::shared_ptr<engine::Sprite> FieldSprite(const std::string& path) {
    // Radius 4.2 gives a canvas 840 design units wide with its centre at 420.
    const float d = 2 * kFieldRadius * 100, c = d / 2;
    art::Canvas canvas(d, d, 0.6f, 0);
    canvas.Glow({c, c}, c, Color::Rgb(80, 160, 255, 120));
    canvas.Fill(art::Circle({c, c}, c - 6, 64), Color::Rgb(110, 190, 255, 40));
    // The fixed seed gives the same bolts each time the picture is painted.
    engine::Random rng(7);
    for (int arc = 0; arc < 10; ++arc) {
        // Ten arcs at 36 degree steps go once round the circle.
        const float a0 = static_cast<float>(arc) * 36.f * engine::Mathf::Deg2Rad;
        Vec2 p{c + 20 * std::cos(a0), c + 20 * std::sin(a0)};
        for (int seg = 0; seg < 7; ++seg) {
            // The jitter is taken around the arc's own direction, not the previous segment's, so a
            // bolt zigzags up to about 26 degrees either way but cannot drift off round the
            // sphere.
            const float a = a0 + rng.Range(-0.45f, 0.45f);
            // The radius grows by 390 / 7, about 55.7, per segment: the first ends near 75.7 and
            // the seventh at 410, 10 units inside the edge.
            const float r = 20 + static_cast<float>(seg + 1) * (c - 30) / 7.f;
            const Vec2 q{c + r * std::cos(a), c + r * std::sin(a)};
            // Three strokes on the same line, wide and faint to narrow and white, make a glowing
            // bolt; in the reverse order the halo would cover the core.
            canvas.Stroke(p, q, 22, Color::Rgb(90, 180, 255, 90));
            canvas.Stroke(p, q, 10, Color::Rgb(150, 225, 255, 230));
            canvas.Stroke(p, q, 4, Color::White());
            p = q;
        }
    }
    // Painted last, so the glow of radius 60 covers the bare starts of the bolts, which begin at
    // radius 20.
    canvas.Glow({c, c}, 60, Color::Rgb(230, 250, 255, 240));
    return canvas.ToSprite(path, {0.5f, 0.5f});
}

// Tongues of fire widening away from the muzzle (pivot at the left end): red rim, orange body,
// yellow core, licks of flame above and below, all glowing.
std::shared_ptr<engine::Sprite> FlameSprite(const std::string& path) {
    const float w = kFlameSize.x * 100, h = kFlameSize.y * 100, cy = h / 2;
    art::Canvas c(w, h, 0.7f, 0);
    c.Glow({w * 0.55f, cy}, h * 0.6f, Color::Rgb(255, 120, 30, 150));
    // The outline is only 16 units high at the muzzle and spreads to within 8 units of the
    // canvas's top and bottom. The three bodies are painted from the largest to the smallest, with
    // their tips at 600, 540 and 408 units, so each leaves a rim of the one before it visible.
    c.Fill(art::Smooth({{0, cy - 8},
                        {w * 0.3f, cy - 60},
                        {w * 0.6f, 8},
                        {w * 0.8f, cy - 50},
                        {w, cy - 20},
                        {w * 0.98f, cy + 24},
                        {w * 0.78f, cy + 56},
                        {w * 0.58f, h - 8},
                        {w * 0.3f, cy + 60},
                        {0, cy + 8}},
                       2),
           Color::Rgb(226, 60, 22, 220));
    c.Fill(art::Smooth({{0, cy - 5},
                        {w * 0.3f, cy - 42},
                        {w * 0.55f, cy - 70},
                        {w * 0.8f, cy - 30},
                        {w * 0.9f, cy},
                        {w * 0.8f, cy + 32},
                        {w * 0.55f, cy + 70},
                        {w * 0.3f, cy + 42},
                        {0, cy + 5}},
                       2),
           Color::Rgb(255, 150, 30, 235));
    c.Fill(art::Smooth({{0, cy - 3},
                        {w * 0.25f, cy - 20},
                        {w * 0.5f, cy - 28},
                        {w * 0.68f, cy},
                        {w * 0.5f, cy + 28},
                        {w * 0.25f, cy + 20},
                        {0, cy + 3}},
                       2),
           Color::Rgb(255, 236, 140));
    engine::Random rng(11);
    for (int i = 0; i < 10; ++i) {
        // Licks start at 35 % of the length, keeping the narrow muzzle end clear. The three draws
        // happen in the order x, y, r; changing that order or adding a draw changes the whole
        // pattern.
        const float x = w * rng.Range(0.35f, 0.95f), y = cy + rng.Range(-0.4f, 0.4f) * h,
                    r = rng.Range(8.f, 18.f);
        c.Glow({x, y}, r * 1.8f, Color::Rgb(255, 200, 60, 200));
        c.Fill(art::Circle({x, y}, r * 0.6f), Color::Rgb(255, 230, 120, 230));
    }
    // The pivot at the left end makes the flame extend forward from its object, which is what the
    // hit box offset in BuildFire counts on.
    return c.ToSprite(path, {0, 0.5f});
}

// A vertical beam (pivot at the foot): a white core in a cyan glow, soft at the edges.
std::shared_ptr<engine::Sprite> BeamSprite(const std::string& path) {
    const float w = kBeamSize.x * 100, h = kBeamSize.y * 100;
    art::Canvas c(w, h, 0.4f, 0);
    const float m = w / 2;
    for (int i = 0; i < 5; ++i) {  // widening halos
        // Goes from the outermost band inward: half widths 60, 49.2, 38.4, 27.6 and 16.8, with the
        // opacity rising from 0.25 to 0.85 and the colour getting paler. The narrower bands lie on
        // top of the wider ones, so the opacity builds up towards the middle.
        const float half = m * (1 - 0.18f * static_cast<float>(i));
        const float a = 0.25f + 0.15f * static_cast<float>(i);
        c.Fill(art::Rect(m - half, 0, 2 * half, h),
               Color{0.35f + 0.13f * i, 0.8f + 0.04f * i, 1, std::min(a, 1.f)});
    }
    c.Fill(art::Rect(m - w * 0.08f, 0, w * 0.16f, h), Color::White());
    // With the pivot at the foot, scaling the beam leaves its lower end on the ground.
    return c.ToSprite(path, {0.5f, 0});
}

std::shared_ptr<engine::Sprite> FlashSprite(
    const std::string& path) {  // the glow where the beam meets the ground
    // The ellipses shrink around one centre and get brighter, so they must be painted from the
    // outside in.
    art::Canvas c(200, 84, 1, 0);
    c.Fill(art::Ellipse({100, 42}, 98, 40), Color::Rgb(60, 200, 255, 110));
    c.Fill(art::Ellipse({100, 42}, 66, 26), Color::Rgb(170, 240, 255, 220));
    c.Fill(art::Ellipse({100, 42}, 32, 13), Color::White());
    return c.ToSprite(path, {0.5f, 0.5f});
}

// A fat bomb, nose down, with tail fins and a warning stripe (2.4 x 3.4 units).
std::shared_ptr<engine::Sprite> MegaBombSprite(const std::string& path) {
    art::Canvas c(240, 340, 0.8f);
    const Color dark = Color::Rgb(60, 66, 80), body = Color::Rgb(104, 114, 132);
    // Fins and stem are painted before the shell, which starts at y 76 and so hides their lower
    // ends at 80 and 100.
    c.Shape({{40, 20}, {200, 20}, {160, 80}, {80, 80}}, {.fill = dark, .outline = 4});
    c.Shape(art::RoundRect(104, 20, 32, 80, 6), {.fill = dark, .outline = 4});
    const Path shell = art::Ellipse({120, 200}, 88, 124, 64);
    c.Shape(shell, {.fill = body, .outline = 5, .shade = 0.3f, .shadeShift = {-8, -14}, .light = 0.6f});
    // The band is 200 units wide and the shell 176 at most, so the clip trims the stripe to the
    // curved hull.
    c.PushClip(shell);
    c.Fill(art::Rect(20, 140, 200, 28), Color::Rgb(244, 204, 44));
    // Slanted dark bars, 16 units wide every 32, leave equal yellow gaps; each leans 12 units to
    // the left over the height of the band.
    for (float x = 0; x < 240; x += 32) c.Fill({{x, 140}, {x + 16, 140}, {x + 4, 168}, {x - 12, 168}}, dark);
    // The clip has to end before the nose light, whose glow reaches y 326, just past the hull's
    // end at 324.
    c.PopClip();
    c.Glow({120, 300}, 26, Color::Rgb(255, 80, 60, 220));
    c.Shape(art::Circle({120, 300}, 14), {.fill = Color::Rgb(230, 60, 44), .outline = 3, .light = 0.8f});
    return c.ToSprite(path, {0.5f, 0.5f});
}

std::shared_ptr<engine::Sprite> SpikeSprite(const std::string& path) {  // a glowing plasma shard
    art::Canvas c(40, 110, 2);
    c.Glow({20, 58}, 30, Color::Rgb(150, 90, 255, 170));
    c.Shape({{20, 2}, {34, 64}, {20, 106}, {6, 64}},
            {.fill = Color::Rgb(176, 124, 255), .outline = 2, .light = 0.6f, .ink = Color::Rgb(60, 20, 120)});
    // The pale inner shard is inset 7 units at the sides and 12 at both tips, leaving a violet
    // rim.
    c.Fill({{20, 14}, {27, 64}, {20, 94}, {13, 64}}, Color::Rgb(236, 224, 255));
    return c.ToSprite(path, {0.5f, 0.5f});
}

// A small quadcopter: two rotors, an orange body with a glowing eye.
std::shared_ptr<engine::Sprite> DronSprite(const std::string& path) {
    art::Canvas c(110, 56, 1.6f);
    const art::Look frame{.fill = Color::Rgb(76, 86, 104), .outline = 1.8f, .light = 0.4f};
    c.Shape(art::RoundRect(10, 12, 90, 6, 3), frame);
    // Each rotor disc is 28 units wide, so the outer edges reach exactly x 0 and x 110, the
    // borders of the canvas.
    for (float x : {14.f, 96.f}) c.Fill(art::Ellipse({x, 9}, 14, 3.5f), Color::Rgb(220, 230, 240, 170));
    c.Shape(art::Smooth({{28, 22}, {82, 22}, {84, 36}, {70, 48}, {40, 48}, {26, 36}}, 1),
            {.fill = Color::Rgb(244, 176, 48), .outline = 2, .light = 0.6f});
    c.Glow({64, 32}, 12, Color::Rgb(120, 230, 255, 200));
    c.Shape(art::Circle({64, 32}, 7), {.fill = Color::Rgb(130, 230, 255), .outline = 1.6f, .light = 0.9f});
    return c.ToSprite(path, {0.5f, 0.5f});
}

std::shared_ptr<engine::Sprite> DronGunSprite(
    const std::string& path) {  // a short barrel, pivot at its back end
    art::Canvas c(50, 16, 2);
    c.Shape(art::RoundRect(0, 4, 44, 8, 3), {.fill = Color::Rgb(70, 76, 90), .outline = 1.6f, .light = 0.4f});
    c.Shape(art::RoundRect(40, 2, 10, 12, 2), {.fill = Color::Rgb(100, 106, 120), .outline = 1.6f});
    // A tenth of 50 units puts the pivot 5 units in from the back, so the barrel swings about its
    // rear end; BuildDron's shot point is measured from there.
    return c.ToSprite(path, {0.1f, 0.5f});
}

std::shared_ptr<engine::Sprite> DronBulletSprite(const std::string& path) {
    art::Canvas c(30, 12, 2.5f);
    c.Fill(art::Capsule({3, 6}, {27, 6}, 5), Color::Rgb(255, 90, 90, 150));
    // The pale core starts at 10 instead of 3, leaving a faint red tail at the left end.
    c.Fill(art::Capsule({10, 6}, {26, 6}, 2.6f), Color::Rgb(255, 232, 224));
    return c.ToSprite(path, {0.5f, 0.5f});
}

std::shared_ptr<engine::Sprite> StarSprite(const std::string& path) {  // one spark of the mega explosion
    art::Canvas c(16, 16, 2, 0);
    c.Fill(art::Star({8, 8}, 4, 7.5f, 3, 0), Color::White());
    return c.ToSprite(path, {0.5f, 0.5f});
}

std::shared_ptr<engine::Sprite> SpellSprite(const std::string& path) {
    // The names are the ones AddSprite puts after the prefix; a new picture needs a row here as
    // well as its painter.
    static constexpr art::NamedPainter kArt[] = {
        {"Field", FieldSprite}, {"Flame", FlameSprite},       {"Beam", BeamSprite},
        {"Flash", FlashSprite}, {"MegaBomb", MegaBombSprite}, {"Spike", SpikeSprite},
        {"Dron", DronSprite},   {"DronGun", DronGunSprite},   {"DronBullet", DronBulletSprite},
        {"Star", StarSprite}};
    return art::PaintNamed(path, kSpellTemplatesPrefix, kArt);
}

// Each builder calls this before adding sprites, since any of the templates may be the first one
// built.
void RegisterSpellSprites(engine::Engine& e) {
    art::RegisterFamilyOnce(e.Sys<engine::Resources>(), kSpellTemplatesPrefix,
                            std::string(kSpellTemplatesPrefix) + "Star", SpellSprite);
}

// Takes the short picture name and adds the prefix. Layer and order come in the opposite sequence
// to AddSpriteRenderer's parameters.
engine::SpriteRenderer* AddSprite(GameObject* go, const char* name, const char* layer, int order) {
    return AddSpriteRenderer(go, std::string(kSpellTemplatesPrefix) + name, order, layer);
}

// A looping clip that keeps a spell's picture alive: `path` turns by `spin` degrees and its scale
// pulses by `pulse` (x) and `pulseY` (y) over `length` seconds.
std::shared_ptr<engine::AnimationClip> AliveClip(const char* path, float length, float spin, float pulse,
                                                 float pulseY) {
    auto clip = anim::NewClip("Alive", length, true);
    // The turn joins up across the loop only if `spin` is a whole number of full turns, such as
    // the field's 360 or the flame's 0.
    clip->AddTrack(path, engine::AnimProperty::Rotation).Key(0, 0).Key(length, spin);
    const float q = length / 4;
    // Both scale tracks begin and end at 1, so the loop has no jump. Height shrinks while width
    // grows and the other way round: with 0.05 for both, x runs 1, 1.05, 0.975, 1.03, 1 and y runs
    // 1, 0.97, 1.05, 0.98, 1.
    clip->AddTrack(path, engine::AnimProperty::ScaleX)
        .Key(0, 1)
        .Key(q, 1 + pulse)
        .Key(2 * q, 1 - pulse * 0.5f)
        .Key(3 * q, 1 + pulse * 0.6f)
        .Key(length, 1);
    clip->AddTrack(path, engine::AnimProperty::ScaleY)
        .Key(0, 1)
        .Key(q, 1 - pulseY * 0.6f)
        .Key(2 * q, 1 + pulseY)
        .Key(3 * q, 1 - pulseY * 0.4f)
        .Key(length, 1);
    return clip;
}

// The animator sits on the root, and the clip's path names the child it moves, so that path must
// match the name given to AddChild. The state is added before it is played by the same name.
void AddAliveClip(GameObject* root, std::shared_ptr<engine::AnimationClip> clip) {
    auto* anim = root->AddComponent<engine::Animator>();
    anim->AddState(clip->name, clip);
    anim->Play(clip->name);
}

GameObject* BuildElectro(engine::Engine& e) {
    RegisterSpellSprites(e);
    GameObject* root = e.CreateObject("SpellElectro");
    auto* col = root->AddComponent<engine::CircleCollider2D>(kFieldRadius, Vec2{kFieldOffsetX, 0});
    auto* spell = root->AddComponent<SpellElectro>();
    spell->col = col;
    AddSprite(AddChild(root, "Field", {kFieldOffsetX, 0}), "Field", kGunLayer, kGunSpellOrder);
    AddAliveClip(root, AliveClip("Field", 2.4f, 360, 0.05f, 0.05f));  // the bolts turn, the sphere throbs
    // Hidden as the last step, once the tree is complete and wired; whoever creates the spell has
    // to activate the root.
    root->SetActive(false);
    return root;
}

GameObject* BuildFire(engine::Engine& e) {
    RegisterSpellSprites(e);
    GameObject* root = e.CreateObject("SpellFire");
    auto* col =
        root->AddComponent<engine::BoxCollider2D>(kFlameSize, Vec2{kFlameStartX + kFlameSize.x / 2, 0});
    auto* spell = root->AddComponent<SpellFire>();
    spell->col = col;
    AddSprite(AddChild(root, "Flame", {kFlameStartX, 0}), "Flame", kGunLayer, kGunSpellOrder);
    // A key every 0.06 seconds takes the height through 0.928, 1.12 and 0.952; there is no turn,
    // so the flame keeps pointing along the gun.
    AddAliveClip(root, AliveClip("Flame", 0.24f, 0, 0.06f, 0.12f));  // flickering tongues
    root->SetActive(false);
    return root;
}

GameObject* BuildLaser(engine::Engine& e) {
    RegisterSpellSprites(e);
    GameObject* root = e.CreateObject("SpellLaser");
    // Raised by half its height, the box covers 0 to 3 units above the root, while the beam's
    // picture is 10 units high.
    auto* box = root->AddComponent<engine::BoxCollider2D>(kBeamHitSize, Vec2{0, kBeamHitSize.y / 2});
    auto* laser = root->AddComponent<SpellLaser>();
    laser->attackBox = box;
    GameObject* line = AddChild(root, "Line", {0, 0});
    AddSprite(line, "Beam", kSpellLayer, kSpellOrder);
    GameObject* flash = AddChild(root, "Flash", {0, 0});
    // One order above the beam, so the glow covers its foot.
    AddSprite(flash, "Flash", kSpellLayer, kSpellOrder + 1);
    laser->lineTrans = line;
    laser->flashTrans = flash;
    return root;
}

engine::ParticleSystem* AddBlast(GameObject* parent) {
    GameObject* go = parent->engine().CreateObject("Explosion", parent);
    auto* ps = OneShotBurst(go, 90, 0.3f);
    // The burst must not go off when the bomb is created; it waits until it is started through the
    // pointer BuildMegaBomb stores.
    ps->playOnAwake = false;
    ps->startLifetime = {0.5f, 1.2f};
    ps->startSpeed = {3, 9};
    ps->startSize = {0.3f, 0.8f};
    ps->endSizeFactor = 0.2f;
    ps->coneAngle = 90;
    ps->shapeRadius = 0.8f;
    ps->gravity = 4;
    ps->startColor = Color::Rgb(255, 230, 140);
    // The end colour has zero alpha, so sparks fade out instead of vanishing abruptly.
    ps->endColor = Color::Rgb(230, 60, 20, 0);
    ps->sortingLayerName = kSpellLayer;
    ps->sortingOrder = kSpellOrder + 2;
    return ps;
}

GameObject* BuildMegaBomb(engine::Engine& e) {
    RegisterSpellSprites(e);
    GameObject* root = e.CreateObject("SpellMegaBomb");
    // The centre lies at 2 - 0.6 = 1.4, so the blast reaches from 0.6 below the root to 3.4 above
    // it, and 4.5 to either side.
    auto* box = root->AddComponent<engine::BoxCollider2D>(kBlastSize, Vec2{0, kBlastSize.y / 2 - 0.6f});
    auto* mega = root->AddComponent<SpellMegaBomb>();
    mega->col = box;
    // The picture is a child of its own, so it can be moved or hidden without touching the blast
    // box and the explosion, which belong to the root.
    GameObject* bomb = AddChild(root, "Bomb", {0, 1.2f});
    AddSprite(bomb, "MegaBomb", kSpellLayer, kSpellOrder);
    mega->bomb = bomb;
    mega->ps = AddBlast(root);
    return root;
}

GameObject* BuildSpike(engine::Engine& e) {
    RegisterSpellSprites(e);
    GameObject* root = e.CreateObject("SpellSpike");
    // The circle is much larger than the shard, which is only 1.1 units long: it measures the
    // blast, not the picture.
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
    // The picture sits on a child so that turning it leaves the root's own orientation alone.
    GameObject* sprite = AddChild(root, "Sprite", {0, 0});
    AddSprite(sprite, "DronBullet", kSpellLayer, kSpellOrder);
    bullet->bulletTransform = sprite;
    return root;
}

GameObject* BuildDron(engine::Engine& e) {
    RegisterSpellSprites(e);
    GameObject* root = e.CreateObject("Dron");
    auto* dron = root->AddComponent<Dron>();
    AddSprite(root, "Dron", kSpellLayer, kSpellOrder);
    GameObject* gun = AddChild(root, "Gun", {0.05f, -0.2f});
    // One order lower than the body, so the back of the barrel disappears behind it.
    AddSprite(gun, "DronGun", kSpellLayer, kSpellOrder - 1);
    dron->gun = gun;
    // A child of the gun, so it follows the barrel's aim. The pivot is 5 units into the picture
    // and 0.45 is 45 units, which lands on 50, the tip of the barrel.
    dron->shotPoint = AddChild(gun, "ShotPoint", {0.45f, 0});
    dron->bulletPrefab = DronBulletPrefab();
    return root;
}

}  // namespace

// In each of these pairs the name equals the one the builder gives its root object; keep both in
// step when renaming.
engine::Prefab SpellElectroPrefab() {
    return {"SpellElectro", BuildElectro};
}
engine::Prefab SpellFirePrefab() {
    return {"SpellFire", BuildFire};
}
engine::Prefab SpellLaserPrefab() {
    return {"SpellLaser", BuildLaser};
}
engine::Prefab SpellMegaBombPrefab() {
    return {"SpellMegaBomb", BuildMegaBomb};
}
engine::Prefab SpellSpikePrefab() {
    return {"SpellSpike", BuildSpike};
}
engine::Prefab DronPrefab() {
    return {"Dron", BuildDron};
}
engine::Prefab DronBulletPrefab() {
    return {"DronBullet", BuildDronBullet};
}
std::vector<PoolObjects> SpellPoolEntries() {
    return {};
}

}  // namespace content
