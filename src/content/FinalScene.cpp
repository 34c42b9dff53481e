// "Final": the ending after the twentieth stage. Dawn over a quiet valley: stars fading, the sun
// rising behind an egg in its nest. The dinosaur, in the player's own helmet, armour and gun, walks
// in from the left and stops before the egg; the egg rocks, cracks and bursts in a flash of light, a
// baby dinosaur looks out and blinks, the congratulation and the thank-you slide down, fireworks
// and confetti go up under a fanfare, and the back button leads home. Its own theme replaces the
// battle music.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/ClipKit.hpp"
#include "content/DinoRig.hpp"
#include "content/FinaleArt.hpp"
#include "content/ParticleKit.hpp"
#include "content/PlayerArt.hpp"
#include "content/Scenes.hpp"
#include "content/ScreenLayout.hpp"
#include "content/SoundNumbers.hpp"
#include "content/SpriteParts.hpp"
#include "enemies/FinalDino.hpp"
#include "enemies/Final_Egg.hpp"
#include "enemies/ScreenFinal.hpp"
#include "engine/Animator.hpp"
#include "engine/Graphics.hpp"
#include "engine/Particles.hpp"
#include "engine/Renderer2D.hpp"
#include "engine/Tween.hpp"
#include "engine/UI.hpp"

namespace content {

namespace {

using engine::AnimProperty;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace UI = engine::UI;

constexpr float kGroundY = -0.92f;  // the dinosaur's and the egg's feet
constexpr float kEggX = 2.0f;
// The sun's x lies 0.3 to the right of the egg's, which puts it behind the egg. Its disc has a
// radius of 0.62 units, and the far mountains' ridge averages 1.7 (base -1.3 plus 150 pixels at 50
// a unit). At 0.9 the top of the disc is at 1.52, below that average; at 2.6 its lower edge is at
// 1.98, above it.
constexpr float kSunX = 2.3f, kSunStartY = 0.9f, kSunEndY = 2.6f;
constexpr float kSunriseSeconds = 9;  // about as long as the walk and the hatching
constexpr float kStarsEndAlpha = 0.12f;
constexpr float kDinoScale = 1.15f;
constexpr const char* kDinoLayer = "Layer_1";

constexpr float kTextStartY = 760;  // reference units above the centre: off the top of the screen
constexpr float kCongrY = 415, kThanxY = 305;
constexpr Vec2 kCongrSize{1340, 170}, kThanxSize{1200, 110};  // reference units

// ------------------------------------------------------------------ the valley

void BuildValley(engine::Engine& e) {
    // The layers go from back to front: z falls from 30 to 25 while the sorting order climbs from
    // -100 to -60, and the grass follows in a layer of its own. A new layer needs both numbers
    // between those of its neighbours.
    GameObject* root = e.CreateObject("Valley");
    // The sprite is pinned by its centre, so the scaled sky spans about -1.8 to 6.6 and its lower
    // edge is hidden behind the ground, whose top is at -0.62.
    engine::SpriteRenderer* sky = AddSpritePart(root, "Sky", "Final/Sky", {0, 2.4f, 30}, -100, "Default");
    sky->transform().localScale = {320, 1.55f, 1};  // 8 x 540 pixels: 25.6 x 8.4 units
    engine::SpriteRenderer* stars =
        AddSpritePart(root, "Stars", "Final/Stars", {0, 3.4f, 29}, -96, "Default");
    // The fade runs for nine seconds, so its callback holds a Ref instead of a bare pointer and
    // does nothing once get() returns null.
    engine::Ref<engine::SpriteRenderer> starsRef(stars);
    engine::Tweens::Value(&stars->gameObject(), 1, kStarsEndAlpha, kSunriseSeconds, [starsRef](float a) {
        if (engine::SpriteRenderer* sr = starsRef.get()) sr->color.a = a;
    });
    engine::SpriteRenderer* sun =
        AddSpritePart(root, "Sun", "Final/Sun", {kSunX, kSunStartY, 28}, -92, "Default");
    // OutCubic makes the sun climb quickly and then settle: halfway through the time it has
    // covered 1 - 0.5^3 = 0.875 of the way, from 0.9 to about 2.39.
    engine::Tweens::MoveY(&sun->gameObject(), kSunEndY, kSunriseSeconds).SetEase(engine::EaseType::OutCubic);
    AddSpritePart(root, "Mountains", "Final/Mountains", {0, -1.3f, 27}, -80, "Default");
    AddSpritePart(root, "Hills", "Final/Hills", {0, -1.25f, 26}, -70, "Default");
    // This sprite hangs from its top edge, unlike the hills and mountains, which stand on their
    // bottom edges. Its edge at -0.62 covers their bases at -1.25 and -1.3, and lies 0.3 above
    // kGroundY, so the figures stand on the meadow and not on its rim.
    AddSpritePart(root, "Ground", "Final/Ground", {0, -0.62f, 25}, -60, "Default");
    AddSpritePart(root, "Grass", "Final/Grass", {0, -5.6f, 5}, -10, "Layer_4");

    // Fireflies drifting over the meadow.
    GameObject* flies = e.CreateObject("Fireflies", root);
    flies->transform.localPosition = {0, -1.6f, 0};
    auto* fx = flies->AddComponent<engine::ParticleSystem>();
    // Seven a second living three to five seconds gives about 28 fireflies at a time. The slightly
    // negative gravity lets them float upward, and the end colour's zero alpha makes them fade out
    // instead of vanishing.
    fx->emissionRate = 7;
    fx->startLifetime = {3, 5};
    fx->startSpeed = {0.05f, 0.3f};
    fx->startSize = {0.04f, 0.085f};
    fx->startColor = Color::Rgb(220, 255, 150, 230);
    fx->endColor = Color::Rgb(255, 240, 120, 0);
    fx->gravity = -0.06f;
    fx->coneAngle = 180;
    fx->shapeRadius = 7;
    fx->sortingLayerName = "Layer_2";
}

// ------------------------------------------------------------------ the dinosaur

// The part of the rest pose the finale's clips hold (they move nothing else).
const DinoPose kFinaleRestPose[] = {
    {"Rig/Body", AnimProperty::PositionY, kDinoBodyY}, {"Rig/Body", AnimProperty::ScaleY, 1},
    {"Rig/Head", AnimProperty::PositionX, kDinoHeadX}, {"Rig/Head", AnimProperty::PositionY, kDinoHeadY},
    {"Rig/Head", AnimProperty::Rotation, 0},           {"Rig/Head/Jaw", AnimProperty::Rotation, 0},
    {"Rig/Arm", AnimProperty::PositionX, kDinoArmX},   {"Rig/Arm", AnimProperty::Rotation, kDinoArmRotation},
    {"Rig/LegFront", AnimProperty::Rotation, 0},       {"Rig/LegBack", AnimProperty::Rotation, 0},
    {"Rig/Tail", AnimProperty::Rotation, 0},
};

// One joint's movement in a clip. The path and property must match an entry of kFinaleRestPose,
// because DinoClip walks that table and looks moves up in it; a move without an entry there has no
// effect.
struct Move {
    const char* path;
    AnimProperty property;
    anim::Keys offsets;  // from the rest pose
};

// Builds a looping clip with a track for every entry of the rest pose, moved or not. This way a
// change from walking to breathing puts back what the new clip leaves alone: the breathing clip
// names no legs, yet they return to 0 instead of stopping in mid-stride.
std::shared_ptr<engine::AnimationClip> DinoClip(const char* name, float length,
                                                std::initializer_list<Move> moves) {
    auto clip = anim::NewClip(name, length, true);
    for (const DinoPose& p : kFinaleRestPose) {
        // Paths are compared by their text, since equal literals need not share an address. The
        // search does not stop at the first match, so of two moves for the same joint and property
        // the later one counts.
        const Move* move = nullptr;
        for (const Move& m : moves)
            if (std::string(m.path) == p.path && m.property == p.property) move = &m;
        engine::AnimationTrack& t = clip->AddTrack(p.path, p.property);
        // A joint that does not move gets a single key, which holds it at rest.
        if (!move) {
            t.Key(0, p.rest);
            continue;
        }
        // Offsets are added for scales too: the breathing body's ScaleY offset of 0.045 on a rest
        // value of 1 gives 1.045.
        for (auto [time, offset] : move->offsets) t.Key(time, p.rest + offset);
    }
    clip->AddEvent(length, "StopAnimation");
    return clip;
}

// An unhurried walk: 0.03 units a frame is about a third of the battle run.
std::shared_ptr<engine::AnimationClip> WalkClip() {
    // The full cycle, its half and its quarter: 0.8, 0.4 and 0.2 s. The legs swing against each
    // other and pass at 0.2 and 0.6, where body and head are at their highest, so there is one
    // rise for each step. First and last keys are equal, or the loop would jump.
    constexpr float c = 0.8f, h = c / 2, q = c / 4;
    return DinoClip(
        "PlayerRun", c,
        {{"Rig/LegFront", AnimProperty::Rotation, {{0, 22}, {h, -22}, {c, 22}}},
         {"Rig/LegBack", AnimProperty::Rotation, {{0, -22}, {h, 22}, {c, -22}}},
         {"Rig/Body", AnimProperty::PositionY, {{0, 0}, {q, 0.05f}, {h, 0}, {h + q, 0.05f}, {c, 0}}},
         {"Rig/Head", AnimProperty::PositionY, {{0, 0}, {q, 0.07f}, {h, 0}, {h + q, 0.07f}, {c, 0}}},
         {"Rig/Head", AnimProperty::Rotation, {{0, 2}, {h, -2}, {c, 2}}},
         {"Rig/Tail", AnimProperty::Rotation, {{0, 5}, {h, -5}, {c, 5}}},
         {"Rig/Arm", AnimProperty::Rotation, {{0, -8}, {h, 8}, {c, -8}}}});
}

// Standing before the egg: slow deep breaths, head bowed toward it, the tail swaying.
std::shared_ptr<engine::AnimationClip> FinaleBreatheClip() {
    // The head's offsets stay between -6 and -9 degrees and never come back to 0, which keeps it
    // bowed during the whole breath. As in the walk, each track ends on its starting value.
    constexpr float c = 2.2f, h = c / 2;
    return DinoClip("PlayerBreathe", c,
                    {{"Rig/Body", AnimProperty::ScaleY, {{0, 0}, {h, 0.045f}, {c, 0}}},
                     {"Rig/Body", AnimProperty::PositionY, {{0, 0}, {h, 0.02f}, {c, 0}}},
                     {"Rig/Head", AnimProperty::PositionY, {{0, -0.02f}, {h, 0.04f}, {c, -0.02f}}},
                     {"Rig/Head", AnimProperty::Rotation, {{0, -6}, {h, -9}, {c, -6}}},
                     {"Rig/Head/Jaw", AnimProperty::Rotation, {{0, 0}, {h, -5}, {c, 0}}},
                     {"Rig/Arm", AnimProperty::Rotation, {{0, 0}, {h, 6}, {c, 0}}},
                     {"Rig/Tail", AnimProperty::Rotation, {{0, -3}, {h, 5}, {c, -3}}}});
}

// Assembles the dinosaur and hands FinalDino the rig parts it works with. The root is left where
// it was created; BuildFinalScene places it at the start of the walk.
FinalDino* BuildDino(engine::Engine& e) {
    RegisterPlayerArt(e);
    GameObject* root = e.CreateObject("FinalDino");
    // The scale sits on the root, so it also enlarges the clips' movements: the walk's bob of 0.05
    // becomes 0.0575 units in the scene.
    root->transform.localScale = {kDinoScale, kDinoScale, 1};
    auto* dino = root->AddComponent<FinalDino>();
    // The group sorts the rig's parts as one figure, so their own orders cannot mix with those of
    // the egg and nest, which have groups in the same layer.
    auto* group = root->AddComponent<engine::SortingGroup>();
    group->sortingLayerName = kDinoLayer;

    // The same rig as the battle dinosaur's.
    const DinoRig rig = BuildDinoRig(root, kDinoLayer);
    rig.radar->gameObject().SetActive(false);  // FinalDino shows it

    // The animator has to be on the root, since the clips' paths start at its child "Rig".
    auto* animator = root->AddComponent<engine::Animator>();
    animator->AddState("PlayerRun", WalkClip());
    animator->AddState("PlayerBreathe", FinaleBreatheClip());
    dino->animator = animator;
    dino->helmet = rig.helmet;
    dino->jaw = rig.jaw;
    dino->armor = rig.armor;
    dino->weapon = rig.gun;
    dino->radar = &rig.radar->gameObject();
    return dino;
}

// ------------------------------------------------------------------ the egg

constexpr float kHatchAt = 2.2f;  // seconds into "Egg_open": the shell bursts
// The 0.3 s between the burst and this end are the time in which the top flies off and the baby
// rises.
constexpr float kOpenLength = 2.5f;
// The upper height is where "Egg_open" leaves the baby and where the "Baby" loop starts, so the
// change of clip does not show.
constexpr float kBabyLow = 0.1f, kBabyUp = 0.62f;  // the baby's feet above the egg's base
// Half the height of the egg's picture: 190 pixels at 100 a unit are 1.9 units.
constexpr float kEggCentreY = 0.95f;

// Rocks three times, harder each time, cracking; bursts open in a flash, the top of the shell
// flying off; the baby rises into view. Ends by calling Final_Egg.StopAnimation().
std::shared_ptr<engine::AnimationClip> OpenClip() {
    auto clip = anim::NewClip("Egg_open", kOpenLength, false);
    // The empty path is the egg's root, whose origin is the base, so shell, cracks and baby tilt
    // together about the foot. The peaks grow from 5 to 8 to 11 degrees. The pairs of zero keys
    // (0.4 to 0.7 and 1.2 to 1.4) are the pauses, and the last key stands the egg upright 0.2 s
    // before it bursts.
    anim::Track(*clip, "", AnimProperty::Rotation,
                {{0, 0},
                 {0.1f, 5},
                 {0.2f, -5},
                 {0.3f, 3},
                 {0.4f, 0},
                 {0.7f, 0},
                 {0.8f, 8},
                 {0.9f, -8},
                 {1.0f, 6},
                 {1.1f, -3},
                 {1.2f, 0},
                 {1.4f, 0},
                 {1.5f, 11},
                 {1.6f, -11},
                 {1.7f, 10},
                 {1.8f, -8},
                 {1.9f, 5},
                 {2.0f, 0}});
    // The cracks show at the backward swings of the second and third rocking (-8 at 0.9, -11 at
    // 1.6) and go at the burst, as they are drawn across a seam that then parts.
    anim::Track(*clip, "Crack_1", AnimProperty::Active, {{0, 0}, {0.9f, 1}, {kHatchAt, 0}}, true);
    anim::Track(*clip, "Crack_2", AnimProperty::Active, {{0, 0}, {1.6f, 1}, {kHatchAt, 0}}, true);
    anim::Track(*clip, "Glow", AnimProperty::Active, {{0, 0}, {1.85f, 1}}, true);
    // The glow appears small, at 0.3, flares to 1.7 just after the burst and settles at 1.15, the
    // value from which the "Baby" clip starts its pulse.
    anim::Track(*clip, "Glow", AnimProperty::ScaleX, {{1.85f, 0.3f}, {2.25f, 1.7f}, {kOpenLength, 1.15f}});
    anim::Track(*clip, "Glow", AnimProperty::ScaleY, {{1.85f, 0.3f}, {2.25f, 1.7f}, {kOpenLength, 1.15f}});
    anim::Track(*clip, "Top", AnimProperty::Active, {{0, 1}, {kOpenLength, 0}}, true);
    // The first keys equal the place BuildEgg gives the top, so it leaves without a jump. It
    // travels 1.4 units sideways and up to 3.4 while turning 80 degrees, and is switched off on
    // arrival.
    anim::Track(*clip, "Top", AnimProperty::PositionX, {{kHatchAt, 0}, {kOpenLength, 1.4f}});
    anim::Track(*clip, "Top", AnimProperty::PositionY, {{kHatchAt, kFinaleEggSplit}, {kOpenLength, 3.4f}});
    anim::Track(*clip, "Top", AnimProperty::Rotation, {{kHatchAt, 0}, {kOpenLength, -80}});
    anim::Track(*clip, "Burst", AnimProperty::Active, {{0, 0}, {kHatchAt, 1}}, true);
    anim::Track(*clip, "Baby", AnimProperty::Active, {{0, 0}, {kHatchAt, 1}}, true);
    anim::Track(*clip, "Baby", AnimProperty::PositionY, {{kHatchAt, kBabyLow}, {kOpenLength, kBabyUp}});
    // Single keys hold the baby upright and its eyes open during the hatching; the "Baby" clip is
    // the one that moves both.
    anim::Track(*clip, "Baby", AnimProperty::Rotation, {{0, 0}});
    anim::Track(*clip, "Baby/Blink", AnimProperty::Active, {{0, 0}}, true);
    // These are the moments of the first backward swing in each rocking. The one at 0.2 has no
    // crack to show yet, while the other two match the Crack_1 and Crack_2 keys.
    clip->AddEvent(0.2f, "Crack").AddEvent(0.9f, "Crack").AddEvent(1.6f, "Crack");
    clip->AddEvent(kHatchAt, "Hatch").AddEvent(kOpenLength, "StopAnimation");
    return clip;
}

// The baby bobs and looks about from its shell, blinking now and then.
std::shared_ptr<engine::AnimationClip> BabyClip() {
    constexpr float c = 1.8f;
    // The loop must follow "Egg_open": it has no Active track for the baby or the glow, which
    // BuildEgg leaves switched off, and relies on the opening having turned them on. The still
    // tracks keep the shell upright and its top and cracks hidden.
    auto clip = anim::NewClip("Baby", c, true);
    anim::Track(*clip, "", AnimProperty::Rotation, {{0, 0}});
    anim::Track(*clip, "Top", AnimProperty::Active, {{0, 0}}, true);
    anim::Track(*clip, "Crack_1", AnimProperty::Active, {{0, 0}}, true);
    anim::Track(*clip, "Crack_2", AnimProperty::Active, {{0, 0}}, true);
    anim::Track(*clip, "Glow", AnimProperty::ScaleX, {{0, 1.15f}, {c / 2, 1.25f}, {c, 1.15f}});
    anim::Track(*clip, "Glow", AnimProperty::ScaleY, {{0, 1.15f}, {c / 2, 1.25f}, {c, 1.15f}});
    // Two bobs of 0.1 fill the 1.8 s, at 0.45 and 1.35. The tilt below peaks at the same moments,
    // once to each side, and the blink lasts from 1.4 to 1.55.
    anim::Track(
        *clip, "Baby", AnimProperty::PositionY,
        {{0, kBabyUp}, {0.45f, kBabyUp + 0.1f}, {0.9f, kBabyUp}, {1.35f, kBabyUp + 0.1f}, {c, kBabyUp}});
    anim::Track(*clip, "Baby", AnimProperty::Rotation, {{0, 0}, {0.45f, 6}, {0.9f, 0}, {1.35f, -6}, {c, 0}});
    anim::Track(*clip, "Baby/Blink", AnimProperty::Active, {{0, 0}, {1.4f, 1}, {1.55f, 0}}, true);
    return clip;
}

// The spray of sparks from the broken shell. It is built inactive, and "Egg_open" switches it on
// at kHatchAt through the path "Burst", so the object's name must stay the same. Order 20 puts it
// before the egg's parts, which use 0 to 5.
engine::ParticleSystem* Burst(engine::Engine& e, GameObject* parent) {
    GameObject* go = e.CreateObject("Burst", parent);
    go->transform.localPosition = {0, kFinaleEggSplit, 0};
    auto* fx = OneShotBurst(go, 80, 0.3f);
    fx->startLifetime = {0.6f, 1.3f};
    fx->startSpeed = {2, 5.5f};
    fx->startSize = {0.05f, 0.15f};
    fx->endSizeFactor = 0.2f;
    fx->startColor = Color::Rgb(255, 250, 210);
    fx->endColor = Color::Rgb(255, 170, 60, 0);
    fx->gravity = 3;
    fx->coneAngle = 75;
    fx->sortingLayerName = kDinoLayer;
    fx->sortingOrder = 20;
    go->SetActive(false);
    return fx;
}

// Builds the egg and its nest. The names of the children are the paths used in OpenClip and
// BabyClip, so a rename must be made in both places. What is switched off here matches the first
// keys of "Egg_open", so the egg looks whole before the clip starts.
Final_Egg* BuildEgg(engine::Engine& e, ScreenFinal& screen) {
    GameObject* root = e.CreateObject("Egg");
    root->transform.localPosition = {kEggX, kGroundY, 0};
    auto* group = root->AddComponent<engine::SortingGroup>();
    group->sortingLayerName = kDinoLayer;
    group->sortingOrder = -20;
    auto* egg = root->AddComponent<Final_Egg>();
    egg->screenFinal = &screen;
    egg->crackSound = sounds::kEggCrack;
    egg->hatchSound = sounds::kEggHatch;

    AddSpritePart(root, "Glow", "Final/Glow", {0, kEggCentreY, 0}, 0, kDinoLayer)
        ->gameObject()
        .SetActive(false);
    // Order 1 puts the baby behind the lower shell (3), which hides its body while it sits low and
    // still covers its shoulders once it has risen.
    engine::SpriteRenderer* baby = AddSpritePart(root, "Baby", "Final/Baby", {0, kBabyLow, 0}, 1, kDinoLayer);
    // The closed-eyed picture has the same size and pivot as the open-eyed one, so at zero offset
    // it covers it exactly, and as a child it follows the bobbing.
    AddSpritePart(&baby->gameObject(), "Blink", "Final/BabyBlink", {0, 0, 0}, 2, kDinoLayer)
        ->gameObject()
        .SetActive(false);
    baby->gameObject().SetActive(false);
    AddSpritePart(root, "Bottom", "Final/EggBottom", {0, 0, 0}, 3, kDinoLayer);
    AddSpritePart(root, "Crack_1", "Final/Crack_1", {0, 0, 0}, 4, kDinoLayer)->gameObject().SetActive(false);
    AddSpritePart(root, "Crack_2", "Final/Crack_2", {0, 0, 0}, 4, kDinoLayer)->gameObject().SetActive(false);
    // The top's pivot is at the split and not at the bottom of the picture, so raising it by
    // kFinaleEggSplit closes the shell without a gap.
    AddSpritePart(root, "Top", "Final/EggTop", {0, kFinaleEggSplit, 0}, 5, kDinoLayer);
    Burst(e, root);

    auto* animator = root->AddComponent<engine::Animator>();
    animator->AddState("Egg_open", OpenClip());
    animator->AddState("Baby", BabyClip());
    egg->animator = animator;

    // The nest stays put while the egg rocks in it; its front rim hides the egg's base.
    GameObject* nest = e.CreateObject("Nest");
    // The solid part of the nest reaches 0.23 above its centre, about 0.28 above the egg's base.
    nest->transform.localPosition = {kEggX, kGroundY + 0.05f, 0};
    auto* nestGroup = nest->AddComponent<engine::SortingGroup>();
    nestGroup->sortingLayerName = kDinoLayer;
    nestGroup->sortingOrder = -19;
    AddSpritePart(nest, "Twigs", "Final/Nest", {0, 0, 0}, 0, kDinoLayer);
    return egg;
}

// ------------------------------------------------------------------ the celebration

engine::ParticleSystem* Firework(engine::Engine& e, GameObject* parent, Vec3 pos, float period, Color c) {
    GameObject* go = e.CreateObject("Firework", parent);
    go->transform.localPosition = pos;
    auto* fx = go->AddComponent<engine::ParticleSystem>();
    // There is no steady emission, just a burst of 90 for each period. BuildCelebration gives the
    // four fireworks different periods (1.7, 2.1, 2.5 and 1.9 s) so that they do not keep one
    // rhythm.
    fx->duration = period;
    fx->emissionRate = 0;
    fx->burstCount = 90;
    fx->startLifetime = {0.9f, 1.5f};
    fx->startSpeed = {1.4f, 3.2f};
    fx->startSize = {0.05f, 0.11f};
    fx->endSizeFactor = 0.4f;
    fx->startColor = c;
    // Green and blue drop to 60 percent while red stays, so the sparks redden as they fade: the
    // gold one goes from (255, 214, 90) toward about (255, 128, 54).
    fx->endColor = {c.r, c.g * 0.6f, c.b * 0.6f, 0};
    fx->gravity = 1.1f;
    fx->coneAngle = 180;
    fx->sortingLayerName = "Default";
    fx->sortingOrder = -85;  // in the sky, behind the mountains
    return fx;
}

engine::ParticleSystem* Confetti(engine::Engine& e, GameObject* parent, float x, Color c) {
    GameObject* go = e.CreateObject("Confetti", parent);
    go->transform.localPosition = {x, 5.6f, 0};
    go->transform.localRotation = 180;  // the cone points down
    auto* fx = go->AddComponent<engine::ParticleSystem>();
    fx->emissionRate = 14;
    fx->startLifetime = {5, 7};
    fx->startSpeed = {0.4f, 1.2f};
    fx->startSize = {0.07f, 0.13f};
    fx->startColor = c;
    fx->endColor = {c.r, c.g, c.b, 0.2f};
    fx->gravity = 0.35f;
    fx->coneAngle = 25;
    // With this radius the three sources at -5, 0 and 5 cover -9 to -1, -4 to 4 and 1 to 9, one
    // overlapping band across the view.
    fx->shapeRadius = 4;
    fx->particleShape = engine::ParticleSystem::Shape::Square;
    fx->sortingLayerName = "Layer_4";
    fx->sortingOrder = 50;
    return fx;
}

// The fireworks and confetti hang under one root, so showing that single object starts them
// together.
GameObject* BuildCelebration(engine::Engine& e) {
    GameObject* root = e.CreateObject("Celebration");
    Firework(e, root, {-5.2f, 3.0f, 0}, 1.7f, Color::Rgb(255, 214, 90));
    Firework(e, root, {5.4f, 3.3f, 0}, 2.1f, Color::Rgb(110, 230, 255));
    Firework(e, root, {-1.2f, 3.9f, 0}, 2.5f, Color::Rgb(255, 120, 190));
    Firework(e, root, {7.4f, 2.2f, 0}, 1.9f, Color::Rgb(150, 255, 130));
    Confetti(e, root, -5, Color::Rgb(255, 90, 110));
    Confetti(e, root, 0, Color::Rgb(255, 220, 80));
    Confetti(e, root, 5, Color::Rgb(90, 200, 255));
    root->SetActive(false);  // ScreenFinal.End shows it
    return root;
}

// ------------------------------------------------------------------ texts and the way back

engine::Text* SlidingText(GameObject* panel, const char* name, const char* text, int font, Color color,
                          Vec2 size) {
    engine::Text* t = layout::CreateLabel(panel, name, text, {0, 0}, size, font, color);
    t->bestFit = true;
    // This replaces the position given to CreateLabel. The overlay's 1440 units at 4:3 mean a
    // height of 1080, so the top edge is 540 above the centre and the text waits 220 beyond it.
    t->transform().localPosition = {0, kTextStartY, 0};
    t->gameObject().SetActive(false);
    return t;
}

// An empty rectangle that marks where a text comes to rest. It shares the texts' parent, so their
// local positions can be compared directly.
GameObject* Point(GameObject* panel, const char* name, float y) {
    engine::RectTransform* rt = UI::CreateRect(panel, name, {0, 0}, {10, 10});
    rt->transform().localPosition = {0, y, 0};
    return &rt->gameObject();
}

// Fills the text, marker and button fields of ScreenFinal. The contents hang under the safe area
// and not the bare canvas, which keeps them clear of notches and rounded corners.
void BuildOverlay(engine::Engine& e, ScreenFinal& screen) {
    GameObject* canvas = UI::CreateCanvas(e, "Canvas");
    engine::RectTransform* safe = UI::CreateRect(canvas, "SafeArea");
    safe->Stretch();
    safe->gameObject().AddComponent<engine::SafeArea>();
    GameObject* panel = &safe->gameObject();

    // Inside the 1440 units of a 4:3 screen; a longer translation shrinks rather than leave it.
    screen.txtCongr =
        SlidingText(panel, "Congratulations", "CONGRATULATIONS!", 120, Color::Rgb(255, 214, 96), kCongrSize);
    screen.txtThanx =
        SlidingText(panel, "Thanks", "Thank you for playing!", 76, Color::Rgb(255, 246, 236), kThanxSize);
    screen.p1 = Point(panel, "P1", kCongrY);
    screen.p2 = Point(panel, "P2", kThanxY);

    engine::Button* back = layout::CreateButton(panel, "ToMap", "", "ScreenFinal.ToMap", {0, 0}, {220, 150},
                                                layout::kAccentButton, &screen);
    layout::PinTo(back, {0.5f, 0}, {0, 50});
    engine::Image* arrow = UI::CreateImage(&back->gameObject(), "Arrow", Color::White(), {0, 0}, {96, 96},
                                           e.Sys<engine::Resources>().LoadSprite("Final/Back"));
    // The arrow lies on top of the button, so it must not catch the touches meant for it.
    arrow->raycastTarget = false;
    back->gameObject().SetActive(false);
    screen.btnBack = &back->gameObject();
}

}  // namespace

// The order matters: the art is registered before the builders ask for sprites by name, and
// ScreenFinal exists before the egg and the overlay, which both receive it.
void BuildFinalScene(engine::Engine& e) {
    RegisterFinaleArt(e);
    GameObject* cam = layout::CreateCamera(e, Color::Rgb(16, 18, 52));
    auto* screen = cam->AddComponent<ScreenFinal>();
    screen->musicTrack = sounds::kFinaleTheme;
    screen->endSound = sounds::kFinaleFanfare;
    BuildValley(e);
    screen->egg = BuildEgg(e, *screen);
    screen->dino = BuildDino(e);
    // The scenery is 24 units wide and centred, so its left edge is at -12 and the dinosaur starts
    // two units outside it.
    screen->dino->transform().localPosition = {-14, kGroundY, 0};
    screen->celebration = BuildCelebration(e);
    BuildOverlay(e, *screen);
}

}  // namespace content
