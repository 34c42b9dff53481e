#pragma once
// The dinosaur of the finale: dressed in the player's helmet (with its jaw from helmet 8 on), armour
// and gun, it runs in and, stopped at the egg, breathes. ScreenFinal moves it.
#include "core/GameStateRef.hpp"
#include "engine/Engine.hpp"
#include "engine/PlayedState.hpp"
#include "player/Player.hpp"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

class FinalDino final : public engine::Component {
public:
    const char* TypeName() const override { return "FinalDino"; }

    // The battle's run, then the rest at the egg; neither decides anything at its end.
    static constexpr engine::PlayedState kPlayed[] = {{PlayerClips::Run, {}}, {PlayerClips::Breathe, {}}};
    const engine::OpTable* GetOps() const override;

    // First frame: "PlayerRun", the equipped items, the radar.
    void Start() override;
    // At the egg: "PlayerBreathe".
    void Stop();
    // Called by its clips at the end of each cycle; nothing to do here.
    void StopAnimation();

    GameStateRef GM{*this};  // the game state (the equipped items)
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SpriteRenderer> helmet, jaw, armor, weapon;
    engine::Ref<engine::GameObject> radar;
};
