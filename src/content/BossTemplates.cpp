/*
 * Builds the four bosses as trees of game objects: a root with collider, animator and boss
 * component, a "Rig" child, and the picture parts below it. BossPrefab picks a builder by enemy
 * id; the builder calls BossRoot, hangs on the parts, fills the boss component's fields and adds
 * clips from a shared set. Clips reach the parts through name paths such as "Rig/Torso/GunTop" and
 * key their local positions outright, so names, rest positions and keys have to agree. Boss 4
 * differs in having three animators, for the hover, the body and the gun.
 */
#include "content/BossTemplates.hpp"

#include <map>
#include <memory>
#include <string>

#include "content/BossArt.hpp"
#include "content/ClipKit.hpp"
#include "content/EnemyArt.hpp"
#include "content/EnemyShotTemplates.hpp"
#include "content/SpriteParts.hpp"
#include "core/GameShape.hpp"
#include "enemies/Boss4gun.hpp"
#include "enemies/Boss_1.hpp"
#include "enemies/Boss_2.hpp"
#include "enemies/Boss_3.hpp"
#include "enemies/Boss_4.hpp"
#include "engine/Animator.hpp"
#include "engine/Particles.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Renderer2D.hpp"

namespace content {

namespace {

using engine::AnimationClip;
using engine::AnimProperty;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Has to match kBossPrefix in BossArt.cpp, the prefix under which the pictures are registered.
constexpr const char* kBossSprites = "Bosses/";
const Color kBackTint = Color::Rgb(170, 170, 185);  // far-side limbs are a little darker

// A clip that ends with StopAnimation, where the boss decides what comes next.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop) {
    auto c = anim::NewClip(name, length, loop);
    // The event sits on the last moment of the clip, and looping clips get it as well. A length of
    // zero gets none. Callers add their own events afterwards even when those come earlier in
    // time, as the attack of boss 2 does with 0.15 and 0.4 after 0.7.
    if (length > 0) c->AddEvent(length, "StopAnimation");
    return c;
}

// One clip set per boss, shared by every copy: clips are plain data.
using ClipSet = std::map<std::string, std::shared_ptr<AnimationClip>>;

// Each state is named by its key, which the sets take from the clip's own name, so the two can't
// drift apart. The map hands the clips over in alphabetical order, not in the order they were
// written, so don't rely on which one comes first.
void AddStates(engine::Animator* animator, const ClipSet& clips) {
    for (const auto& [name, clip] : clips) animator->AddState(name, clip);
}

// Hangs one named part under `parent`. An empty sprite name makes a bare joint with no renderer,
// as for the rigs and muzzles; `order` and `tint` then have no effect. The name becomes a step in
// the clips' paths, so renaming a part means changing its tracks too.
GameObject* Part(GameObject* parent, const char* name, const std::string& sprite, Vec2 at, int order,
                 float rotation = 0, Color tint = Color::White()) {
    GameObject* go = AddChild(parent, name, at);
    go->transform.localRotation = rotation;
    if (!sprite.empty()) AddSpriteRenderer(go, kBossSprites + sprite, order)->color = tint;
    return go;
}

// The root every boss shares: tag, sorting group, one trigger over the body (`box` as lower-left
// corner and size, relative to the boss's position), its animator.
GameObject* BossRoot(engine::Engine& e, int id, engine::Rect box) {
    // Comes first because the parts added later ask for "Bosses/" pictures by path. Each builder
    // passes through here, and repeated calls do no harm.
    RegisterBossSprites(e);
    GameObject* root = e.CreateObject("En_" + std::to_string(id));
    root->tag = "Enemy";
    root->AddComponent<engine::SortingGroup>();
    // The collider takes a size and a centre, so the corner is moved by half the size: boss 1's
    // box from (-0.6, -0.9), 6.0 by 3.9, gets the centre (2.4, 1.05).
    auto* collider = root->AddComponent<engine::BoxCollider2D>(Vec2{box.w, box.h},
                                                               Vec2{box.x + box.w / 2, box.y + box.h / 2});
    collider->isTrigger = true;
    root->AddComponent<engine::Animator>();
    return root;
}

// Adds the boss's own component, sets its id and gives it the body and accent colours of the map
// that id belongs to. It returns the concrete type so that the builder can go on to fill the
// fields only that boss has.
template <class Boss>
Boss* AddBoss(GameObject* root, int id) {
    auto* boss = root->AddComponent<Boss>();
    boss->enemyId = id;
    const EnemyPalette& p = PaletteOf(shape::MapOfEnemy(id));
    boss->colorArr = {p.body, p.accent};
    return boss;
}

// ------------------------------------------------------------------ boss 1: the rocket carrier

constexpr int kBoss1Rockets = 5;
// The hull's rest height, used by BuildBoss1 and by the clips alike. Tracks set the local position
// itself rather than an offset, so a clip that started from another value would make the hull
// jump.
constexpr float kHullY = 0.25f;
// Degrees: the cover folds over backwards and hangs down the pod's back, so the open pod stays as low
// as the shut one.
constexpr float kPodOpen = 90;

// Opening ends with the cover at kPodOpen and closing begins there, so the two join without a
// jump; the same goes for the shut angle 0 between waiting and opening. Built once and handed out
// by reference: the clips are reached through shared pointers, so changing one later would change
// it for every boss 1.
const ClipSet& Boss1Clips() {
    static const ClipSet clips = [] {
        ClipSet s;
        auto wait = Clip("En_5_Wait", 1.2f, true);
        wait->AddTrack("Rig", AnimProperty::PositionY).Key(0, 0).Key(0.6f, 0.04f).Key(1.2f, 0);
        // A single key holds its value for the whole clip. It keeps the rig level here, and the
        // cover shut below, whatever the clip before left behind.
        wait->AddTrack("Rig", AnimProperty::Rotation).Key(0, 0);
        wait->AddTrack("Rig/Hull", AnimProperty::PositionY)
            .Key(0, kHullY)
            .Key(0.3f, kHullY + 0.03f)
            .Key(0.6f, kHullY)
            .Key(0.9f, kHullY + 0.03f)
            .Key(1.2f, kHullY);
        wait->AddTrack("Rig/Cover", AnimProperty::Rotation).Key(0, 0);
        s[wait->name] = wait;

        auto open = Clip("En_5_Attack", 0.7f, false);
        // Swings 6 degrees past the open angle, to 96, and settles back to 90, which gives the
        // heavy lid some weight. Closing does the same with -4 before 0.
        open->AddTrack("Rig/Cover", AnimProperty::Rotation)
            .Key(0, 0)
            .Key(0.55f, kPodOpen + 6)
            .Key(0.7f, kPodOpen);
        open->AddTrack("Rig/Hull", AnimProperty::PositionY)
            .Key(0, kHullY)
            .Key(0.3f, kHullY - 0.06f)
            .Key(0.7f, kHullY);
        s[open->name] = open;

        auto close = Clip("En_5_Return", 0.7f, false);
        close->AddTrack("Rig/Cover", AnimProperty::Rotation).Key(0, kPodOpen).Key(0.6f, -4).Key(0.7f, 0);
        s[close->name] = close;

        auto die = Clip("En_5_Die", 1.8f, false);
        // Positive angles turn anticlockwise, so -7 lowers the back end of this boss, which faces
        // left, while the rig sinks 0.8 and the cover falls open.
        die->AddTrack("Rig", AnimProperty::Rotation).Key(0, 0).Key(1.8f, -7);
        die->AddTrack("Rig", AnimProperty::PositionY).Key(0, 0).Key(1.8f, -0.8f);
        die->AddTrack("Rig/Cover", AnimProperty::Rotation).Key(0, 0).Key(0.4f, 40).Key(1.8f, 75);
        s[die->name] = die;
        return s;
    }();
    return clips;
}

GameObject* BuildBoss1(engine::Engine& e) {
    constexpr int id = 5;
    GameObject* root = BossRoot(e, id, {-0.6f, -0.9f, 6.0f, 3.9f});
    GameObject* rig = Part(root, "Rig", "", {0, 0}, 0);
    // The treads have the highest order, 7, and so cover the hull's lower edge. In the pod the
    // orders are base 4, rockets 5 and cover 6, which is what hides the rockets until the cover
    // swings away.
    Part(rig, "Treads", "Boss_1_Treads", {-0.6f, -0.9f}, 7);
    Part(rig, "Hull", "Boss_1_Hull", {-0.5f, kHullY}, 3);
    Part(rig, "PodBase", "Boss_1_PodBase", {2.2f, 2.6f}, 4);
    auto* boss = AddBoss<Boss_1>(root, id);
    for (int i = 0; i < kBoss1Rockets; ++i) {
        const std::string name = "Rocket_" + std::to_string(i + 1);
        // Rockets stand at x = 2.5 to 4.7, inside the pod base, which spans 2.2 to 5.2, and lean 8
        // degrees forward. They enter the list from front to back, so rockets[0] is the one
        // nearest the prow.
        boss->rockets.push_back(Part(rig, name.c_str(), "Boss_1_Rocket", {2.5f + 0.55f * i, 3.42f}, 5, 8));
    }
    // Placed by its hinge, the top back corner: the base starts at (2.2, 2.6) and measures 3.0 by
    // 1.7, which puts that corner at (5.2, 4.3). Move the base and this has to move with it.
    Part(rig, "Cover", "Boss_1_Cover", {5.2f, 4.3f}, 6);
    // The prefab is separate from the rockets standing in the pod, which are plain pictures under
    // the rig. PaletteOf(0) is the same group the picture table uses for boss 1, so both have the
    // same nose colour.
    boss->rocket = EnemyRocketPrefab("Boss_1_Rocket", 98, PaletteOf(0).accent);
    AddStates(root->GetComponent<engine::Animator>(), Boss1Clips());
    return root;
}

// ------------------------------------------------------------------ boss 2: the four-gun walker

constexpr float kTorsoY = 2.9f;
// Rest positions of the guns along the torso, shared by the builder and the recoil keys. The lower
// gun sits 0.3 further forward.
constexpr float kGunTopX = -0.4f, kGunLowX = -0.7f;

const ClipSet& Boss2Clips() {
    static const ClipSet clips = [] {
        ClipSet s;
        auto wait = Clip("En_10_Wait", 1.0f, true);
        wait->AddTrack("Rig/Torso", AnimProperty::PositionY)
            .Key(0, kTorsoY)
            .Key(0.5f, kTorsoY + 0.06f)
            .Key(1.0f, kTorsoY);
        wait->AddTrack("Rig/Torso", AnimProperty::Rotation).Key(0, 0);
        wait->AddTrack("Rig/Torso/GunTop", AnimProperty::PositionX).Key(0, kGunTopX);
        wait->AddTrack("Rig/Torso/GunLow", AnimProperty::PositionX).Key(0, kGunLowX);
        s[wait->name] = wait;

        // Looping: the attack plays it five times over.
        auto attack = Clip("En_10_Attack", 0.7f, true);
        // The boss faces left, so adding 0.28 to x drives the gun backwards. The top gun holds
        // still until Soot_1 at 0.15 and is fully back at 0.2; the low gun does the same 0.25
        // later, around Soot_2 at 0.4. Move an event and its recoil keys together.
        attack->AddTrack("Rig/Torso/GunTop", AnimProperty::PositionX)
            .Key(0, kGunTopX)
            .Key(0.15f, kGunTopX)
            .Key(0.2f, kGunTopX + 0.28f)
            .Key(0.4f, kGunTopX);
        attack->AddTrack("Rig/Torso/GunLow", AnimProperty::PositionX)
            .Key(0, kGunLowX)
            .Key(0.4f, kGunLowX)
            .Key(0.45f, kGunLowX + 0.28f)
            .Key(0.65f, kGunLowX);
        attack->AddTrack("Rig/Torso", AnimProperty::Rotation)
            .Key(0, 0)
            .Key(0.2f, -2)
            .Key(0.45f, -2)
            .Key(0.7f, 0);
        attack->AddEvent(0.15f, "Soot_1");
        attack->AddEvent(0.4f, "Soot_2");
        s[attack->name] = attack;

        auto die = Clip("En_10_Die", 1.8f, false);
        die->AddTrack("Rig/Torso", AnimProperty::PositionY).Key(0, kTorsoY).Key(1.8f, kTorsoY - 0.9f);
        die->AddTrack("Rig/Torso", AnimProperty::Rotation).Key(0, 0).Key(1.8f, 12);
        // The guns hang on the torso, so their angles add to its own: by the end the top gun
        // droops 12 + 28 = 40 degrees and the low one 46.
        die->AddTrack("Rig/Torso/GunTop", AnimProperty::Rotation).Key(0, 0).Key(1.2f, 28);
        die->AddTrack("Rig/Torso/GunLow", AnimProperty::Rotation).Key(0, 0).Key(1.2f, 34);
        s[die->name] = die;
        return s;
    }();
    return clips;
}

GameObject* BuildBoss2(engine::Engine& e) {
    constexpr int id = 10;
    GameObject* root = BossRoot(e, id, {-2.1f, -0.9f, 4.5f, 5.3f});
    GameObject* rig = Part(root, "Rig", "", {0, 0}, 0);
    // The leg's pivot is its top edge and it is 2.7 tall, so 1.8 puts the sole at -0.9, the bottom
    // of the collider box. The far leg has order 1, behind the torso's 3, and the near one 4.
    Part(rig, "LegBack", "Boss_2_Leg", {1.0f, 1.8f}, 1, 0, kBackTint);
    GameObject* torso = Part(rig, "Torso", "Boss_2_Torso", {0.4f, kTorsoY}, 3);
    Part(rig, "LegFront", "Boss_2_Leg", {-0.4f, 1.8f}, 4);
    GameObject* top = Part(torso, "GunTop", "Boss_2_Gun", {kGunTopX, 1.0f}, 5);
    GameObject* low = Part(torso, "GunLow", "Boss_2_Gun", {kGunLowX, -0.7f}, 6);
    auto* boss = AddBoss<Boss_2>(root, id);
    // Muzzles are children of their gun, so they follow its recoil and the torso's tilt. They sit
    // at the barrels' front ends, 2.3 ahead of the pivot, at the heights at which Boss2Gun draws
    // the two barrels.
    boss->shotPoint_1 = Part(top, "Muzzle_1", "", {-2.3f, 0.23f}, 0);
    boss->shotPoint_2 = Part(top, "Muzzle_2", "", {-2.3f, -0.21f}, 0);
    boss->shotPoint_3 = Part(low, "Muzzle_3", "", {-2.3f, 0.23f}, 0);
    boss->shotPoint_4 = Part(low, "Muzzle_4", "", {-2.3f, -0.21f}, 0);
    boss->shot =
        EnemyShotPrefab("Boss_2_Shot", {true, Color::Rgb(255, 250, 200), Color::Rgb(255, 140, 20), 0.5f});
    AddStates(root->GetComponent<engine::Animator>(), Boss2Clips());
    return root;
}

// ------------------------------------------------------------------ boss 3: the frost giant

constexpr float kChestY = 2.75f;
constexpr float kGiantScale = 0.84f;
// Scaling works about the rig's origin, so soles drawn at -0.9 would rise to -0.9 * 0.84 = -0.756.
// Lowering the rig by 0.144 brings them back to -0.9.
constexpr float kGiantRigY = -0.9f * (1 - kGiantScale);  // keeps the scaled feet on the ground
constexpr float kArmBackRest = 8;                        // degrees

// The attack clips start and end in the waiting pose, so waiting can follow either one without a
// jump. They leave the back arm alone; only the waiting clip moves it, around kArmBackRest.
const ClipSet& Boss3Clips() {
    static const ClipSet clips = [] {
        ClipSet s;
        auto wait = Clip("En_15_Wait", 1.4f, true);
        wait->AddTrack("Rig", AnimProperty::Rotation).Key(0, 0);
        wait->AddTrack("Rig/Torso", AnimProperty::PositionY)
            .Key(0, kChestY)
            .Key(0.7f, kChestY + 0.08f)
            .Key(1.4f, kChestY);
        wait->AddTrack("Rig/Torso", AnimProperty::Rotation).Key(0, 0);
        wait->AddTrack("Rig/Torso/Head", AnimProperty::Rotation).Key(0, 0).Key(0.7f, 3).Key(1.4f, 0);
        wait->AddTrack("Rig/Torso/ArmFront", AnimProperty::Rotation).Key(0, 0).Key(0.7f, -5).Key(1.4f, 0);
        wait->AddTrack("Rig/Torso/ArmBack", AnimProperty::Rotation)
            .Key(0, kArmBackRest)
            .Key(0.7f, kArmBackRest + 5)
            .Key(1.4f, kArmBackRest);
        wait->AddTrack("Rig/LegFront", AnimProperty::Rotation).Key(0, 0);
        s[wait->name] = wait;

        // The hand: raised in front, above the shoulder but clear of the boss bar, then slammed down.
        auto hand = Clip("En_15_Attack_1", 1.3f, false);
        // Negative angles swing a hanging arm forward, and -100 is a little above level. The torso
        // leans back 4 degrees for the windup and 7 forward for the blow, which adds to the arm's
        // -62. AttackHand goes off at 0.72, when arm, torso and head all reach their strike keys.
        hand->AddTrack("Rig/Torso/ArmFront", AnimProperty::Rotation)
            .Key(0, 0)
            .Key(0.55f, -100)
            .Key(0.72f, -62)
            .Key(0.95f, -58)
            .Key(1.3f, 0);
        hand->AddTrack("Rig/Torso", AnimProperty::Rotation)
            .Key(0, 0)
            .Key(0.55f, -4)
            .Key(0.72f, 7)
            .Key(1.3f, 0);
        hand->AddTrack("Rig/Torso/Head", AnimProperty::Rotation)
            .Key(0, 0)
            .Key(0.55f, -4)
            .Key(0.72f, 6)
            .Key(1.3f, 0);
        hand->AddEvent(0.72f, "AttackHand");
        s[hand->name] = hand;

        // The leg: drawn back, then a kick forward.
        auto leg = Clip("En_15_Attack_2", 1.0f, false);
        // The leg covers 83 degrees, from 25 behind to 58 in front, between 0.35 and 0.52, and
        // AttackLeg falls on the foremost key. The rig tips forward at the same moment.
        leg->AddTrack("Rig/LegFront", AnimProperty::Rotation)
            .Key(0, 0)
            .Key(0.35f, 25)
            .Key(0.52f, -58)
            .Key(0.65f, -52)
            .Key(1.0f, 0);
        leg->AddTrack("Rig", AnimProperty::Rotation).Key(0, 0).Key(0.35f, -3).Key(0.52f, 4).Key(1.0f, 0);
        leg->AddEvent(0.52f, "AttackLeg");
        s[leg->name] = leg;

        auto die = Clip("En_15_Die", 2.0f, false);
        die->AddTrack("Rig", AnimProperty::Rotation).Key(0, 0).Key(2.0f, 11);
        // Starts from kGiantRigY and not from 0, where the other rigs rest; a 0 here would lift
        // the feet 0.144 off the ground in the first frame.
        die->AddTrack("Rig", AnimProperty::PositionY).Key(0, kGiantRigY).Key(2.0f, kGiantRigY - 0.7f);
        die->AddTrack("Rig/Torso/Head", AnimProperty::Rotation).Key(0, 0).Key(1.2f, 28);
        die->AddTrack("Rig/Torso/ArmFront", AnimProperty::Rotation).Key(0, 0).Key(1.2f, 32);
        s[die->name] = die;
        return s;
    }();
    return clips;
}

GameObject* BuildBoss3(engine::Engine& e) {
    constexpr int id = 15;
    GameObject* root = BossRoot(e, id, {-3.0f, -0.9f, 5.2f, 5.1f});
    // A little smaller than drawn, feet kept on the ground, so its head stays clear of the bar.
    GameObject* rig = Part(root, "Rig", "", {0, kGiantRigY}, 0);
    // With the scale the top of the head comes to 0.84 * 5.6 - 0.144, about 4.56, instead of 5.6.
    // Positions of the parts below are still given in unscaled units.
    rig->transform.localScale = {kGiantScale, kGiantScale, 1};
    Part(rig, "LegBack", "Boss_3_Leg", {0.9f, 1.26f}, 1, 0, kBackTint);
    GameObject* torso = Part(rig, "Torso", "Boss_3_Torso", {0, kChestY}, 3);
    // Drawn behind the torso although it is the torso's child, because the order, 2 against 3,
    // decides and not the place in the tree.
    Part(torso, "ArmBack", "Boss_3_Arm", {1.7f, 0.95f}, 2, kArmBackRest, kBackTint);
    Part(torso, "Head", "Boss_3_Head", {-0.7f, 1.25f}, 4);
    Part(rig, "LegFront", "Boss_3_Leg", {-1.0f, 1.26f}, 5);
    Part(torso, "ArmFront", "Boss_3_Arm", {-1.6f, 0.9f}, 6);
    AddBoss<Boss_3>(root, id);
    AddStates(root->GetComponent<engine::Animator>(), Boss3Clips());
    return root;
}

// ------------------------------------------------------------------ boss 4: the hover fortress

constexpr float kBodyY = 1.2f;

const ClipSet& Boss4Clips() {
    static const ClipSet clips = [] {
        ClipSet s;
        // The root's own: the hover. Boss 4 decides nothing at clip ends, so it needs no events.
        auto hover = anim::NewClip("En_20_Wait", 1.8f, true);
        // Moves the rig, while the clips of the body animator move the body inside it. The two
        // heights add up, so the hover can go on under the body's own movement.
        hover->AddTrack("Rig", AnimProperty::PositionY).Key(0, 0).Key(0.9f, 0.15f).Key(1.8f, 0);
        s[hover->name] = hover;
        return s;
    }();
    return clips;
}

// These clips belong to the animator on the body, so the paths start there: "Core" is its child
// and the empty path is the body itself.
const ClipSet& Boss4BodyClips() {
    static const ClipSet clips = [] {
        ClipSet s;
        auto idle = anim::NewClip("En_20_Body", 1.0f, true);
        idle->AddTrack("Core", AnimProperty::ScaleX).Key(0, 1).Key(0.5f, 1.3f).Key(1.0f, 1);
        idle->AddTrack("Core", AnimProperty::ScaleY).Key(0, 1).Key(0.5f, 1.3f).Key(1.0f, 1);
        s[idle->name] = idle;

        auto die = anim::NewClip("En_20_Die", 2.4f, false);
        die->AddTrack("", AnimProperty::PositionY).Key(0, kBodyY).Key(2.4f, kBodyY - 1.1f);
        // First tips the nose up by 5 degrees, then drops it to 13 below level while the body
        // sinks 1.1. The core starts at 1.3, the peak of its idle pulse, and shrinks to 0.2 well
        // before the fall ends.
        die->AddTrack("", AnimProperty::Rotation).Key(0, 0).Key(0.6f, -5).Key(2.4f, 13);
        die->AddTrack("Core", AnimProperty::ScaleX).Key(0, 1.3f).Key(1.5f, 0.2f);
        die->AddTrack("Core", AnimProperty::ScaleY).Key(0, 1.3f).Key(1.5f, 0.2f);
        s[die->name] = die;
        return s;
    }();
    return clips;
}

// One clip serves every gun; callers get a shared pointer to it. It moves only "Barrel", so the
// gun object itself keeps its place, and the shot goes off at 0.04, just before the recoil is at
// its furthest at 0.05.
std::shared_ptr<AnimationClip> Boss4GunClip() {
    static const auto clip = [] {
        auto c = anim::NewClip("En_20_Attack", 0.26f, false);
        c->AddTrack("Barrel", AnimProperty::PositionX).Key(0, 0).Key(0.05f, 0.3f).Key(0.26f, 0);
        c->AddEvent(0.04f, "Shot");
        c->AddEvent(0.26f, "StopAnimation");
        return c;
    }();
    return clip;
}

// The hover jets: a wide green wash blowing down from under the hull.
engine::ParticleSystem* AddJets(GameObject* body) {
    GameObject* go = body->engine().CreateObject("Jets", body);
    // The jets' mouths are painted 1.35 below the middle of the hull picture, so the emitter sits
    // just beneath them.
    go->transform.localPosition = {0, -1.45f, 0};
    go->transform.localRotation = 180;  // blow downwards
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->emissionRate = 120;
    ps->startLifetime = {0.25f, 0.45f};
    ps->startSpeed = {2.5f, 4.5f};
    ps->startSize = {0.28f, 0.45f};
    // Puffs grow to 2.2 times their size while the end colour's alpha of 0 fades them out, so they
    // spread and vanish rather than pop.
    ps->endSizeFactor = 2.2f;
    ps->startColor = Color::Rgb(215, 255, 170);
    ps->endColor = Color::Rgb(90, 220, 70, 0);
    ps->coneAngle = 14;
    ps->shapeRadius = 2.6f;
    // Puffs already blown stay where they are as the fortress moves on, which leaves the wash
    // trailing. Order 0 keeps them behind the core, the hull and the gun.
    ps->worldSpace = true;
    ps->sortingOrder = 0;
    return ps;
}

GameObject* BuildBoss4(engine::Engine& e) {
    constexpr int id = 20;
    GameObject* root = BossRoot(e, id, {-3.4f, -0.6f, 7.1f, 4.0f});
    GameObject* rig = Part(root, "Rig", "", {0, 0}, 0);
    GameObject* body = Part(rig, "Body", "Boss_4_Hull", {0.2f, kBodyY}, 3);
    // Sorted behind the hull on purpose: 0.6 ahead of the hull's middle and 0.9 above it is the
    // centre of the painted glass dome, and the glow shines through it.
    Part(body, "Core", "Boss_4_Core", {-0.6f, 0.9f}, 2);
    auto* boss = AddBoss<Boss_4>(root, id);
    GameObject* rocketsOnDeck[3];
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Rocket_" + std::to_string(i + 1);
        rocketsOnDeck[i] = Part(body, name.c_str(), "Boss_4_Rocket", {0.7f + 0.62f * i, 1.75f}, 1, 25);
        // The same three objects go into the list and into r_1 to r_3, front to back, so a change
        // made through one is seen through the other.
        boss->rockets.push_back(rocketsOnDeck[i]);
    }
    boss->r_1 = rocketsOnDeck[0];
    boss->r_2 = rocketsOnDeck[1];
    boss->r_3 = rocketsOnDeck[2];
    boss->rocket = EnemyRocketPrefab("Boss_4_Rocket", 118, PaletteOf(3).accent);
    boss->ps = AddJets(body);

    // The gun is a bare joint holding the animator and Boss4gun, with the picture on its child
    // "Barrel". The clip finds that child by name, and the muzzle hangs on the barrel so that it
    // recoils with it.
    GameObject* gun = Part(body, "Gun", "", {-1.5f, 0.05f}, 0);
    GameObject* barrel = Part(gun, "Barrel", "Boss_4_Gun", {0, 0}, 5);
    auto* gunAnimator = gun->AddComponent<engine::Animator>();
    gunAnimator->AddState(Boss4GunClip()->name, Boss4GunClip());
    auto* gunner = gun->AddComponent<Boss4gun>();
    gunner->animator = gunAnimator;
    gunner->shotPoint = Part(barrel, "Muzzle", "", {-2.15f, 0}, 0);
    gunner->shot =
        EnemyShotPrefab("Boss_4_Shot", {true, Color::Rgb(230, 255, 210), Color::Rgb(90, 255, 60), 0.6f});
    boss->boss4Gun = gunner;

    // Separate from the root's animator, so the body can change clips while the hover carries on.
    // States are added before the Play calls below, which name them.
    auto* bodyAnimator = body->AddComponent<engine::Animator>();
    AddStates(bodyAnimator, Boss4BodyClips());
    boss->bodyAnimator = bodyAnimator;

    auto* animator = root->GetComponent<engine::Animator>();
    AddStates(animator, Boss4Clips());
    // The states these two animators start in, as an animation controller's default state would.
    animator->Play("En_20_Wait");
    bodyAnimator->Play("En_20_Body");
    return root;
}

}  // namespace

// Returns the name and the function that builds the boss; nothing is built here. The ids 5, 10, 15
// and 20 are repeated as constants inside the builders and must agree with them. Any other id, say
// 7, gives the name "En_7" with an empty builder, so callers have to check before they build.
engine::Prefab BossPrefab(int enemyId) {
    const std::string name = "En_" + std::to_string(enemyId);
    switch (enemyId) {
        case 5:
            return {name, BuildBoss1};
        case 10:
            return {name, BuildBoss2};
        case 15:
            return {name, BuildBoss3};
        case 20:
            return {name, BuildBoss4};
        default:
            return {name, nullptr};
    }
}

}  // namespace content
