/*
 * Builds the templates of the craft board, an item cell and a pointing hand, and the dinosaur
 * preview with its two animation clips. In a cell and a hand the root lives in board units, while
 * an "Art" child scaled by 1 / kBoardScale lets the pictures inside be sized in world units. The
 * parts of a cell and of the preview are handed to their Cell or DinoCraft component, which can
 * then reach them directly. CellPrefab and HandPrefab only pair a name with a builder function,
 * while BuildDinoPreview builds at once.
 */
#include "content/CraftTemplates.hpp"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "content/ClipKit.hpp"
#include "content/CraftArt.hpp"
#include "content/DinoRig.hpp"
#include "content/LootTemplates.hpp"
#include "content/Palette.hpp"
#include "content/PlayerArt.hpp"
#include "content/SpriteParts.hpp"
#include "engine/Animator.hpp"
#include "engine/Graphics.hpp"
#include "engine/Particles.hpp"
#include "engine/Renderer2D.hpp"
#include "engine/Tween.hpp"
#include "screens/Cell.hpp"
#include "screens/DinoCraft.hpp"

namespace content {

namespace {

using engine::AnimProperty;
using engine::Color;
using engine::GameObject;
using engine::Vec3;

constexpr float kArtScale = 1 / kBoardScale;      // inside "Art" one unit is one world unit
constexpr float kCraftTemplatesIconScale = 1.4f;  // item pictures are 0.64 units; on a cell 0.9
constexpr float kTouchUnits = 116;                // board units a finger can grab
constexpr float kGlowPulseSeconds = 0.9f;
// World units per line of a cell's level: 14 pixels on a 390-pixel-high screen (10.8 units tall).
constexpr float kLevelTextSize = 0.4f;

engine::SpriteRenderer* CraftTemplatesAddSprite(GameObject* parent, const char* name, const char* sprite,
                                                int order, Vec3 pos = {}, float scale = 1) {
    engine::SpriteRenderer* sr = AddSpritePart(parent, name, sprite, pos, order);
    sr->transform().localScale = {scale, scale, 1};
    return sr;
}

// The best band glows and sparkles.
GameObject* BuildPrecious(GameObject* art) {
    engine::Engine& e = art->engine();
    GameObject* precious = e.CreateObject("Precious", art);
    // The glow is 2.2 x 0.9 = 1.98 units across behind a frame of 1.16, so it shows about 0.4 on
    // every side.
    engine::SpriteRenderer* glow = CraftTemplatesAddSprite(precious, "Glow", "Craft/Glow", 0, {}, 0.9f);
    glow->color = palette::kPreciousGlow;
    // The tween keeps a Ref and asks it on every step, so it does nothing once the sprite is gone;
    // a raw pointer would dangle.
    engine::Ref<engine::SpriteRenderer> ref(glow);
    engine::Tweens::Alpha(&glow->gameObject(), 0.45f, 1.f, kGlowPulseSeconds,
                          [ref](float a) {
                              if (engine::SpriteRenderer* sr = ref.get()) sr->color.a = a;
                          })
        .SetLoops(-1, true)
        .SetEase(engine::EaseType::InOutSine);

    GameObject* go = e.CreateObject("Sparkles", precious);
    auto* sparkles = go->AddComponent<engine::ParticleSystem>();
    sparkles->loop = true;
    sparkles->duration = 1;
    // At 5 a second and about 0.7 seconds of life, three or four sparkles are visible at a time.
    sparkles->emissionRate = 5;
    sparkles->startLifetime = {0.5f, 0.9f};
    sparkles->startSpeed = {0.05f, 0.25f};
    sparkles->startSize = {0.05f, 0.11f};
    sparkles->endSizeFactor = 0.1f;
    sparkles->startColor = Color::Rgb(255, 255, 235);
    sparkles->endColor = Color{1, 0.8f, 0.3f, 0};
    sparkles->coneAngle = 180;
    sparkles->shapeRadius = 0.46f;
    // Sparkles move with the cell while it is dragged instead of staying behind.
    sparkles->worldSpace = false;
    sparkles->particleShape = engine::ParticleSystem::Shape::Square;
    // Between the icon (2) and the badge (4), so the level stays readable.
    sparkles->sortingOrder = 3;
    precious->SetActive(false);
    return precious;
}

GameObject* BuildCell(engine::Engine& e) {
    RegisterCraftArt(e);
    RegisterLootSprites(e);
    GameObject* root = e.CreateObject("Cell");
    // The orders 0 to 7 of the parts count only inside this group, so overlapping cells don't mix
    // their layers.
    auto* group = root->AddComponent<engine::SortingGroup>();
    group->sortingOrder = kCellOrder;
    auto* cell = root->AddComponent<Cell>();
    cell->touchSize = {kTouchUnits, kTouchUnits};
    // The component gets the same scales that the art and icon transforms below are built with, so
    // the values have to change together.
    cell->artScale = kArtScale;
    cell->iconScale = kCraftTemplatesIconScale;

    GameObject* art = e.CreateObject("Art", root);
    art->transform.localScale = {kArtScale, kArtScale, kArtScale};
    cell->art = art;
    cell->precious = BuildPrecious(art);
    cell->frame = CraftTemplatesAddSprite(art, "Frame", "Craft/Frame_0", 1);
    cell->icon = CraftTemplatesAddSprite(art, "Icon", "Icons_Helmet/h_1", 2, {}, kCraftTemplatesIconScale);

    // Lower right corner: with a radius of 0.3 the badge reaches 0.68, which is 0.1 past the
    // frame's edge at 0.58.
    engine::SpriteRenderer* badge = CraftTemplatesAddSprite(art, "Badge", "Craft/Badge", 4, {0.38f, -0.38f});
    cell->badge = &badge->gameObject();
    // A child of the badge, so switching the badge off hides the number too.
    GameObject* level = e.CreateObject("Level", &badge->gameObject());
    auto* text = level->AddComponent<engine::TextMesh>();
    text->characterSize = kLevelTextSize;
    text->color = Color::Rgb(255, 255, 255);
    text->sortingOrder = 5;
    cell->level = text;

    engine::SpriteRenderer* flash = CraftTemplatesAddSprite(art, "Flash", "Craft/Flash", 6);
    // Both transparent and inactive, so switching it on shows nothing until its alpha is raised.
    flash->color.a = 0;
    flash->gameObject().SetActive(false);
    cell->flash = flash;

    engine::SpriteRenderer* mark =
        CraftTemplatesAddSprite(art, "Rewarded", "Craft/AdBadge", 7, {0.4f, 0.4f}, 0.7f);
    mark->gameObject().SetActive(false);
    cell->rewardedImage = &mark->gameObject();
    return root;
}

GameObject* BuildHand(engine::Engine& e) {
    RegisterCraftArt(e);
    GameObject* root = e.CreateObject("Hand");
    auto* group = root->AddComponent<engine::SortingGroup>();
    group->sortingOrder = kHandOrder;
    GameObject* art = e.CreateObject("Art", root);
    art->transform.localScale = {kArtScale, kArtScale, kArtScale};
    // Tilted a little, the fingertip on the item and the hand below and to the right of it.
    engine::SpriteRenderer* glove =
        CraftTemplatesAddSprite(art, "Glove", "Craft/Hand", 0, {0.05f, -0.05f}, 0.8f);
    // Turns around the sprite's pivot, the fingertip, which therefore stays at (0.05, -0.05) while
    // the palm swings to the right.
    glove->transform().localRotation = 18;
    return root;
}

// ------------------------------------------------------------------ the dinosaur

constexpr float kCraftWaitCycle = 1.4f;  // seconds per breath
constexpr float kJumpLength = 0.55f;     // seconds from take-off to landing
constexpr float kJumpHeight = 0.7f;      // world units before scale

// Breathing in place: the body swells a little, the head and tail follow.
std::shared_ptr<engine::AnimationClip> CraftWaitClip() {
    auto clip = anim::NewClip(DinoCraft::kWaitState, kCraftWaitCycle, true);
    const float h = kCraftWaitCycle / 2;
    // These one-key tracks hold the rig on the ground and unsquashed. Without them a jump cut off
    // halfway could leave its height or squash behind in the breathing state.
    anim::Track(*clip, "Rig", AnimProperty::PositionY, {{0, 0}});
    anim::Track(*clip, "Rig", AnimProperty::ScaleY, {{0, 1}});
    // First and last key are equal, so the loop closes without a jerk; the head rises 0.06 to the
    // body's 0.04, which makes the breath visible in the neck.
    anim::Track(*clip, "Rig/Body", AnimProperty::PositionY,
                {{0, kDinoBodyY}, {h, kDinoBodyY + 0.04f}, {kCraftWaitCycle, kDinoBodyY}});
    anim::Track(*clip, "Rig/Head", AnimProperty::PositionY,
                {{0, kDinoHeadY}, {h, kDinoHeadY + 0.06f}, {kCraftWaitCycle, kDinoHeadY}});
    anim::Track(*clip, "Rig/Head", AnimProperty::Rotation, {{0, 0}, {h, 4}, {kCraftWaitCycle, 0}});
    anim::Track(*clip, "Rig/Tail", AnimProperty::Rotation, {{0, 0}, {h, 6}, {kCraftWaitCycle, 0}});
    return clip;
}

// Crouch, hop, land with a squash, then back to breathing (EndAnimation).
std::shared_ptr<engine::AnimationClip> JumpClip() {
    auto clip = anim::NewClip(DinoCraft::kJumpState, kJumpLength, false);
    // On the ground until 0.08 for the crouch, then 0.18 seconds up and 0.18 down, which leaves
    // 0.11 to recover from the squash at 0.44.
    anim::Track(*clip, "Rig", AnimProperty::PositionY,
                {{0, 0}, {0.08f, 0}, {0.26f, kJumpHeight}, {0.44f, 0}, {kJumpLength, 0}});
    anim::Track(*clip, "Rig", AnimProperty::ScaleY,
                {{0, 1}, {0.08f, 0.86f}, {0.2f, 1.08f}, {0.44f, 0.9f}, {kJumpLength, 1}});
    // Breathing may be cut off mid-swell, so body and head are put back at their rest heights for
    // the hop.
    anim::Track(*clip, "Rig/Body", AnimProperty::PositionY, {{0, kDinoBodyY}});
    anim::Track(*clip, "Rig/Head", AnimProperty::PositionY, {{0, kDinoHeadY}});
    anim::Track(*clip, "Rig/Head", AnimProperty::Rotation, {{0, 0}, {0.26f, 12}, {kJumpLength, 0}});
    anim::Track(*clip, "Rig/Tail", AnimProperty::Rotation, {{0, 0}, {0.26f, -14}, {kJumpLength, 0}});
    clip->AddEvent(kJumpLength, "EndAnimation");
    return clip;
}

}  // namespace

engine::Prefab CellPrefab() {
    return {"Cell", BuildCell};
}

engine::Prefab HandPrefab() {
    return {"Hand", BuildHand};
}

DinoCraft* BuildDinoPreview(engine::Engine& e, Vec3 feet, float scale) {
    RegisterPlayerArt(e);
    GameObject* root = e.CreateObject("Dino");
    root->transform.localPosition = feet;
    root->transform.localScale = {scale, scale, 1};
    auto* group = root->AddComponent<engine::SortingGroup>();
    // Over the stage (0) and the trash (2) of the craft scene.
    group->sortingOrder = 5;
    auto* dino = root->AddComponent<DinoCraft>();

    // On the default layer, inside the preview's own sorting group.
    const DinoRig rig = BuildDinoRig(root, "Default");
    dino->armor = rig.armor;
    dino->weapon = rig.gun;
    dino->jaw = rig.jaw;
    dino->helmet = rig.helmet;
    rig.radar->gameObject().SetActive(false);  // Init shows it
    dino->radar = &rig.radar->gameObject();

    // Sits on the root because the clips name their parts from there, as in "Rig/Head".
    auto* animator = root->AddComponent<engine::Animator>();
    animator->AddState(DinoCraft::kWaitState, CraftWaitClip());
    animator->AddState(DinoCraft::kJumpState, JumpClip());
    dino->animator = animator;
    return dino;
}

}  // namespace content
