#pragma once
// The sound numbers: the place of each clip in the sound object's one list (SoundManager::audioArr),
// named after the clip the bank makes there ("25_click2" is kClick2; SoundBank.hpp). Whatever plays
// or configures a sound names it here. The numbers left out hold a soft blip of their own.
namespace sounds {

enum Number : int {
    kBattleMusic = 0,
    kMapMusic = 1,
    kWarning = 2,      // the boss warning's flashes, an upgrade out of reach
    kBlasterShot = 3,  // gun kind 1, the speed attack, closing the info pop-up
    kPlasmaShot = 4,   // gun kind 2
    kBomberLaunch = 5,
    kLaserShot = 6,   // gun kind 3, enemy 16's shots
    kCraftMerge = 7,  // two items merged, a random item made
    kCraftPickUp = 8,
    kCraftPutDown = 9,
    kCraftThrownAway = 10,
    kRocketLaunch = 11,  // gun kind 4, bosses 1 and 4
    kClick = 12,         // the map's and the dialogs' buttons
    kBurstEnd = 13,      // the gun reloads after a burst
    kMegaBomb = 14,
    kExplosion = 15,  // the gun's bomb, the plasma spike landing
    kEnemyDestroyed = 17,
    kBossExplosion = 18,  // a boss's explosions, a rocket shot down
    kPunch = 19,
    kFinaleTheme = 20,  // played on the music channel, a loop like the tracks
    kEggCrack = 21,
    kBite = 22,
    kEggHatch = 23,  // the shell bursts and the baby chirps
    kUpgradeBought = 24,
    kClick2 = 25,  // the battle's, the craft's, the boxes' and the settings' buttons
    kBoxOpen = 26,
    kItemShown = 27,
    kHarpoon = 28,
    kFinaleFanfare = 29,  // under the closing texts
    kElectroHit = 30,
    kDroneShot = 31,
    kBoss2Shot = 32,
    kDroneDeployed = 33,  // also the attack sound every enemy has until its kind sets one
    kHit1 = 34,           // hits on enemies: three, so a hail of them does not drone
    kHit2 = 35,
    kHit3 = 36,
    kFire = 37,
    kPlasmaSpike = 40,
    kBoss4Shot = 43,
    kLaserBeam = 44,
    kBoss3LegAttack = 46,
    kBoss3HandAttack = 47,
    kKeyInZone = 48,
    kKeyOutOfZone = 49,  // also a craft move refused
    // The enemies' own attacks, one per kind.
    kEnemyClaw = 50,
    kEnemyBlaster = 51,
    kEnemyRam = 52,
    kEnemySmash = 53,
    kEnemySaw = 54,
    kEnemySniper = 55,
    kEnemyDrill = 56,
    kEnemySpikes = 57,
    kEnemyHammer = 58,
    kEnemyCannon = 59,
    kEnemyFlame = 60,
    kEnemyRapidShot = 61,
    kEnemyPincer = 62,
    kEnemyCrusher = 63,
};

inline constexpr int kCount = 64;  // numbers 0..63

}  // namespace sounds
