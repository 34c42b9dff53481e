#include "content/EnemyKinds.hpp"

#include "content/SoundNumbers.hpp"

namespace content {

namespace {

using B = EnemyBehaviour;
using L = EnemyLook;
using T = MeleeTool;
using engine::Color;
using FX = PooledObjectType;

namespace S = sounds;

// Straight shots: a brass slug, a heavy shell, a cyan laser bolt and an orange tracer; aimed
// shots: red and amber bolts.
const ShotLook kSlug{false, Color::Rgb(255, 230, 120), Color::Rgb(255, 150, 40), 0.34f,
                     0.2f,  FX::BulletEffect};
const ShotLook kEnemyKindsShell{false, Color::Rgb(90, 230, 255), Color::Rgb(40, 110, 200), 0.46f,
                                0.14f, FX::ExplosionBomb};
const ShotLook kLaserBolt{false, Color::Rgb(210, 255, 255), Color::Rgb(60, 230, 255), 0.7f,
                          0.3f,  FX::PlasmaEffect};
const ShotLook kTracer{false, Color::Rgb(255, 245, 200), Color::Rgb(255, 110, 30), 0.5f,
                       0.25f, FX::BulletEffect};
const ShotLook kRedBolt{true, Color::Rgb(255, 230, 230), Color::Rgb(255, 40, 60), 0.6f};
const ShotLook kAmberBolt{true, Color::Rgb(255, 250, 210), Color::Rgb(255, 170, 30), 0.45f};

// clang-format off
const EnemyKind kKinds[] = {
    {},  // no id 0
    // Attack sounds: the enemies' own clips; enemy 16 sounds the laser shot, enemy 9 keeps every
    // enemy's default and fires silently.
    // idbehaviour           look            tool        attack sound         shot
    // Map 1, the scrapyard: claws, a gunner, a ram and a brute.
    {1,  B::Enemy_1,         L::Walker,      T::Claw,    S::kEnemyClaw},
    {2,  B::Enemy_Shooter_2, L::Gunner,      T::None,    S::kEnemyBlaster,    kSlug},
    {3,  B::Enemy_1,         L::RamTank,     T::Ram,     S::kEnemyRam},
    {4,  B::Enemy_1,         L::Brute,       T::Claw,    S::kEnemySmash},
    {5,  B::Boss_1,          L::Boss},
    // Map 2, the desert: a saw, a sniper, a driller and a burst turret.
    {6,  B::Enemy_1,         L::Walker,      T::Saw,     S::kEnemySaw},
    {7,  B::Enemy_Shooter,   L::Sniper,      T::None,    S::kEnemySniper,     kRedBolt},
    {8,  B::Enemy_1,         L::RamTank,     T::Drill,   S::kEnemyDrill},
    {9,  B::En_9,            L::Turret,      T::None,    S::kDroneDeployed,   kAmberBolt},
    {10, B::Boss_2,          L::Boss},
    // Map 3, the ice fields: spikes, a hammer, a tank turret and a flamer.
    {11, B::Enemy_1,         L::Walker,      T::Spikes,  S::kEnemySpikes},
    {12, B::Enemy_1,         L::Brute,       T::Hammer,  S::kEnemyHammer},
    {13, B::En_13,           L::TankHull,    T::None,    S::kEnemyCannon,     kEnemyKindsShell},
    {14, B::En_14,           L::Flamer,      T::None,    S::kEnemyFlame},
    {15, B::Boss_3,          L::Boss},
    // Map 4, the toxic plant: a gun bunker, a heavy gunner, pincers and a crusher.
    {16, B::En_16,           L::Bunker,      T::None,    S::kLaserShot,       kLaserBolt},
    {17, B::En_17,           L::HeavyGunner, T::None,    S::kEnemyRapidShot,  kTracer},
    {18, B::Enemy_1,         L::Brute,       T::Pincer,  S::kEnemyPincer},
    {19, B::Enemy_1,         L::Brute,       T::Crusher, S::kEnemyCrusher},
    {20, B::Boss_4,          L::Boss},
};
// clang-format on
constexpr int kLastId = 20;

}  // namespace

const EnemyKind& KindOf(int id) {
    return id >= 1 && id <= kLastId ? kKinds[id] : kKinds[0];
}

const char* BehaviourName(EnemyBehaviour b) {
    switch (b) {
        case B::Enemy_1:
            return "Enemy_1";
        case B::Enemy_Shooter:
            return "Enemy_Shooter";
        case B::Enemy_Shooter_2:
            return "Enemy_Shooter_2";
        case B::En_13:
            return "En_13";
        case B::En_14:
            return "En_14";
        case B::En_16:
            return "En_16";
        case B::En_17:
            return "En_17";
        case B::En_9:
            return "En_9";
        case B::Boss_1:
            return "Boss_1";
        case B::Boss_2:
            return "Boss_2";
        case B::Boss_3:
            return "Boss_3";
        case B::Boss_4:
            return "Boss_4";
    }
    return "EnemyBase";
}

bool IsRanged(EnemyBehaviour b) {
    return b != B::Enemy_1 && b != B::Boss_3;
}

}  // namespace content
