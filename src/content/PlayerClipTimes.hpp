#pragma once
// The dinosaur's clip timings, seconds of game time: how long each body clip runs and when its blow
// lands. The attack decision, the bite and the punch run on these (PlayerClips.cpp).
namespace content::playerparts {

// clang-format off
//      clip                             seconds
inline constexpr float kRunCycle       = 0.5f;   // a stride
inline constexpr float kWaitCycle      = 0.5f;   // short, so a bite is never long overdue
inline constexpr float kBackCycle      = 0.6f;
inline constexpr float kAttackCycle    = 0.7f;
inline constexpr float kBiteMoment     = 0.35f;  // into the attack: the jaw snaps shut
inline constexpr float kPunchCycle     = 0.6f;
inline constexpr float kPunchMoment    = 0.3f;   // into the punch: the arm fully out
inline constexpr float kBreatheCycle   = 1.6f;
// clang-format on

}  // namespace content::playerparts
