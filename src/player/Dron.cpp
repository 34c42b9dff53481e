#include "player/Dron.hpp"

#include <cmath>

#include "content/SoundNumbers.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/Tween.hpp"
#include "player/DronBullet.hpp"
#include "player/Player.hpp"

namespace {
constexpr int kShots = 15;
constexpr float kStartBehindCamera = 15;  // world units left of the camera's target x
constexpr float kDepth = 10;
constexpr float kFollow = 0.03f;    // share of the way to its place covered per fixed step
constexpr float kBehindPlayer = 1;  // hover x, world units behind the dinosaur
constexpr float kBobStep = 0.01f;   // radians per fixed step
constexpr float kBeyondEnemy = 10;  // the aim point lies this far past the nearest enemy
constexpr float kAimY = -2;         // and below the ground
constexpr float kTurn = 0.1f;       // share of the angle the gun turns per fixed step
constexpr float kRange = 10;        // fires only while the nearest enemy is closer than this ahead
constexpr float kShotDelay = 0.3f;  // seconds
constexpr float kDronRise = 10;     // world units climbed when leaving
constexpr float kDronRiseTime = 2;  // seconds

// Degrees in -180..180 that take `from` to `to` the shorter way around.
float ShortestTurn(float from, float to) {
    float d = std::fmod(to - from, 360.f);
    if (d < 0) d += 360;
    return d > 180 ? d - 360 : d;
}
}  // namespace

void Dron::Init(int mpower) {
    power = mpower;
    const float camX = GameManager::instance ? GameManager::instance->camPosX : 0;
    pos = {camX - kStartBehindCamera, posY, kDepth};
    transform().SetPosition(pos);
    numShot = kShots;
    StartRoutine("Shooting", Shooting());
    if (SoundManager::instance) SoundManager::instance->PlaySound(sounds::kDroneDeployed);
}

void Dron::FixedUpdate() {
    if (isLeaving) return;
    GameManager* gm = GameManager::instance;
    if (gm && gm->player) pos.x += (gm->player->transform().position().x - kBehindPlayer - pos.x) * kFollow;
    pos.y = posY + std::sin(ang) * ampletuda;
    ang += kBobStep;
    target = {(gm ? gm->enPos : pos.x) + kBeyondEnemy, kAimY, 0};
    Aim();
    transform().SetPosition(pos);
}

void Dron::Aim() {
    const engine::Vec3 toTarget = target - pos;
    const float length = toTarget.Length();
    float d = 0;  // degrees between the direction to the right and the way to the target
    if (length >= 1e-15f)
        d = std::acos(engine::Mathf::Clamp(toTarget.x / length, -1, 1)) * engine::Mathf::Rad2Deg;
    mangle += ShortestTurn(mangle, d) * kTurn;
    if (engine::GameObject* g = gun.get()) g->transform.localRotation = pos.y < target.y ? mangle : -mangle;
}

engine::Routine Dron::Shooting() {
    while (numShot > 0) {
        GameManager* gm = GameManager::instance;
        if (gm && gm->enPos - pos.x < kRange) {
            numShot -= 1;
            engine::GameObject* from = shotPoint.get() ? shotPoint.get() : &gameObject();
            if (bulletPrefab) {
                engine::GameObject* shot = engine().Instantiate(bulletPrefab, from->transform.position());
                if (auto* bullet = shot ? shot->GetComponent<DronBullet>() : nullptr) {
                    const float rotation = gun.get() ? gun.get()->transform.rotation() : 0;
                    bullet->Init(from->transform.position(), target, power, rotation);
                }
            }
            if (SoundManager::instance) SoundManager::instance->PlaySound(sounds::kDroneShot);
        }
        co_await engine::WaitForSeconds(kShotDelay);
    }
    isLeaving = true;
    engine::Tweens::MoveY(&gameObject(), transform().position().y + kDronRise, kDronRiseTime)
        .OnComplete([ref = engine::Ref<Dron>(this)] {
            if (Dron* dron = ref.get()) dron->engine().Destroy(&dron->gameObject());
        });
}
