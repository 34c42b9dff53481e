#pragma once
// Enemy 17: steady fire. From its activation on it fires a straight shot every attackDelay, at any
// distance, and never starts an attack clip.
#include "enemies/Enemy_Shooter.hpp"

class En_17 final : public Enemy_Shooter {
public:
    const char* TypeName() const override { return "En_17"; }
    // Its fire comes from a routine: the clip only bobs and hands over.
    std::span<const engine::PlayedState> PlayedStates() const override { return kPlayed; }
    static constexpr engine::PlayedState kPlayed[] = {
        {EnemyClips::Wait, {"StopAnimation"}},
    };

    // Becomes active as every enemy does and starts firing.
    void Activation() override;
    // Stops firing, then leaves as every enemy does.
    void Free() override;
    // One straight shot (its template is a BulletForward) at `power`, with numSound.
    void Attack() override;
    // Only idles: the routine does the shooting.
    void StopAnimation() override;

private:
    engine::Routine Shooting();
};
