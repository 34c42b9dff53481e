#include "content/EnemyKinds.hpp"

namespace content {

namespace {

using B = EnemyBehaviour;
using L = EnemyLook;
using T = MeleeTool;
using engine::Color;
using FX = PooledObjectType;

// Attack sounds of the regular kinds (the sound bank's enemy clips); 6 is the laser shot that
// enemy 16 always uses, 33 the default of every enemy (enemy 9 fires silently).
constexpr int kClaw = 50, kBlaster = 51, kRam = 52, kSmash = 53, kSaw = 54, kSniper = 55, kDrill = 56,
              kSpikes = 57, kHammer = 58, kCannon = 59, kFlame = 60, kRapid = 61, kPincer = 62, kCrusher = 63;
constexpr int kDefaultSound = 33;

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
    // id  behaviour              look            tool         attack sound   shot
    // Map 1, the scrapyard: claws, a gunner, a ram and a brute.
    {1,  B::Enemy_1,         L::Walker,      T::Claw,    kClaw},
    {2,  B::Enemy_Shooter_2, L::Gunner,      T::None,    kBlaster, kSlug},
    {3,  B::Enemy_1,         L::RamTank,     T::Ram,     kRam},
    {4,  B::Enemy_1,         L::Brute,       T::Claw,    kSmash},
    {5,  B::Boss_1,          L::Boss},
    // Map 2, the desert: a saw, a sniper, a driller and a burst turret.
    {6,  B::Enemy_1,         L::Walker,      T::Saw,     kSaw},
    {7,  B::Enemy_Shooter,   L::Sniper,      T::None,    kSniper,  kRedBolt},
    {8,  B::Enemy_1,         L::RamTank,     T::Drill,   kDrill},
    {9,  B::En_9,            L::Turret,      T::None,    kDefaultSound, kAmberBolt},
    {10, B::Boss_2,          L::Boss},
    // Map 3, the ice fields: spikes, a hammer, a tank turret and a flamer.
    {11, B::Enemy_1,         L::Walker,      T::Spikes,  kSpikes},
    {12, B::Enemy_1,         L::Brute,       T::Hammer,  kHammer},
    {13, B::En_13,           L::TankHull,    T::None,    kCannon,  kEnemyKindsShell},
    {14, B::En_14,           L::Flamer,      T::None,    kFlame},
    {15, B::Boss_3,          L::Boss},
    // Map 4, the toxic plant: a gun bunker, a heavy gunner, pincers and a crusher.
    {16, B::En_16,           L::Bunker,      T::None,    6,        kLaserBolt},
    {17, B::En_17,           L::HeavyGunner, T::None,    kRapid,   kTracer},
    {18, B::Enemy_1,         L::Brute,       T::Pincer,  kPincer},
    {19, B::Enemy_1,         L::Brute,       T::Crusher, kCrusher},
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
