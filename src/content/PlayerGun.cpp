#include "content/PlayerGun.hpp"

#include <initializer_list>
#include <memory>
#include <utility>

#include "content/ClipKit.hpp"
#include "content/DinoRig.hpp"
#include "content/ParticleKit.hpp"
#include "content/PlayerTemplate.hpp"
#include "content/ProjectileTemplates.hpp"
#include "content/SpellTemplates.hpp"
#include "engine/Animator.hpp"
#include "engine/Graphics.hpp"
#include "engine/Particles.hpp"
#include "player/Garpun.hpp"
#include "player/SpellElectro.hpp"
#include "player/SpellFire.hpp"
#include "player/WeaponController.hpp"
#include "player/WeaponFollow.hpp"

namespace content::playerparts {

namespace {

using engine::AnimProperty;
using engine::Color;
using engine::GameObject;
using engine::Vec3;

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

// A spell object fixed to the gun's aim, placed at `local` in the aim's frame.
GameObject* Mount(GameObject& aim, const engine::Prefab& prefab, Vec3 local) {
    if (!prefab) return nullptr;
    GameObject* go = aim.engine().Instantiate(prefab, &aim);
    if (go) go->transform.localPosition = local;
    return go;
}

}  // namespace

void BuildGunParts(engine::GameObject& gun, WeaponController& weapon, WeaponFollow& follow) {
    engine::Engine& e = gun.engine();
    // The aim beside the gun on the rig: what the gun fires leaves from here (WeaponFollow places it).
    GameObject* aim = e.CreateObject("GunAim", gun.transform.parent());
    aim->transform.localPosition = gun.transform.localPosition;
    weapon.aim = aim;
    follow.aim = aim;
    follow.reach = kMuzzle.x;

    GameObject* muzzle = e.CreateObject("ShotPoint", aim);
    muzzle->transform.localPosition = kMuzzle;
    weapon.shotPoint = muzzle;
    weapon.shotFX = AddShotFX(muzzle);
    AddGunAnimator(gun);

    if (GameObject* go = Mount(*aim, GarpunPrefab(), kMuzzle))
        weapon.garpun = go->GetComponentInChildren<Garpun>(true);
    if (GameObject* go = Mount(*aim, SpellElectroPrefab(), kElectroMount))
        weapon.spellElectro = go->GetComponentInChildren<SpellElectro>(true);
    if (GameObject* go = Mount(*aim, SpellFirePrefab(), kMuzzle))
        weapon.spellfire = go->GetComponentInChildren<SpellFire>(true);

    weapon.spikePrefab = SpellSpikePrefab();
    weapon.dronPrefab = DronPrefab();
    weapon.laserPrefab = SpellLaserPrefab();
    weapon.megaBombPrefab = SpellMegaBombPrefab();
}

}  // namespace content::playerparts
