#include "content/PlayerTemplate.hpp"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "content/ClipKit.hpp"
#include "content/DinoRig.hpp"
#include "content/HudArt.hpp"
#include "content/ParticleKit.hpp"
#include "content/PlayerArt.hpp"
#include "content/ProjectileTemplates.hpp"
#include "content/ScreenLayout.hpp"
#include "content/SpellTemplates.hpp"
#include "engine/Animator.hpp"
#include "engine/Graphics.hpp"
#include "engine/Particles.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Renderer2D.hpp"
#include "engine/UI.hpp"
#include "player/ActionBtnBase.hpp"
#include "player/Garpun.hpp"
#include "player/HitFlash.hpp"
#include "player/HpBar.hpp"
#include "player/Player.hpp"
#include "player/SpellElectro.hpp"
#include "player/SpellFire.hpp"
#include "player/Stats.hpp"
#include "player/WeaponController.hpp"
#include "player/WeaponFollow.hpp"

namespace content {

namespace {

using engine::AnimProperty;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The dinosaur draws between depth lines 1 and 2 (it walks at y -1), above line-1 enemies.
constexpr const char* kPlayerLayer = "Layer_1";
constexpr int kPlayerOrder = 500;

// ------------------------------------------------------------------ rest pose (world units, degrees)

const DinoPose kRestPose[] = {
    {"Rig", AnimProperty::ScaleX, 1},
    {"Rig", AnimProperty::PositionY, 0},
    {"Rig/Body", AnimProperty::PositionY, kDinoBodyY},
    {"Rig/Body", AnimProperty::Rotation, 0},
    {"Rig/Body", AnimProperty::ScaleX, 1},
    {"Rig/Body", AnimProperty::ScaleY, 1},
    {"Rig/Head", AnimProperty::PositionX, kDinoHeadX},
    {"Rig/Head", AnimProperty::PositionY, kDinoHeadY},
    {"Rig/Head", AnimProperty::Rotation, 0},
    {"Rig/Head/Jaw", AnimProperty::Rotation, 0},
    {"Rig/Head/Helmet", AnimProperty::Rotation, 0},
    {"Rig/Arm", AnimProperty::PositionX, kDinoArmX},
    {"Rig/Arm", AnimProperty::Rotation, kDinoArmRotation},
    {"Rig/Arm", AnimProperty::ScaleX, 1},
    {"Rig/LegFront", AnimProperty::Rotation, 0},
    {"Rig/LegBack", AnimProperty::Rotation, 0},
    {"Rig/Tail", AnimProperty::Rotation, 0},
};

// Builds a looping clip whose keys are offsets from the rest pose; every posed property the clip
// does not move is held at rest, so no clip inherits another's leftovers.
class ClipBuilder {
public:
    // Looping: events at the end fire every cycle; the attack decision needs that.
    ClipBuilder(const std::string& name, float length) : clip_(anim::NewClip(name, length, true)) {}

    ClipBuilder& Move(const char* path, AnimProperty property,
                      std::initializer_list<std::pair<float, float>> keys) {
        const float rest = Rest(path, property);
        engine::AnimationTrack& track = clip_->AddTrack(path, property);
        for (auto [t, offset] : keys) track.Key(t, rest + offset);
        return *this;
    }
    ClipBuilder& Event(float time, const char* op) {
        clip_->AddEvent(time, op);
        return *this;
    }
    std::shared_ptr<engine::AnimationClip> Build() {
        for (const DinoPose& p : kRestPose)
            if (!Moves(p.path, p.property)) clip_->AddTrack(p.path, p.property).Key(0, p.rest);
        return clip_;
    }

private:
    static float Rest(const std::string& path, AnimProperty property) {
        for (const DinoPose& p : kRestPose)
            if (path == p.path && property == p.property) return p.rest;
        return 0;
    }
    bool Moves(const std::string& path, AnimProperty property) const {
        for (const auto& t : clip_->tracks)
            if (t.path == path && t.property == property) return true;
        return false;
    }
    std::shared_ptr<engine::AnimationClip> clip_;
};

// Clip lengths and event moments: the attack decision, the bite and the punch run on these.
constexpr float kRunCycle = 0.5f;   // seconds per stride
constexpr float kWaitCycle = 0.5f;  // short, so a bite is never long overdue
constexpr float kBackCycle = 0.6f;
constexpr float kAttackCycle = 0.7f;
constexpr float kBiteMoment = 0.35f;  // jaw snaps shut
constexpr float kPunchCycle = 0.6f;
constexpr float kPunchMoment = 0.3f;  // arm fully out
constexpr float kBreatheCycle = 1.6f;

// Two steps per cycle. Each footfall squashes the body a little (it lands), mid-stride stretches it
// (it pushes off); the head follows the body a beat late and the tail sways against the stride,
// so the walk reads as weight rather than sliding.
ClipBuilder& Stride(ClipBuilder& b, float cycle, float swing, float bob) {
    const float h = cycle / 2, q = cycle / 4, lag = cycle / 10;
    return b.Move("Rig/LegFront", AnimProperty::Rotation, {{0, swing}, {h, -swing}, {cycle, swing}})
        .Move("Rig/LegBack", AnimProperty::Rotation, {{0, -swing}, {h, swing}, {cycle, -swing}})
        .Move("Rig/Body", AnimProperty::PositionY,
              {{0, -bob * 0.4f}, {q, bob}, {h, -bob * 0.4f}, {h + q, bob}, {cycle, -bob * 0.4f}})
        .Move("Rig/Body", AnimProperty::ScaleY,
              {{0, -0.04f}, {q, 0.025f}, {h, -0.04f}, {h + q, 0.025f}, {cycle, -0.04f}})
        .Move("Rig/Body", AnimProperty::ScaleX,
              {{0, 0.03f}, {q, -0.015f}, {h, 0.03f}, {h + q, -0.015f}, {cycle, 0.03f}})
        .Move("Rig/Head", AnimProperty::PositionY,
              {{0, 0}, {q + lag, bob * 1.2f}, {h, 0}, {h + q + lag, bob * 1.2f}, {cycle, 0}})
        .Move("Rig/Head", AnimProperty::Rotation,
              {{0, 1.5f}, {q + lag, -2}, {h, 1.5f}, {h + q + lag, -2}, {cycle, 1.5f}})
        .Move("Rig/Tail", AnimProperty::Rotation, {{0, 6}, {h, -6}, {cycle, 6}})
        .Move("Rig/Arm", AnimProperty::Rotation, {{0, -8}, {h, 8}, {cycle, -8}});
}

std::shared_ptr<engine::AnimationClip> RunClip() {
    ClipBuilder b("PlayerRun", kRunCycle);
    return Stride(b, kRunCycle, 25, 0.07f).Event(kRunCycle, "StopAnimation").Build();
}

// Standing ready: a short breath, the tail flicking.
std::shared_ptr<engine::AnimationClip> WaitClip() {
    const float h = kWaitCycle / 2;
    return ClipBuilder("PlayerWait", kWaitCycle)
        .Move("Rig/Body", AnimProperty::ScaleY, {{0, 0}, {h, 0.035f}, {kWaitCycle, 0}})
        .Move("Rig/Body", AnimProperty::ScaleX, {{0, 0}, {h, -0.012f}, {kWaitCycle, 0}})
        .Move("Rig/Head", AnimProperty::PositionY, {{0, 0}, {h, 0.035f}, {kWaitCycle, 0}})
        .Move("Rig/Head/Jaw", AnimProperty::Rotation, {{0, 0}, {h, -4}, {kWaitCycle, 0}})
        .Move("Rig/Tail", AnimProperty::Rotation, {{0, 0}, {h, 4}, {kWaitCycle, 0}})
        .Event(kWaitCycle, "StopAnimation")
        .Build();
}

// Turned around (the rig mirrored), trudging off to the left with the head and the tail hanging.
std::shared_ptr<engine::AnimationClip> BackClip() {
    ClipBuilder b("PlayerBack", kBackCycle);
    Stride(b, kBackCycle, 18, 0.04f)
        .Move("Rig", AnimProperty::ScaleX, {{0, -2}})
        .Move("Rig/Head", AnimProperty::Rotation, {{0, -10}, {kBackCycle / 2, -13}, {kBackCycle, -10}})
        .Move("Rig/Tail", AnimProperty::Rotation, {{0, -8}, {kBackCycle / 2, -12}, {kBackCycle, -8}});
    return b.Event(kBackCycle, "StopAnimation").Build();
}

// Wind up (head back, jaw wide, the body rearing), lunge, snap shut (the bite), a jolt through the
// head and the helmet, recover.
std::shared_ptr<engine::AnimationClip> PlayerAttackClip() {
    constexpr float kWindUp = 0.2f, kJolt = 0.41f, kRecover = 0.52f;
    return ClipBuilder("PlayerAttack", kAttackCycle)
        .Move("Rig/Head", AnimProperty::PositionX,
              {{0, 0},
               {kWindUp, -0.14f},
               {kBiteMoment, 0.42f},
               {kJolt, 0.34f},
               {kRecover, 0.2f},
               {kAttackCycle, 0}})
        .Move("Rig/Head", AnimProperty::PositionY,
              {{0, 0}, {kWindUp, 0.08f}, {kBiteMoment, -0.05f}, {kAttackCycle, 0}})
        .Move("Rig/Head", AnimProperty::Rotation,
              {{0, 0}, {kWindUp, 12}, {kBiteMoment, -8}, {kJolt, -3}, {kRecover, -5}, {kAttackCycle, 0}})
        .Move("Rig/Head/Jaw", AnimProperty::Rotation,
              {{0, 0},
               {kWindUp, -40},
               {kBiteMoment - 0.03f, -30},
               {kBiteMoment, 0},
               {kJolt, 3},
               {kAttackCycle, 0}})
        .Move("Rig/Head/Helmet", AnimProperty::Rotation,
              {{0, 0}, {kBiteMoment, 0}, {kJolt, 6}, {kRecover, -3}, {kAttackCycle, 0}})
        .Move("Rig/Body", AnimProperty::Rotation,
              {{0, 0}, {kWindUp, 3}, {kBiteMoment, -5}, {kAttackCycle, 0}})
        .Move("Rig/Body", AnimProperty::ScaleX,
              {{0, 0}, {kWindUp, -0.03f}, {kBiteMoment, 0.05f}, {kRecover, 0}, {kAttackCycle, 0}})
        .Move("Rig/Body", AnimProperty::ScaleY,
              {{0, 0}, {kWindUp, 0.03f}, {kBiteMoment, -0.04f}, {kRecover, 0}, {kAttackCycle, 0}})
        .Move("Rig/Tail", AnimProperty::Rotation,
              {{0, 0}, {kWindUp, -6}, {kBiteMoment, 8}, {kAttackCycle, 0}})
        .Event(kBiteMoment, "TeethAttack")
        .Event(kAttackCycle, "StopAnimation")
        .Build();
}

// Draw the fist back with the body coiling, drive it forward (the blow) with a hop of the whole
// rig, bring it home.
std::shared_ptr<engine::AnimationClip> PunchClip() {
    constexpr float kCoil = 0.15f, kFollow = 0.42f;
    return ClipBuilder("PlayerPunch", kPunchCycle)
        .Move("Rig/Arm", AnimProperty::PositionX,
              {{0, 0}, {kCoil, -0.12f}, {kPunchMoment, 0.34f}, {kFollow, 0.2f}, {kPunchCycle, 0}})
        .Move("Rig/Arm", AnimProperty::Rotation, {{0, 0}, {kCoil, 25}, {kPunchMoment, 38}, {kPunchCycle, 0}})
        .Move("Rig/Arm", AnimProperty::ScaleX,
              {{0, 0}, {kCoil, -0.1f}, {kPunchMoment, 0.9f}, {kPunchCycle, 0}})
        .Move("Rig/Body", AnimProperty::Rotation, {{0, 0}, {kCoil, 4}, {kPunchMoment, -7}, {kPunchCycle, 0}})
        .Move("Rig/Body", AnimProperty::ScaleY,
              {{0, 0}, {kCoil, -0.05f}, {kPunchMoment, 0.03f}, {kPunchCycle, 0}})
        .Move("Rig/Head", AnimProperty::PositionX,
              {{0, 0}, {kCoil, -0.06f}, {kPunchMoment, 0.15f}, {kPunchCycle, 0}})
        .Move("Rig/Head", AnimProperty::Rotation, {{0, 0}, {kCoil, 4}, {kPunchMoment, -4}, {kPunchCycle, 0}})
        .Move("Rig", AnimProperty::PositionY,
              {{0, 0}, {kCoil, -0.03f}, {kPunchMoment, 0.06f}, {kFollow, 0}, {kPunchCycle, 0}})
        .Event(kPunchMoment, "PunchAttack")
        .Event(kPunchCycle, "StopAnimation")
        .Build();
}

// Catching its breath: slow, deep, the head low and the jaw a little open.
std::shared_ptr<engine::AnimationClip> BreatheClip() {
    const float h = kBreatheCycle / 2;
    return ClipBuilder("PlayerBreathe", kBreatheCycle)
        .Move("Rig/Body", AnimProperty::ScaleY, {{0, 0}, {h, 0.05f}, {kBreatheCycle, 0}})
        .Move("Rig/Body", AnimProperty::ScaleX, {{0, 0}, {h, -0.015f}, {kBreatheCycle, 0}})
        .Move("Rig/Head", AnimProperty::PositionY, {{0, -0.03f}, {h, 0.04f}, {kBreatheCycle, -0.03f}})
        .Move("Rig/Head", AnimProperty::Rotation, {{0, -5}, {h, -8}, {kBreatheCycle, -5}})
        .Move("Rig/Head/Jaw", AnimProperty::Rotation, {{0, -2}, {h, -8}, {kBreatheCycle, -2}})
        .Move("Rig/Tail", AnimProperty::Rotation, {{0, -3}, {h, 5}, {kBreatheCycle, -3}})
        .Event(kBreatheCycle, "StopAnimation")
        .Build();
}

// ------------------------------------------------------------------ the gun

// The gun's rest pose (local units, degrees) and its muzzle: the gun sprites are 1.2 units long
// with the pivot 0.36 from the back, so the barrel ends 0.84 ahead of the pivot.
constexpr Vec3 kMuzzle{0.84f, 0, 0};
constexpr Vec3 kElectroMount{0, 0, 0};   // the field is centred ahead of the gun by its own layout
constexpr float kGunShotLength = 0.2f;   // seconds of recoil
constexpr float kGunBombLength = 0.2f;   // one bomb every 0.2 s
constexpr float kGunLaserLength = 1.2f;  // raise, call the beam, hold, lower
constexpr float kGunLaserCall = 0.4f;    // the beam is called with the gun fully raised

// Gun clips move the gun itself; every clip sets both moved properties so none inherits leftovers.
std::shared_ptr<engine::AnimationClip> GunClip(const char* name, float length,
                                               std::initializer_list<std::pair<float, float>> xOffsets,
                                               std::initializer_list<std::pair<float, float>> angles) {
    auto clip = anim::NewClip(name, length, false);
    engine::AnimationTrack& x = clip->AddTrack("", AnimProperty::PositionX);
    for (auto [t, dx] : xOffsets) x.Key(t, kDinoGunX + dx);
    anim::Track(*clip, "", AnimProperty::Rotation, angles);
    return clip;
}

void AddGunAnimator(GameObject& gun) {
    auto* anim = gun.AddComponent<engine::Animator>();
    anim->AddState("GunIdle", GunClip("GunIdle", 0.1f, {{0, 0}}, {{0, 0}}));
    // Kicks back and up at once, overshoots a little forward, settles.
    anim->AddState("GunShot", GunClip("GunShot", kGunShotLength,
                                      {{0, 0}, {0.03f, -0.13f}, {0.12f, 0.02f}, {kGunShotLength, 0}},
                                      {{0, 0}, {0.03f, 5}, {0.12f, -1}, {kGunShotLength, 0}}));
    // Tossed upward: the bombs leave on a high arc.
    anim->AddState("GunBombardir",
                   GunClip("GunBombardir", kGunBombLength, {{0, 0}, {0.05f, -0.08f}, {kGunBombLength, 0}},
                           {{0, 0}, {0.05f, 26}, {0.12f, 20}, {kGunBombLength, 8}}));
    // Raised to the sky, a kick as it calls the beam, held trembling, then back to firing
    // position, which ends the spell.
    auto laser = GunClip("GunLaser", kGunLaserLength,
                         {{0, 0},
                          {0.3f, -0.05f},
                          {kGunLaserCall, -0.05f},
                          {kGunLaserCall + 0.03f, -0.14f},
                          {0.55f, -0.06f},
                          {0.9f, -0.05f},
                          {kGunLaserLength, 0}},
                         {{0, 0},
                          {0.3f, 38},
                          {kGunLaserCall, 38},
                          {kGunLaserCall + 0.03f, 45},
                          {0.55f, 37},
                          {0.65f, 39},
                          {0.75f, 37},
                          {0.9f, 38},
                          {kGunLaserLength, 0}});
    laser->AddEvent(kGunLaserCall, "LaserAttack");
    laser->AddEvent(kGunLaserLength, "To_Normal_Attack");
    anim->AddState("GunLaser", laser);
}

engine::ParticleSystem* AddShotFX(GameObject* muzzle) {
    GameObject* go = muzzle->engine().CreateObject("ShotFX", muzzle);
    go->transform.localRotation = -90;  // the cone points along the barrel
    auto* fx = OneShotBurst(go, 8, 0.05f);
    fx->playOnAwake = false;
    fx->startLifetime = {0.06f, 0.14f};
    fx->startSpeed = {1.5f, 3.5f};
    fx->startSize = {0.08f, 0.18f};
    fx->endSizeFactor = 0.2f;
    fx->startColor = Color::Rgb(255, 244, 180);
    fx->endColor = Color::Rgb(255, 120, 30, 0);
    fx->coneAngle = 35;
    fx->particleShape = engine::ParticleSystem::Shape::Circle;
    fx->sortingLayerName = kPlayerLayer;
    fx->sortingOrder = 30;
    return fx;
}

// A spell object fixed to the gun, placed at `local` in the gun's frame.
GameObject* Mount(GameObject& gun, const engine::Prefab& prefab, Vec3 local) {
    if (!prefab) return nullptr;
    GameObject* go = gun.engine().Instantiate(prefab, &gun);
    if (go) go->transform.localPosition = local;
    return go;
}

// The muzzle with its flash, the clips, the spells fixed to the gun and the templates it creates
// objects from.
void BuildGunParts(GameObject& gun, WeaponController& weapon) {
    engine::Engine& e = gun.engine();
    GameObject* muzzle = e.CreateObject("ShotPoint", &gun);
    muzzle->transform.localPosition = kMuzzle;
    weapon.shotPoint = muzzle;
    weapon.shotFX = AddShotFX(muzzle);
    AddGunAnimator(gun);

    if (GameObject* go = Mount(gun, GarpunPrefab(), kMuzzle))
        weapon.garpun = go->GetComponentInChildren<Garpun>(true);
    if (GameObject* go = Mount(gun, SpellElectroPrefab(), kElectroMount))
        weapon.spellElectro = go->GetComponentInChildren<SpellElectro>(true);
    if (GameObject* go = Mount(gun, SpellFirePrefab(), kMuzzle))
        weapon.spellfire = go->GetComponentInChildren<SpellFire>(true);

    weapon.spikePrefab = SpellSpikePrefab();
    weapon.dronPrefab = DronPrefab();
    weapon.laserPrefab = SpellLaserPrefab();
    weapon.megaBombPrefab = SpellMegaBombPrefab();
}

// ------------------------------------------------------------------ parts

engine::ParticleSystem* AddTeethFX(GameObject* head) {
    GameObject* go = head->engine().CreateObject("TeethFX", head);
    go->transform.localPosition = {1.05f, 0.05f, 0};
    go->transform.localRotation = -90;  // the cone points forward, out of the mouth
    auto* fx = OneShotBurst(go, 14, 0.1f);
    fx->playOnAwake = false;
    fx->startLifetime = {0.2f, 0.35f};
    fx->startSpeed = {2.f, 4.f};
    fx->startSize = {0.06f, 0.14f};
    fx->endSizeFactor = 0.3f;
    fx->startColor = Color::Rgb(255, 250, 210);
    fx->endColor = Color::Rgb(255, 150, 40, 0);
    fx->coneAngle = 60;
    fx->particleShape = engine::ParticleSystem::Shape::Square;
    fx->sortingLayerName = kPlayerLayer;
    fx->sortingOrder = 20;
    return fx;
}

GameObject* BuildPlayer(engine::Engine& e) {
    RegisterPlayerArt(e);
    GameObject* root = e.CreateObject("Player");
    root->tag = "Player";
    auto* player = root->AddComponent<Player>();
    auto* group = root->AddComponent<engine::SortingGroup>();
    group->sortingLayerName = kPlayerLayer;
    group->sortingOrder = kPlayerOrder;
    // The body, for enemy shots; the melee reach below starts in front of it.
    root->AddComponent<engine::BoxCollider2D>(Vec2{2.4f, 2.2f}, Vec2{0, 1.1f});

    const DinoRig rig = BuildDinoRig(root, kPlayerLayer);
    engine::ParticleSystem* teeth = AddTeethFX(&rig.head->gameObject());

    GameObject* gunObject = &rig.gun->gameObject();
    auto* weapon = gunObject->AddComponent<WeaponController>();
    gunObject->AddComponent<WeaponFollow>();
    BuildGunParts(*gunObject, *weapon);

    GameObject* reach = e.CreateObject("AttackBox", root);
    // 1.5 to 4.5 units ahead of the feet: an enemy at the 3-unit stand-off and one at the 4-unit
    // bite limit are both inside, the dinosaur's own body is not.
    auto* box = reach->AddComponent<engine::BoxCollider2D>(Vec2{3, 3}, Vec2{3, 0.5f});
    box->isTrigger = true;

    rig.radar->gameObject().SetActive(false);  // shown by the player at the start of the battle

    auto* animator = root->AddComponent<engine::Animator>();
    animator->AddState("PlayerRun", RunClip());
    animator->AddState("PlayerWait", WaitClip());
    animator->AddState("PlayerBack", BackClip());
    animator->AddState("PlayerAttack", PlayerAttackClip());
    animator->AddState("PlayerPunch", PunchClip());
    animator->AddState("PlayerBreathe", BreatheClip());

    // Every hit shows on the body: the parts flash red and a red number rises (HitFlash).
    auto* flash = root->AddComponent<HitFlash>();
    flash->player = player;
    for (engine::SpriteRenderer* part : {rig.tail, rig.legBack, rig.body, rig.radar, rig.armor, rig.legFront,
                                         rig.gun, rig.head, rig.jaw, rig.helmet, rig.arm})
        flash->AddPart(part);

    player->weapon = weapon;
    player->helmet = rig.helmet;
    player->jaw = rig.jaw;
    player->armor = rig.armor;
    player->radar = &rig.radar->gameObject();
    player->teethFX = teeth;
    player->attackBox = box;
    player->animator = animator;
    return root;
}

// ------------------------------------------------------------------ HUD

namespace UI = engine::UI;

constexpr Vec2 kHpBarSize{600, 96};   // reference units
constexpr Vec2 kHpLineSize{480, 52};  // the bar inside the frame, right of the heart
constexpr float kHpLineX = 50;        // its centre, from the frame's centre
constexpr Vec2 kActionButtonSize{200, 200};
constexpr float kHudIconSize = 184;  // the round icon inside the button
constexpr float kPlayerHudMargin = 40;
constexpr float kActionButtonGap = 24;
// The key badge sits on the circle's upper-left diagonal, just outside it.
constexpr float kBadgeSize = 52;
constexpr float kBadgeOut = 18;  // reference units the badge reaches past the button's corner
const Color kHpColor = Color::Rgb(232, 58, 62);
const Color kTrailColor = Color::Rgb(255, 226, 150);

// The frame with the heart, the dark track, the light damage trail (expLine), the red line and the
// "cur/max" label over it.
HpBar* BuildHpBar(GameObject* parent) {
    engine::RectTransform* rt = UI::CreateRect(parent, "HpBar", {0, 0}, kHpBarSize);
    auto* bar = rt->gameObject().AddComponent<HpBar>();
    layout::PinTo(bar, {0, 1}, {kPlayerHudMargin, -kPlayerHudMargin});
    GameObject* go = &rt->gameObject();
    layout::CreatePicture(go, "Frame", "Hud/HpFrame", {0, 0}, kHpBarSize);
    layout::CreatePicture(go, "Heart", "Hud/Heart", {-kHpBarSize.x / 2 + 50, 0}, {62, 56});
    layout::CreatePicture(go, "Back", "Hud/BarBack", {kHpLineX, 0}, kHpLineSize);
    engine::Image* exp =
        layout::CreatePicture(go, "ExpLine", "Hud/Bar", {kHpLineX, 0}, kHpLineSize, kTrailColor);
    engine::Image* hp = layout::CreatePicture(go, "HpLine", "Hud/Bar", {kHpLineX, 0}, kHpLineSize, kHpColor);
    engine::Text* txt = layout::CreateLabel(go, "Txt", "", {kHpLineX, 2}, kHpLineSize, 40, layout::kText);
    bar->hpLine = hp;
    bar->expLine = exp;
    bar->txt = txt;
    return bar;
}

engine::Image* AddHudIcon(GameObject* parent, const char* name) {
    engine::Image* img = UI::CreateImage(parent, name, Color::White(), {0, 0}, {kHudIconSize, kHudIconSize});
    img->raycastTarget = false;
    img->preserveAspect = true;
    return img;
}

// An action button named after its action: the dark icon, the bright one that refills during a
// reload, and a round key badge outside the circle's upper-left edge.
ActionBtnBase* BuildActionButton(GameObject* parent, const std::string& action, const std::string& key,
                                 Vec2 offsetFromLowerRight) {
    engine::Image* hit = UI::CreateImage(parent, action, Color::Clear(), {0, 0}, kActionButtonSize);
    GameObject* go = &hit->gameObject();
    auto* btn = go->AddComponent<ActionBtnBase>();
    layout::PinTo(btn, {1, 0}, offsetFromLowerRight);
    btn->btnTag = action;
    btn->keyName = key;
    btn->iconOff = AddHudIcon(go, "IconOff");
    engine::Image* on = AddHudIcon(go, "IconOn");
    on->fillMethod = engine::FillMethod::Vertical;  // refills from the bottom during the reload
    btn->iconOn = on;

    engine::Image* badge = layout::CreatePicture(go, "Key", "Hud/Badge", {0, 0}, {kBadgeSize, kBadgeSize});
    layout::PinTo(badge, {0, 1}, {-kBadgeOut, kBadgeOut});
    btn->keyLabel = layout::CreateLabel(&badge->gameObject(), "KeyText", key, {0, 1},
                                        {kBadgeSize, kBadgeSize}, 34, layout::kText);

    auto* button = go->AddComponent<engine::Button>();
    button->binding = "ActionBtnBase.Action";
    button->target = btn;
    return btn;
}

void BuildStatsPanel(GameObject* parent) {
    engine::Image* panel = layout::CreatePanel(parent, "Stats", {0, 0}, {720, 640});
    GameObject* go = &panel->gameObject();
    auto* stats = go->AddComponent<Stats>();
    const std::pair<engine::Ref<engine::Text>*, const char*> rows[] = {
        {&stats->txtBullet, "Bullets: 0"},   {&stats->txtJaw, "Jaw: 0"},
        {&stats->txtPunch, "Punch: 0"},      {&stats->txt_speed, "Speed: 0"},
        {&stats->txt_spell_1, "Spell_1: 0"}, {&stats->txt_spell_2, "Spell_2: 0"},
    };
    float y = 250;
    for (const auto& [field, text] : rows) {
        engine::Text* label = layout::CreateLabel(
            go, std::string(text).substr(0, std::string(text).find(':')), text, {0, y}, {620, 70}, 50);
        label->alignment = engine::TextAnchor::MiddleLeft;
        *field = label;
        y -= 74;
    }
    layout::CreateButton(go, "Reset", "Reset", "Stats.Reset", {0, -250}, {300, 100}, layout::kQuietButton,
                         stats);
    go->SetActive(false);  // the pause screen shows it
}

}  // namespace

engine::Prefab PlayerPrefab() {
    return {"Player", BuildPlayer};
}

void BuildPlayerHud(GameObject* canvasRoot, Player* player) {
    if (!canvasRoot) return;
    RegisterPlayerArt(canvasRoot->engine());
    RegisterHudArt(canvasRoot->engine());
    HpBar* bar = BuildHpBar(canvasRoot);
    // Right to left from the corner: punch, speed attack, slot 1, slot 2 (keys 1..4).
    const float step = kActionButtonSize.x + kActionButtonGap;
    ActionBtnBase* punch =
        BuildActionButton(canvasRoot, "Punch", kPunchKey, {-kPlayerHudMargin, kPlayerHudMargin});
    ActionBtnBase* speed = BuildActionButton(canvasRoot, "SpeedAttack", kSpeedAttackKey,
                                             {-kPlayerHudMargin - step, kPlayerHudMargin});
    ActionBtnBase* slot1 = BuildActionButton(canvasRoot, "Spell_1", kSpell1Key,
                                             {-kPlayerHudMargin - 2 * step, kPlayerHudMargin});
    ActionBtnBase* slot2 = BuildActionButton(canvasRoot, "Spell_2", kSpell2Key,
                                             {-kPlayerHudMargin - 3 * step, kPlayerHudMargin});
    BuildStatsPanel(canvasRoot);
    if (player) {
        player->hpBar = bar;
        player->btn_1 = punch;
        if (WeaponController* weapon = player->weapon.get()) {
            weapon->btn_2 = speed;
            weapon->btn_3 = slot1;
            weapon->btn_4 = slot2;
        }
    }
}

}  // namespace content
