#pragma once
// The dinosaur's hit-point bar in the battle HUD; the player writes it at start and on every hit.
//
// `expLine` sits behind the hit-point line as the bar's damage trail: when hit points drop, the
// line jumps down at once and the trail, light, stays a moment at the old level and then drains to
// the new one, so the player sees how much a blow took. It never lags behind a rise.
#include <string>

#include "engine/Deadline.hpp"
#include "engine/Engine.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

class HpBar final : public engine::Component {
public:
    const char* TypeName() const override { return "HpBar"; }

    static constexpr double kTrailHoldSeconds = 0.35;    // game seconds the trail waits after a hit
    static constexpr float kTrailDrainPerSecond = 0.6f;  // fill per game second

    engine::Ref<engine::Image> hpLine;   // fill 0..1 = remaining hit points
    engine::Ref<engine::Image> expLine;  // the damage trail behind hpLine (see above)
    engine::Ref<engine::Text> txt;       // "cur/max"

    // Fill `n` (0..1) and the label `t`.
    void UpdateHp(float n, const std::string& t);
    // Every frame: the trail follows the line.
    void Update() override;

private:
    engine::Deadline hold_;  // the trail keeps its place until this is due (game time)
};
