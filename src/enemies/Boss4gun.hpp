#pragma once
// The gun of boss 4: a separate part with its own animation. A burst is five gun clips in a row,
// one aimed shot each; between bursts the gun rests. Its shots hit for the table's power of enemy
// 20 as it is (the boss's rockets hit for three times that).
#include "core/GameStateRef.hpp"
#include "engine/Engine.hpp"
#include "engine/PlayedState.hpp"

namespace engine {
class Animator;
}

class Boss4gun final : public engine::Component {
public:
    const char* TypeName() const override { return "Boss4gun"; }

    // The gun's clip: the shot at Shot, the next clip of the burst chosen at StopAnimation.
    static constexpr engine::PlayedState kPlayed[] = {{"En_20_Attack", {"Shot", "StopAnimation"}}};
    const engine::OpTable* GetOps() const override;

    GameStateRef GM{*this};                     // the game state (the stats table)
    engine::Ref<engine::Animator> animator;     // the gun's own animation, taken on the first frame
    engine::Prefab shot;                        // the BulletEn7 template (template)
    engine::Ref<engine::GameObject> shotPoint;  // the muzzle (template)
    int power = 0;                              // the table's "power" of enemy 20
    int numShot = 0;                            // shots left in the burst

    // First frame: the gun's animation switched off until the first burst; power from the table.
    void Start() override;

    // A burst of five.
    void StartShooting();
    // At once: no more gun clips until the next burst.
    void StopShooting();
    // Called when the gun clip ends: the next clip of the burst, or rest.
    void StopAnimation();
    // Event of the gun clip at its firing moment: one aimed shot, sound 43.
    void Shot();

private:
    engine::Animator* Controller();
};
