#include "content/EnemyTemplates.hpp"

#include <map>
#include <memory>
#include <string>

#include "enemies/EnHp.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/Animator.hpp"
#include "engine/Graphics.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Renderer2D.hpp"

namespace content {

namespace {

using engine::AnimationClip;
using engine::AnimProperty;
using engine::Color;
using engine::GameObject;
using engine::Texture;
using engine::Vec2;

constexpr float kPixelsPerUnit = 100;
constexpr float kFootBelow = 0.9f;     // world units from the enemy's position down to its feet
constexpr float kBarAbove = 0.18f;     // world units from the top of the picture to the health bar
constexpr int kBarWidthPx = 100, kBarHeightPx = 14;
constexpr const char* kSpritePrefix = "Enemies/";

// ------------------------------------------------------------------ art

// One colour scheme per map group.
struct Palette {
    Color body, dark, accent;
};
const Palette kPalettes[4] = {
    {Color::Rgb(150, 156, 168), Color::Rgb(78, 84, 100), Color::Rgb(240, 64, 56)},    // scrapyard steel
    {Color::Rgb(208, 122, 56), Color::Rgb(118, 62, 32), Color::Rgb(255, 222, 60)},    // desert rust
    {Color::Rgb(112, 184, 230), Color::Rgb(40, 88, 140), Color::Rgb(215, 255, 255)},  // ice
    {Color::Rgb(146, 82, 178), Color::Rgb(66, 32, 92), Color::Rgb(120, 255, 90)},     // toxic
};
const Color kOutline = Color::Rgb(22, 22, 30);

int GroupOf(int id) { return (id - 1) / 5; }
int TypeOf(int id) { return (id - 1) % 5 + 1; }  // 1..4 regular kinds, 5 the boss

// Picture size in pixels, by type.
Vec2 PictureSize(int type) {
    switch (type) {
        case 1: return {100, 112};
        case 2: return {96, 156};
        case 3: return {136, 120};
        case 4: return {156, 166};
        default: return {270, 310};
    }
}

// Drawn size relative to the picture, by type: every kind stands at least 1.6 units tall, so the
// point the gun aims at (0.5 above the enemy's position, 1.4 above its feet) is on its body.
float BodyScale(int type) {
    switch (type) {
        case 1: return 1.45f;
        case 2: return 1.25f;
        case 3: return 1.35f;
        case 4: return 1.3f;
        default: return 1.2f;
    }
}

// The mark each map group puts on its robots, so a kind's colour is not its only tell.
void GroupMark(Texture& t, int group, const Palette& p, float x, float y, float w) {
    switch (group) {
        case 1:  // rust stripes
            for (int i = 0; i < 3; ++i)
                t.DrawLine({x + w * (0.15f + 0.3f * i), y + 4}, {x + w * (0.3f + 0.3f * i), y + 16}, 4, p.dark);
            break;
        case 2:  // ice shards on top
            for (int i = 0; i < 3; ++i) {
                const float cx = x + w * (0.25f + 0.25f * i);
                t.FillPolygon({{cx - 6, y}, {cx + 6, y}, {cx, y - 14}}, p.accent);
            }
            break;
        case 3:  // glowing vents
            for (int i = 0; i < 4; ++i) t.FillCircle(x + w * (0.2f + 0.2f * i), y + 10, 3, p.accent);
            break;
        default:  // rivets
            for (int i = 0; i < 4; ++i) t.FillCircle(x + w * (0.2f + 0.2f * i), y + 8, 2.5f, p.dark);
            break;
    }
}

// Everything faces left, towards the dinosaur.
void PaintWalker(Texture& t, int group, const Palette& p) {  // small boxy walker, one eye
    t.FillRect(26, 86, 14, 24, p.dark);
    t.FillRect(60, 86, 14, 24, p.dark);
    t.FillRect(62, 8, 4, 18, p.dark);
    t.FillCircle(64, 8, 5, p.accent);
    t.FillRect(14, 24, 72, 64, p.body);
    t.FillRect(18, 36, 42, 20, p.dark);
    t.FillCircle(30, 46, 7, p.accent);
    GroupMark(t, group, p, 14, 64, 72);
}

void PaintGunner(Texture& t, int group, const Palette& p) {  // tall, antenna, arm cannon
    t.FillRect(30, 112, 12, 42, p.dark);
    t.FillRect(56, 112, 12, 42, p.dark);
    t.FillRect(60, 2, 4, 20, p.dark);
    t.FillCircle(62, 4, 4, p.accent);
    t.FillRect(26, 20, 42, 36, p.body);
    t.FillRect(28, 30, 18, 10, p.accent);
    t.FillRect(22, 56, 54, 58, p.body);
    t.FillRect(2, 72, 34, 13, p.dark);  // the cannon
    t.FillCircle(5, 78, 5, p.accent);
    GroupMark(t, group, p, 22, 88, 54);
}

void PaintTank(Texture& t, int group, const Palette& p) {  // dome on treads
    t.FillRect(8, 90, 120, 28, p.dark);
    for (int i = 0; i < 5; ++i) t.FillCircle(22 + 23 * i, 104, 9, p.body);
    t.FillRect(18, 56, 100, 36, p.body);
    t.FillEllipse(68, 56, 44, 38, p.body);
    t.FillEllipse(44, 48, 16, 8, p.accent);
    t.FillRect(0, 62, 22, 8, p.dark);  // a short barrel
    GroupMark(t, group, p, 18, 70, 100);
}

void PaintBrute(Texture& t, int group, const Palette& p) {  // heavy, shoulder spikes, two eyes
    t.FillRect(36, 124, 28, 40, p.dark);
    t.FillRect(92, 124, 28, 40, p.dark);
    t.FillPolygon({{20, 56}, {136, 56}, {118, 128}, {38, 128}}, p.body);
    t.FillPolygon({{20, 56}, {40, 56}, {26, 30}}, p.accent);
    t.FillPolygon({{116, 56}, {136, 56}, {130, 30}}, p.accent);
    t.FillRect(54, 20, 48, 38, p.body);
    t.FillCircle(64, 36, 5, p.accent);
    t.FillCircle(80, 36, 5, p.accent);
    t.FillCircle(14, 100, 16, p.dark);  // fists
    t.FillCircle(142, 100, 13, p.dark);
    GroupMark(t, group, p, 40, 92, 78);
}

void PaintBoss(Texture& t, int group, const Palette& p) {  // a big mech, a head of its own per group
    t.FillRect(70, 230, 40, 76, p.dark);
    t.FillRect(160, 230, 40, 76, p.dark);
    t.FillPolygon({{40, 100}, {230, 100}, {206, 240}, {64, 240}}, p.body);
    t.FillRect(96, 130, 78, 60, p.dark);
    t.FillCircle(135, 160, 20, p.accent);  // the core
    t.FillRect(92, 40, 88, 64, p.body);
    for (int i = 0; i < 3; ++i) t.FillCircle(108 + 20 * i, 68, 7, p.accent);
    switch (group) {
        case 0:  // crown
            for (int i = 0; i < 4; ++i) t.FillPolygon({{96.f + 22 * i, 40}, {114.f + 22 * i, 40}, {105.f + 22 * i, 14}}, p.accent);
            break;
        case 1:  // horns
            t.FillPolygon({{92, 52}, {104, 40}, {70, 6}}, p.dark);
            t.FillPolygon({{180, 52}, {168, 40}, {204, 6}}, p.dark);
            break;
        case 2:  // ice shards
            for (int i = 0; i < 5; ++i) t.FillPolygon({{94.f + 17 * i, 40}, {108.f + 17 * i, 40}, {101.f + 17 * i, 4.f + 8 * (i % 2)}}, p.accent);
            break;
        default:  // antennae
            t.DrawLine({110, 40}, {96, 6}, 4, p.dark);
            t.DrawLine({160, 40}, {178, 6}, 4, p.dark);
            t.FillCircle(96, 6, 6, p.accent);
            t.FillCircle(178, 6, 6, p.accent);
            break;
    }
    t.FillRect(6, 118, 40, 24, p.dark);  // arms with claws
    t.FillPolygon({{6, 112}, {0, 150}, {20, 142}}, p.accent);
    t.FillRect(224, 118, 40, 24, p.dark);
    t.FillCircle(250, 150, 18, p.dark);
    GroupMark(t, group, p, 70, 200, 130);
}

std::shared_ptr<Texture> EnemyTexture(int id) {
    const int group = GroupOf(id), type = TypeOf(id);
    const Vec2 size = PictureSize(type);
    auto t = Texture::Create(static_cast<int>(size.x), static_cast<int>(size.y));
    const Palette& p = kPalettes[group];
    switch (type) {
        case 1: PaintWalker(*t, group, p); break;
        case 2: PaintGunner(*t, group, p); break;
        case 3: PaintTank(*t, group, p); break;
        case 4: PaintBrute(*t, group, p); break;
        default: PaintBoss(*t, group, p); break;
    }
    t->Outline(kOutline, type == 5 ? 3 : 2);
    return t;
}

std::shared_ptr<engine::Sprite> EnemySprite(const std::string& path) {
    const std::string name = path.substr(std::string(kSpritePrefix).size());
    if (name == "HpBack") {
        auto t = Texture::Create(kBarWidthPx, kBarHeightPx);
        t->Fill(Color::Rgb(20, 20, 24));
        t->FillRect(2, 2, kBarWidthPx - 4, kBarHeightPx - 4, Color::Rgb(70, 20, 20));
        return engine::Sprite::Create(t, path, kPixelsPerUnit);
    }
    if (name == "HpLine") {
        auto t = Texture::Create(kBarWidthPx - 4, kBarHeightPx - 4);
        t->Fill(Color::Rgb(90, 220, 70));
        t->FillRect(0, 0, kBarWidthPx - 4, 3, Color::Rgb(170, 255, 150));
        return engine::Sprite::Create(t, path, kPixelsPerUnit, {0, 0.5f});  // grows from its left end
    }
    if (name.rfind("En_", 0) != 0) return nullptr;
    int id = 0;
    try {
        id = std::stoi(name.substr(3));
    } catch (...) {
        return nullptr;
    }
    if (id < 1 || id > kEnemyKinds) return nullptr;
    return engine::Sprite::Create(EnemyTexture(id), path, kPixelsPerUnit, {0.5f, 0});  // feet at the pivot
}

// ------------------------------------------------------------------ clips

struct Clips {
    std::shared_ptr<AnimationClip> wait, attack;
};

// Shared by every copy of a kind: clips are plain data.
const Clips& ClipsFor(int id) {
    static std::map<int, Clips> cache;
    auto it = cache.find(id);
    if (it != cache.end()) return it->second;

    const bool boss = TypeOf(id) == 5;
    const float scale = BodyScale(TypeOf(id));
    const float bob = boss ? 0.08f : 0.05f;     // world units
    const float lunge = boss ? 0.8f : 0.45f;    // world units to the left
    const std::string prefix = "En_" + std::to_string(id);

    auto wait = std::make_shared<AnimationClip>();
    wait->name = prefix + "_Wait";
    wait->length = 1.0f;
    wait->loop = true;
    wait->AddTrack("Body", AnimProperty::PositionY).Key(0, -kFootBelow).Key(0.5f, -kFootBelow + bob).Key(1.0f, -kFootBelow);
    wait->AddTrack("Body", AnimProperty::ScaleY).Key(0, scale).Key(0.5f, scale * 1.03f).Key(1.0f, scale);
    wait->AddEvent(1.0f, "StopAnimation");

    // Looping, so an attack chosen again at its own end plays once more instead of freezing.
    auto attack = std::make_shared<AnimationClip>();
    attack->name = prefix + "_Attack";
    attack->length = 0.6f;
    attack->loop = true;
    attack->AddTrack("Body", AnimProperty::PositionX).Key(0, 0).Key(0.15f, lunge * 0.25f).Key(0.3f, -lunge).Key(0.6f, 0);
    attack->AddTrack("Body", AnimProperty::Rotation).Key(0, 0).Key(0.15f, -6).Key(0.3f, 10).Key(0.6f, 0);
    attack->AddEvent(0.3f, "Attack");
    attack->AddEvent(0.6f, "StopAnimation");

    return cache[id] = Clips{wait, attack};
}

// ------------------------------------------------------------------ the template

GameObject* BuildEnemy(engine::Engine& e, int id) {
    RegisterEnemySprites(e);
    auto& resources = e.Sys<engine::Resources>();
    const std::string name = "En_" + std::to_string(id);
    const bool boss = TypeOf(id) == 5;
    const Palette& palette = kPalettes[GroupOf(id)];
    const Vec2 px = PictureSize(TypeOf(id));
    const float scale = BodyScale(TypeOf(id));
    const Vec2 size{px.x * scale / kPixelsPerUnit, px.y * scale / kPixelsPerUnit};  // world units, as drawn

    GameObject* root = e.CreateObject(name);
    root->tag = "Enemy";
    root->AddComponent<engine::SortingGroup>();
    auto* collider = root->AddComponent<engine::BoxCollider2D>(Vec2{size.x * 0.75f, size.y},
                                                               Vec2{0, -kFootBelow + size.y / 2});
    collider->isTrigger = true;

    GameObject* body = e.CreateObject("Body", root);
    body->transform.localPosition = {0, -kFootBelow, 0};
    body->transform.localScale = {scale, scale, 1};
    auto* bodySprite = body->AddComponent<engine::SpriteRenderer>();
    bodySprite->sprite = resources.LoadSprite(kSpritePrefix + name);

    GameObject* bar = e.CreateObject("HpBar", root);
    bar->transform.localPosition = {0, -kFootBelow + size.y + kBarAbove, 0};
    if (boss) bar->transform.localScale = {2.2f, 1.3f, 1};
    auto* back = bar->AddComponent<engine::SpriteRenderer>();
    back->sprite = resources.LoadSprite(std::string(kSpritePrefix) + "HpBack");
    back->sortingOrder = 10;
    GameObject* line = e.CreateObject("Line", bar);
    line->transform.localPosition = {-(kBarWidthPx - 4) / 2.f / kPixelsPerUnit, 0, 0};
    auto* fill = line->AddComponent<engine::SpriteRenderer>();
    fill->sprite = resources.LoadSprite(std::string(kSpritePrefix) + "HpLine");
    fill->sortingOrder = 11;
    auto* hp = bar->AddComponent<EnHp>();
    hp->lineTransform = line;

    auto* animator = root->AddComponent<engine::Animator>();
    const Clips& clips = ClipsFor(id);
    animator->AddState(clips.wait->name, clips.wait);
    animator->AddState(clips.attack->name, clips.attack);

    auto* enemy = root->AddComponent<Enemy_1>();
    enemy->enemyId = id;
    enemy->colorArr = {palette.body, palette.accent};
    enemy->hpLine = hp;
    return root;
}

}  // namespace

void RegisterEnemySprites(engine::Engine& e) {
    auto& resources = e.Sys<engine::Resources>();
    if (resources.HasSprite(std::string(kSpritePrefix) + "HpBack")) return;
    resources.RegisterSpriteProvider(kSpritePrefix, EnemySprite);
}

engine::Prefab EnemyPrefab(int enemyId) {
    const std::string name = "En_" + std::to_string(enemyId);
    if (enemyId < 1 || enemyId > kEnemyKinds) return {name, nullptr};
    return {name, [enemyId](engine::Engine& e) { return BuildEnemy(e, enemyId); }};
}

}  // namespace content
