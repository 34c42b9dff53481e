/*
 * Builds the prefab of an enemy from its id: the kind table and the picture table decide its body,
 * collider, health bar, clips and behaviour component. EnemyPrefab only packs the id into a
 * builder, and BuildEnemy does the work when the prefab is built, while boss ids go to BossPrefab
 * instead. Clips find their targets by child name, so "Body" and "Barrel" must be spelled alike in
 * ClipsFor and in the code that creates the objects. Clips are cached per id and shared between
 * the copies of a kind, whereas objects and components are made anew for each copy.
 */
#include "content/EnemyTemplates.hpp"

#include <map>
#include <memory>
#include <string>

#include "content/BossTemplates.hpp"
#include "content/ClipKit.hpp"
#include "content/EnemyArt.hpp"
#include "content/EnemyClipTimes.hpp"
#include "content/EnemyKinds.hpp"
#include "content/EnemyShotTemplates.hpp"
#include "content/SpriteParts.hpp"
#include "core/GameShape.hpp"
#include "enemies/EnHp.hpp"
#include "enemies/En_13.hpp"
#include "enemies/En_14.hpp"
#include "enemies/En_16.hpp"
#include "enemies/En_17.hpp"
#include "enemies/En_9.hpp"
#include "enemies/EnemyBase.hpp"
#include "enemies/Enemy_Shooter.hpp"
#include "enemies/Enemy_Shooter_2.hpp"
#include "engine/Animator.hpp"
#include "engine/Graphics.hpp"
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

// The body's pivot is at its feet, so the body sits at y -0.9 under the root. The clips write this
// same height, because a position track replaces the value set in BuildEnemy.
constexpr float kFootBelow = 0.9f;  // world units from the enemy's position down to its feet
constexpr float kBarAbove = 0.18f;  // world units from the top of the picture to the health bar
constexpr int kEnemyTemplatesBarWidthPx = 100;
constexpr const char* kEnemySprites = "Enemies/";
constexpr int kPartOrder = 3;    // parts draw in front of the body inside the enemy's group
constexpr float kBob = 0.05f;    // world units the waiting body rises
constexpr float kLunge = 0.45f;  // world units of the melee lunge, to the left
constexpr float kRecoil = 0.12f, kTurretRecoil = 0.14f;  // world units of the kick to the right

// ------------------------------------------------------------------ clips

enum class AttackClip { None, Lunge, Recoil };

// Decides whether the body itself moves in an attack. En_14 lunges although it also has a flame,
// while En_9, En_13, En_16 and En_17 get no body clip; En_13 recoils with its barrel instead.
AttackClip AttackClipOf(EnemyBehaviour b) {
    switch (b) {
        case EnemyBehaviour::Enemy_1:
        case EnemyBehaviour::En_14:
            return AttackClip::Lunge;
        case EnemyBehaviour::Enemy_Shooter:
        case EnemyBehaviour::Enemy_Shooter_2:
            return AttackClip::Recoil;
        default:
            return AttackClip::None;  // these fire from a routine, or from a separate part
    }
}

// attack is null for kinds whose AttackClipOf is None, and turret is null for all but En_13.
// BuildEnemy tests attack before using it; the En_13 case of AddBehaviour relies on turret being
// set.
struct Clips {
    std::shared_ptr<AnimationClip> wait, attack, turret;
};

// Shared by every copy of a kind: clips are plain data.
const Clips& ClipsFor(int id) {
    // A std::map keeps its elements in place, so a reference returned for one id stays valid when
    // other ids are added later.
    static std::map<int, Clips> cache;
    auto it = cache.find(id);
    if (it != cache.end()) return it->second;

    const EnemyKind& kind = KindOf(id);
    const float scale = PictureOf(kind.look).scale;
    const std::string prefix = "En_" + std::to_string(id);
    Clips clips;

    clips.wait = anim::NewClip(prefix + "_Wait", enemyclips::kWaitSeconds, true);
    // Rises from -0.9 to -0.85 and comes back. The first and last keys are equal, so the loop has
    // no jump. The key times are plain numbers that fit a clip of one second; a change of
    // kWaitSeconds needs them changed too.
    clips.wait->AddTrack("Body", AnimProperty::PositionY)
        .Key(0, -kFootBelow)
        .Key(0.5f, -kFootBelow + kBob)
        .Key(1.0f, -kFootBelow);
    // The keys are multiplied by the picture's scale because the track overwrites the body's
    // localScale.y; bare values of 1 and 1.03 would draw a scaled picture at the wrong height.
    clips.wait->AddTrack("Body", AnimProperty::ScaleY)
        .Key(0, scale)
        .Key(0.5f, scale * 1.03f)
        .Key(1.0f, scale);
    // Constant tracks for x and rotation: they put the body back upright at the centre if an
    // attack clip was left before its last key.
    clips.wait->AddTrack("Body", AnimProperty::PositionX).Key(0, 0);
    clips.wait->AddTrack("Body", AnimProperty::Rotation).Key(0, 0);
    clips.wait->AddEvent(enemyclips::kWaitSeconds, "StopAnimation");

    // Looping, so an attack chosen again at its own end plays once more instead of freezing.
    switch (AttackClipOf(kind.behaviour)) {
        case AttackClip::Lunge: {
            auto a = anim::NewClip(prefix + "_Attack", enemyclips::kLungeSeconds, true);
            // Draws back 0.1125 units to the right, strikes to 0.45 units left at 0.3 s, and is
            // home at 0.6 s. The 0.15 s key has to stay earlier than kLungeBlow.
            a->AddTrack("Body", AnimProperty::PositionX)
                .Key(0, 0)
                .Key(0.15f, kLunge * 0.25f)
                .Key(enemyclips::kLungeBlow, -kLunge)
                .Key(enemyclips::kLungeSeconds, 0);
            a->AddTrack("Body", AnimProperty::Rotation)
                .Key(0, 0)
                .Key(0.15f, -6)
                .Key(enemyclips::kLungeBlow, 10)
                .Key(enemyclips::kLungeSeconds, 0);
            a->AddTrack("Body", AnimProperty::PositionY).Key(0, -kFootBelow);
            // Uses the same constant as the key at the far end, so the blow and the picture stay
            // together when the timing is changed.
            a->AddEvent(enemyclips::kLungeBlow, "Attack");
            a->AddEvent(enemyclips::kLungeSeconds, "StopAnimation");
            clips.attack = a;
            break;
        }
        case AttackClip::Recoil: {
            auto a = anim::NewClip(prefix + "_Attack", enemyclips::kRecoilSeconds, true);
            // Aim (lean in), fire, kick back, settle.
            a->AddTrack("Body", AnimProperty::PositionX)
                .Key(0, 0)
                .Key(enemyclips::kRecoilShot, -0.03f)
                .Key(enemyclips::kRecoilShot + 0.06f, kRecoil)
                .Key(enemyclips::kRecoilSeconds, 0);
            a->AddTrack("Body", AnimProperty::Rotation)
                .Key(0, 0)
                .Key(enemyclips::kRecoilShot, 2)
                .Key(enemyclips::kRecoilShot + 0.06f, -5)
                .Key(enemyclips::kRecoilSeconds, 0);
            a->AddTrack("Body", AnimProperty::PositionY).Key(0, -kFootBelow);
            a->AddEvent(enemyclips::kRecoilShot, "Attack");
            a->AddEvent(enemyclips::kRecoilSeconds, "StopAnimation");
            clips.attack = a;
            break;
        }
        case AttackClip::None:
            break;
    }

    // Separate from the switch above because this clip drives a part, not the body. It can share
    // the "_Attack" name since it is added to a different animator.
    if (kind.behaviour == EnemyBehaviour::En_13) {
        // Played by the turret's own animator, from its start each time; it just ends.
        auto t = anim::NewClip(prefix + "_Attack", enemyclips::kTurretRecoilSeconds, false);
        t->AddTrack("Barrel", AnimProperty::PositionX)
            .Key(0, 0)
            .Key(0.05f, kTurretRecoil)
            .Key(enemyclips::kTurretRecoilSeconds, 0);
        t->AddTrack("Barrel", AnimProperty::Rotation)
            .Key(0, 0)
            .Key(0.05f, -4)
            .Key(enemyclips::kTurretRecoilSeconds, 0);
        clips.turret = t;
    }
    return cache[id] = clips;
}

// ------------------------------------------------------------------ parts

GameObject* AddMuzzle(GameObject* body, const EnemyPicture& pic) {
    // A child of the body, so the point where shots leave follows the bob and the recoil.
    // PixelToLocal gives unscaled units, and the body's scale is then applied through the parent.
    return AddChild(body, "Muzzle", PixelToLocal(pic, pic.muzzle));
}

engine::Prefab ShotOf(int id) {
    // The look comes from the id and not from the behaviour, so two kinds with the same behaviour
    // can fire different shots.
    return EnemyShotPrefab("En_" + std::to_string(id) + "_Shot", KindOf(id).shot);
}

// The flamer's flame: a fast cone of fire to the left that rises and fades.
engine::ParticleSystem* AddFlame(GameObject* body, Vec2 at) {
    GameObject* go = AddChild(body, "Flame", at);
    go->transform.localRotation = 92;  // the cone's axis points left, a little down
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = true;
    // At 110 particles a second living up to 0.5 s, about 55 at most are alive at once. Speed
    // times lifetime gives a reach of roughly 2.1 to 4.5 units before gravity bends the path.
    ps->emissionRate = 110;
    ps->startLifetime = {0.32f, 0.5f};
    ps->startSpeed = {6.5f, 9};
    ps->startSize = {0.12f, 0.22f};
    ps->endSizeFactor = 3.2f;
    ps->startColor = Color::Rgb(255, 240, 150);
    ps->endColor = Color::Rgb(230, 40, 10, 0);
    ps->coneAngle = 7;
    ps->gravity = -3;  // flames rise
    // Particles already emitted stay on their own path and are not dragged along when the body
    // lunges.
    ps->worldSpace = true;
    ps->sortingOrder = kPartOrder + 2;
    return ps;
}

// The behaviour of the kind, wired to the parts it moves.
EnemyBase* AddBehaviour(GameObject* root, GameObject* body, int id) {
    const EnemyKind& kind = KindOf(id);
    const EnemyPicture& pic = PictureOf(kind.look);
    switch (kind.behaviour) {
        case EnemyBehaviour::Enemy_Shooter: {
            auto* s = root->AddComponent<Enemy_Shooter>();
            s->shot = ShotOf(id);
            s->shotPoint = AddMuzzle(body, pic);
            return s;
        }
        case EnemyBehaviour::Enemy_Shooter_2: {
            auto* s = root->AddComponent<Enemy_Shooter_2>();
            s->shot = ShotOf(id);
            s->shotPoint = AddMuzzle(body, pic);
            return s;
        }
        case EnemyBehaviour::En_13: {
            auto* s = root->AddComponent<En_13>();
            s->shot = ShotOf(id);
            GameObject* turret = AddChild(body, "Turret", PixelToLocal(pic, pic.part));
            GameObject* barrel = AddChild(turret, "Barrel", {0, 0});
            // The brackets matter: they make a std::string first, as two plain character pointers
            // cannot be added.
            AddSpriteRenderer(barrel, kEnemySprites + ("En_" + std::to_string(id) + "_Turret"), kPartOrder);
            // Measured by hand in the turret's unscaled units, so it has to be adjusted if the
            // barrel picture changes. Being under the barrel, it kicks back with it.
            s->shotPoint = AddChild(barrel, "Muzzle", {-1.02f, 0.26f});  // the barrel's end
            // Sits on the turret because the clip's "Barrel" track names a child of it.
            auto* gun = turret->AddComponent<engine::Animator>();
            gun->AddState(ClipsFor(id).turret->name, ClipsFor(id).turret);
            s->weaponAnimator = gun;
            return s;
        }
        case EnemyBehaviour::En_14: {
            auto* s = root->AddComponent<En_14>();
            GameObject* door = AddChild(body, "Door", PixelToLocal(pic, pic.part));
            AddSpriteRenderer(door, kEnemySprites + ("En_" + std::to_string(id) + "_Door"), kPartOrder);
            door->SetActive(false);
            s->door = door;
            s->ps = AddFlame(body, PixelToLocal(pic, pic.muzzle));
            return s;
        }
        case EnemyBehaviour::En_16: {
            auto* s = root->AddComponent<En_16>();
            s->shot = ShotOf(id);
            s->shotPoint = AddMuzzle(body, pic);
            GameObject* gun = AddChild(body, "Gun", PixelToLocal(pic, pic.part));
            // One order lower than the door at the same spot, so the shut hatch covers the gun.
            AddSpriteRenderer(gun, kEnemySprites + ("En_" + std::to_string(id) + "_Gun"), kPartOrder - 1);
            GameObject* door = AddChild(body, "Door", PixelToLocal(pic, pic.part));
            AddSpriteRenderer(door, kEnemySprites + ("En_" + std::to_string(id) + "_Door"), kPartOrder);
            gun->SetActive(false);  // the hatch starts shut
            s->gun = gun;
            s->door = door;
            return s;
        }
        case EnemyBehaviour::En_17: {
            auto* s = root->AddComponent<En_17>();
            s->shot = ShotOf(id);
            s->shotPoint = AddMuzzle(body, pic);
            return s;
        }
        case EnemyBehaviour::En_9: {
            auto* s = root->AddComponent<En_9>();
            s->shot = ShotOf(id);
            s->shotPoint = AddMuzzle(body, pic);
            return s;
        }
        // Reached by the melee kinds; boss ids have been sent to BossPrefab before this point.
        default:
            return root->AddComponent<Enemy_1>();
    }
}

// ------------------------------------------------------------------ the template

GameObject* BuildEnemy(engine::Engine& e, int id) {
    // Has to come before the renderers below, which ask for these pictures by name.
    RegisterEnemySprites(e);
    const std::string name = "En_" + std::to_string(id);
    const EnemyKind& kind = KindOf(id);
    const EnemyPicture& pic = PictureOf(kind.look);
    const EnemyPalette& palette = PaletteOf(shape::MapOfEnemy(id));
    // Pixels to world units: a picture 200 px high at scale 1 becomes 2 units.
    const Vec2 size = pic.size * (pic.scale / kEnemyPixelsPerUnit);  // world units, as drawn

    GameObject* root = e.CreateObject(name);
    root->tag = "Enemy";
    root->AddComponent<engine::SortingGroup>();
    // Three quarters of the drawn width at full height. The centre is half a height above the
    // feet, so a 2 unit body has its box centred at y 0.1, reaching from -0.9 to 1.1.
    auto* collider = root->AddComponent<engine::BoxCollider2D>(Vec2{size.x * 0.75f, size.y},
                                                               Vec2{0, -kFootBelow + size.y / 2});
    collider->isTrigger = true;

    GameObject* body = e.CreateObject("Body", root);
    body->transform.localPosition = {0, -kFootBelow, 0};
    body->transform.localScale = {pic.scale, pic.scale, 1};
    AddSpriteRenderer(body, kEnemySprites + name, 0);

    GameObject* bar = e.CreateObject("HpBar", root);
    bar->transform.localPosition = {0, -kFootBelow + size.y + kBarAbove, 0};
    // Orders 10 and 11 keep the bar in front of the body at 0, the parts at 2 and 3 and the flame
    // at 5.
    AddSpriteRenderer(bar, std::string(kEnemySprites) + "HpBack", 10);
    GameObject* line = e.CreateObject("Line", bar);
    // Starts at the left end of the bar: half of 96 px, the width less 4, is 0.48 units left of
    // its centre.
    line->transform.localPosition = {-(kEnemyTemplatesBarWidthPx - 4) / 2.f / kEnemyPixelsPerUnit, 0, 0};
    AddSpriteRenderer(line, std::string(kEnemySprites) + "HpLine", 11);
    auto* hp = bar->AddComponent<EnHp>();
    hp->lineTransform = line;

    auto* animator = root->AddComponent<engine::Animator>();
    const Clips& clips = ClipsFor(id);
    animator->AddState(clips.wait->name, clips.wait);
    if (clips.attack) animator->AddState(clips.attack->name, clips.attack);

    EnemyBase* enemy = AddBehaviour(root, body, id);
    enemy->enemyId = id;
    enemy->numSound = kind.attackSound;
    enemy->colorArr = {palette.body, palette.accent};
    enemy->hpLine = hp;
    return root;
}

}  // namespace

engine::Prefab EnemyPrefab(int enemyId) {
    const std::string name = "En_" + std::to_string(enemyId);
    // Checked before the table is read, because KindOf answers an unknown id with row 0, which
    // would pass for an ordinary walker. Such an id gets a prefab with a name but no builder.
    if (enemyId < 1 || enemyId > kEnemyKinds) return {name, nullptr};
    if (KindOf(enemyId).look == EnemyLook::Boss) return BossPrefab(enemyId);
    // The id is captured by value, since the builder runs after this call has returned.
    return {name, [enemyId](engine::Engine& e) { return BuildEnemy(e, enemyId); }};
}

}  // namespace content
