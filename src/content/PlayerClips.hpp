#pragma once
// The dinosaur's body clips, each a loop whose keys are offsets from the rig's rest pose: "PlayerRun",
// "PlayerWait", "PlayerBack", "PlayerAttack" (the bite lands at its snap, "TeethAttack"),
// "PlayerPunch" (the blow at "PunchAttack") and "PlayerBreathe". Each ends with "StopAnimation".
#include <memory>

#include "engine/Animator.hpp"

namespace content::playerparts {

std::shared_ptr<engine::AnimationClip> RunClip();
// Standing ready: a short breath, the tail flicking.
std::shared_ptr<engine::AnimationClip> WaitClip();
// Turned around (the rig mirrored), trudging off to the left with the head and the tail hanging.
std::shared_ptr<engine::AnimationClip> BackClip();
// Wind up (head back, jaw wide, the body rearing), lunge, snap shut (the bite), a jolt through the
// head and the helmet, recover.
std::shared_ptr<engine::AnimationClip> PlayerAttackClip();
// Draw the fist back with the body coiling, drive it forward (the blow) with a hop of the whole
// rig, bring it home.
std::shared_ptr<engine::AnimationClip> PunchClip();
// Catching its breath: slow, deep, the head low and the jaw a little open.
std::shared_ptr<engine::AnimationClip> BreatheClip();

}  // namespace content::playerparts
