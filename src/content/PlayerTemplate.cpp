#include "content/PlayerTemplate.hpp"

#include <cmath>

#include "content/DinoRig.hpp"
#include "content/ParticleKit.hpp"
#include "content/PlayerArt.hpp"
#include "content/PlayerClips.hpp"
#include "content/PlayerGun.hpp"
#include "engine/Animator.hpp"
#include "engine/Graphics.hpp"
#include "engine/Particles.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Renderer2D.hpp"
#include "player/HitFlash.hpp"
#include "player/Player.hpp"
#include "player/WeaponController.hpp"
#include "player/WeaponFollow.hpp"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr int kPlayerOrder = 500;

// Where the fist holds the gun at rest, in the gun's frame: the fist's centre at the arm's rest pose.
engine::Vec3 RestHold() {
    const float r = kDinoArmRotation * engine::Mathf::Deg2Rad;
    return {kDinoArmX + kDinoFistReach * std::cos(r) - kDinoGunX,
            kDinoArmY + kDinoFistReach * std::sin(r) - kDinoGunY, 0};
}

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
    auto* follow = gunObject->AddComponent<WeaponFollow>();
    follow->arm = &rig.arm->gameObject();
    follow->hand = RestHold();
    playerparts::BuildGunParts(*gunObject, *weapon, *follow);

    GameObject* reach = e.CreateObject("AttackBox", root);
    // 1.5 to 4.5 units ahead of the feet: an enemy at the 3-unit stand-off and one at the 4-unit
    // bite limit are both inside, the dinosaur's own body is not.
    auto* box = reach->AddComponent<engine::BoxCollider2D>(Vec2{3, 3}, Vec2{3, 0.5f});
    box->isTrigger = true;

    rig.radar->gameObject().SetActive(false);  // shown by the player at the start of the battle

    auto* animator = root->AddComponent<engine::Animator>();
    animator->AddState("PlayerRun", playerparts::RunClip());
    animator->AddState("PlayerWait", playerparts::WaitClip());
    animator->AddState("PlayerBack", playerparts::BackClip());
    animator->AddState("PlayerAttack", playerparts::PlayerAttackClip());
    animator->AddState("PlayerPunch", playerparts::PunchClip());
    animator->AddState("PlayerBreathe", playerparts::BreatheClip());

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

}  // namespace

engine::Prefab PlayerPrefab() {
    return {"Player", BuildPlayer};
}

}  // namespace content
