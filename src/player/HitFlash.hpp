#pragma once
// Makes every hit on the dinosaur show: its parts flash red for a moment and a red damage number
// of its own rises over its head. It only watches the player's hit points (whatever took them:
// an enemy's blow, a shot, a boss), so the rules of damage stay the player's.
#include <vector>

#include "engine/Deadline.hpp"
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"

class Player;
namespace engine {
class SpriteRenderer;
}

class HitFlash final : public engine::Component {
public:
    const char* TypeName() const override { return "HitFlash"; }

    static constexpr float kFlashSeconds = 0.14f;  // game seconds the parts stay red
    inline static const engine::Color kTint{1.f, 0.38f, 0.34f, 1.f};
    inline static const engine::Color kNumberColor = engine::Color::Rgb(255, 72, 60);

    engine::Ref<Player> player;          // the dinosaur watched (configured)
    engine::Vec2 numberOffset{1, 2.6f};  // world units from the dinosaur's feet to its number

    // The parts that flash (configured: the body, not the spells riding on the gun).
    void AddPart(engine::SpriteRenderer* renderer);
    // First frame: remembers the parts' own colours.
    void Start() override;
    // Every frame, after the player's own update: a loss of hit points flashes and shows a number;
    // the flash ends after kFlashSeconds.
    void LateUpdate() override;
    bool flashing() const { return flashing_; }

private:
    void Tint(bool on);

    struct Part {
        engine::Ref<engine::SpriteRenderer> renderer;
        engine::Color color;
    };
    std::vector<Part> parts_;
    std::vector<engine::Ref<engine::SpriteRenderer>> configured_;
    float lastHp_ = -1;          // hit points seen last frame; -1 before the first look
    bool flashing_ = false;      // the parts are tinted
    engine::Deadline flashEnd_;  // while flashing: the end of the flash (game time)
};
