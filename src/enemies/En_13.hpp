#pragma once
// Enemy 13: a tank whose turret is a separate sprite with an animation of its own. Once active it
// fires a straight shot every attackDelay, at whatever distance, on the first end of a body clip at
// which the delay is over (a delay of whole body clips thus fires on the clip end it lands on); the
// turret plays its recoil while the body keeps idling.
#include "enemies/Enemy_Shooter_2.hpp"

namespace engine {
class Animator;
}

class En_13 final : public Enemy_Shooter_2 {
public:
    const char* TypeName() const override { return "En_13"; }
    // The hull only bobs; the turret's own animator plays the recoil (Attack) at each shot.
    std::span<const engine::PlayedState> PlayedStates() const override { return kPlayed; }
    static constexpr engine::PlayedState kPlayed[] = {
        {EnemyClips::Wait, {"StopAnimation"}},
        {EnemyClips::Attack, {}},
    };

    engine::Ref<engine::Animator> weaponAnimator;  // the turret's own animation (template)

    // Called when a body clip ends: the body idles on; the turret fires when the delay is over.
    void StopAnimation() override;
};
