#pragma once
// The dinosaur on the craft screen, wearing the equipped helmet, armour and gun; it jumps for joy
// when something better is equipped. Its jump clip calls EndAnimation when it ends.
#include <string>

#include "core/GameStateRef.hpp"
#include "engine/Engine.hpp"
#include "engine/PlayedState.hpp"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

// The preview's state: breathing, or in the middle of a jump.
enum class DinoCraftState { Wait, Jump };
constexpr const char* NameOf(DinoCraftState s) {
    switch (s) {
        case DinoCraftState::Wait:
            return "wait";
        case DinoCraftState::Jump:
            return "jump";
    }
    return nullptr;
}

class DinoCraft final : public engine::Component {
public:
    static constexpr const char* kWaitState = "DinoWait_1";
    static constexpr const char* kJumpState = "DinoJump_1";
    // The jump hands back to breathing at EndAnimation.
    static constexpr engine::PlayedState kPlayed[] = {{kWaitState, {}}, {kJumpState, {"EndAnimation"}}};

    const char* TypeName() const override { return "DinoCraft"; }
    const engine::OpTable* GetOps() const override;

    void Init();
    // Redraws the equipped items.
    void ChangeSkin();
    void Jump();
    // The end of the jump clip.
    void EndAnimation();

    GameStateRef GM{*this};  // the game state
    engine::Ref<engine::SpriteRenderer> helmet, jaw, weapon, armor;
    engine::Ref<engine::Animator> animator;
    DinoCraftState state = DinoCraftState::Wait;
    engine::Ref<engine::GameObject> radar;

private:
    void SetSprite(const engine::Ref<engine::SpriteRenderer>& part, const std::string& path);
};
