#pragma once
// The robots' clip timings, seconds of game time: how long each clip runs and when its blow or shot
// lands. Their attacks run on these (EnemyTemplates.cpp builds the clips).
namespace content::enemyclips {

// clang-format off
//      clip                                   seconds
inline constexpr float kWaitSeconds          = 1.0f;
inline constexpr float kLungeSeconds         = 0.6f;   // the melee lunge: to the left and back
inline constexpr float kLungeBlow            = 0.3f;   // into it: the blow, at its far end
inline constexpr float kRecoilSeconds        = 0.5f;   // the shooters' recoil
inline constexpr float kRecoilShot           = 0.2f;   // into it: the shot leaves
inline constexpr float kTurretRecoilSeconds  = 0.45f;  // the turret's barrel, played by its own animator
// clang-format on

}  // namespace content::enemyclips
