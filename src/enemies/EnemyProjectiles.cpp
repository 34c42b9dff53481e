#include "enemies/EnemyProjectiles.hpp"

#include <cmath>
#include <string>

#include "content/SoundNumbers.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/Log.hpp"
#include "engine/Physics2D.hpp"
#include "player/Player.hpp"
#include "pool/ObjectPooler.hpp"

namespace {

constexpr float kAimedStep = 0.6f;         // world units per fixed step
constexpr float kAimedFloor = -2.3f;       // an aimed shot below this height is spent
constexpr float kMinAimLength = 1e-5f;     // world units: a shorter aim leaves the shot standing
constexpr float kRocketStep = 0.1f;        // world units per fixed step
constexpr float kRocketArmSeconds = 0.5f;  // straight flight before the rocket starts homing
constexpr float kRocketTurnRate = 5;       // share of the remaining turn per second
constexpr float kRocketReach = 1;          // world units: closer than this, the rocket hits
constexpr float kRocketPunch = 0.5f;       // knock-back of a rocket hit, units per fixed step

// The dinosaur a contact belongs to, or nullptr for anything else.
Player* PlayerOf(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return nullptr;
    return other.gameObject().GetComponent<Player>();
}

void SpawnEffect(PooledObjectType kind, engine::Vec3 at) {
    if (ObjectPooler* pool = ObjectPooler::Instance) pool->SpawnFromPool(kind, at, 0);
}

// The component T of a new copy of `prefab` at `at`; nullptr (the copy removed again) without one.
template <class T>
T* Make(engine::Engine& e, const engine::Prefab& prefab, engine::Vec3 at, const char* what) {
    if (!prefab) {
        engine::Debug::LogWarning(std::string("no template for the ") + what);
        return nullptr;
    }
    engine::GameObject* go = e.Instantiate(prefab, at, 0);
    T* shot = go ? go->GetComponent<T>() : nullptr;
    if (!shot) {
        engine::Debug::LogWarning("template '" + prefab.name + "' has no " + what);
        if (go) e.Destroy(go);
    }
    return shot;
}

// The signed smallest turn from `from` to `to`, degrees in -180..180.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

// ------------------------------------------------------------------ aimed shot

BulletEn7* BulletEn7::Fire(engine::Engine& e, const engine::Prefab& shot, engine::Vec3 at, int power) {
    BulletEn7* bullet = Make<BulletEn7>(e, shot, at, "BulletEn7");
    if (bullet) bullet->Init(at, power);
    return bullet;
}

void BulletEn7::Init(engine::Vec3 _start, int powerA) {
    power = powerA;
    transform().SetPosition(_start);
    const GameManager* gm = GM.get();
    const Player* player = gm ? gm->player.get() : nullptr;
    // Without a dinosaur to aim at the shot stands where it was fired and waits for the scene's end.
    finish = player ? player->transform().position() : _start;
    const engine::Vec3 aim = finish - _start;
    const float length = aim.Length();
    direction = length > kMinAimLength ? aim / length : engine::Vec3{};
    if (engine::GameObject* sprite = bulletTransform.get())
        sprite->transform.SetRotation(std::atan2(aim.y, aim.x) * engine::Mathf::Rad2Deg);
}

void BulletEn7::FixedUpdate() {
    if (!isActive) return;
    transform().SetPosition(transform().position() + direction * kAimedStep);
    if (transform().position().y < kAimedFloor) Free();
}

void BulletEn7::OnTriggerEnter2D(engine::Collider2D& other) {
    HitPlayer(other);
}
void BulletEn7::OnTriggerStay2D(engine::Collider2D& other) {
    HitPlayer(other);
}

void BulletEn7::HitPlayer(engine::Collider2D& other) {
    if (!isActive) return;
    Player* player = PlayerOf(other);
    if (!player) return;
    player->Damage_Physical(static_cast<float>(power), 0);
    Free();
}

void BulletEn7::Free() {
    // A shot can be spent twice before the end of its frame (a hit in the step it falls too low).
    if (gameObject().isDestroying()) return;
    isActive = false;
    SpawnEffect(PooledObjectType::LaserEffect, transform().position());
    engine().Destroy(&gameObject());
}

// ------------------------------------------------------------------ straight shot

BulletForward* BulletForward::Fire(engine::Engine& e, const engine::Prefab& shot, engine::Vec3 at,
                                   int power) {
    BulletForward* bullet = Make<BulletForward>(e, shot, at, "BulletForward");
    if (bullet) bullet->Init(at, power);
    return bullet;
}

void BulletForward::Init(engine::Vec3 _start, int mpower) {
    power = mpower;
    pos = _start;
    transform().SetPosition(pos);
}

void BulletForward::FixedUpdate() {
    pos.x -= speedX;
    transform().SetPosition(pos);
}

void BulletForward::OnTriggerEnter2D(engine::Collider2D& other) {
    HitPlayer(other);
}
void BulletForward::OnTriggerStay2D(engine::Collider2D& other) {
    HitPlayer(other);
}

void BulletForward::HitPlayer(engine::Collider2D& other) {
    if (!isActive) return;
    Player* player = PlayerOf(other);
    if (!player) return;
    isActive = false;
    player->Damage_Physical(static_cast<float>(power), 0);
    SpawnEffect(fx_type, transform().position());
    engine().Destroy(&gameObject());
}

// ------------------------------------------------------------------ homing rocket

const engine::OpTable* RocketEnemy::GetOps() const {
    static const engine::OpTable ops = {
        {"Activate", engine::Op(&RocketEnemy::Activate)},
        {"Free", engine::Op(&RocketEnemy::Free)},
    };
    return &ops;
}

RocketEnemy* RocketEnemy::Launch(engine::Engine& e, const engine::Prefab& rocket, engine::Vec3 at,
                                 int damage) {
    RocketEnemy* r = Make<RocketEnemy>(e, rocket, at, "RocketEnemy");
    if (r) r->Init(damage);
    return r;
}

// The rocket has no physics body of its own here: its fixed step places it directly.
void RocketEnemy::Init(int m_damage) {
    pos = transform().position();
    damage = m_damage;
    InvokeFn([this] { Activate(); }, kRocketArmSeconds, "Activate");
}

void RocketEnemy::Activate() {
    isActive = true;
    const GameManager* gm = GM.get();
    Player* player = gm ? gm->player.get() : nullptr;
    target = player ? &player->gameObject() : nullptr;
}

void RocketEnemy::FixedUpdate() {
    if (isFree) return;
    const engine::GameObject* sprite = imgTransform.get();
    const float heading = (sprite ? sprite->transform.rotation() : 180.f) * engine::Mathf::Deg2Rad;
    const engine::Vec3 step{std::cos(heading) * kRocketStep, std::sin(heading) * kRocketStep, 0};
    transform().SetPosition(transform().position() + step);
}

void RocketEnemy::Update() {
    if (!isActive || isFree) return;
    engine::GameObject* goal = target.get();
    if (!goal) return;  // the dinosaur is gone: the rocket flies on along its heading
    const engine::Vec3 at = transform().position();
    const engine::Vec3 to = goal->transform.position();
    const engine::Vec2 d = (to - at).xy();

    if (engine::GameObject* sprite = imgTransform.get()) {
        const float wanted = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
        const float now = sprite->transform.rotation();
        const float share =
            engine::Mathf::Clamp01(static_cast<float>(engine().deltaTime()) * kRocketTurnRate);
        sprite->transform.SetRotation(now + DeltaAngle(now, wanted) * share);
    }

    if (d.Length() < kRocketReach) {
        if (Player* player = goal->GetComponent<Player>())
            player->Damage_Physical(static_cast<float>(damage), kRocketPunch);
        Free();
        return;
    }
    if (at.y < to.y) Free();  // passed under the dinosaur's feet without touching it
}

void RocketEnemy::Free() {
    if (isFree) return;
    isFree = true;
    SpawnEffect(PooledObjectType::RocketEffect, transform().position());
    engine().Destroy(&gameObject());
    if (SoundManager* sound = SoundManager::instance) sound->PlaySound(sounds::kBossExplosion);
}
