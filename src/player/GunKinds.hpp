#pragma once
// What depends on the kind of the equipped gun (weapon id % 4): its bullet, shot sound and shots per
// burst, and the spells of its two slots with their action-button icons.
#include <array>

#include "content/SoundNumbers.hpp"
#include "pool/PooledObjectType.hpp"

struct GunKind {
    PooledObjectType bullet;
    int sound;
    int shots;
    const char* spell1;
    int spell1Icon;  // the action-button icons of the slot, lit and dimmed
    const char* spell2;
    int spell2Icon;
};
// clang-format off
inline constexpr std::array<GunKind, 4> kGunKinds = {{
    // bullet                 shot sound             shots  slot 1     icon  slot 2         icon
    {PooledObjectType::Bullet, sounds::kBlasterShot,   4,   "Garpun",   3,    "Bombardir",   4},
    {PooledObjectType::Plasma, sounds::kPlasmaShot,    2,   "Electro",  5,    "PlasmaSpike", 6},
    {PooledObjectType::Laser,  sounds::kLaserShot,     3,   "Dron",     7,    "Laser",       8},
    {PooledObjectType::Rocket, sounds::kRocketLaunch,  1,   "Fire",     9,    "MegaBomb",   10},
}};
// clang-format on
inline constexpr int kSpeedAttackIcon = 2;
// Weapon ids below these have no spell in slot 1 / slot 2.
inline constexpr int kFirstWithSlot1 = 4, kFirstWithSlot2 = 8;
