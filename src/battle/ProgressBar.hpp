#pragma once
// The level progress bar of the battle HUD: the stage and level title, and a bar with a percentage
// that creeps toward the share of enemies killed.
#include <string>

#include "engine/Engine.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ProgressBar final : public engine::Component {
public:
    const char* TypeName() const override { return "ProgressBar"; }

    static constexpr float kStep = 0.005f;  // fill gained per fixed step while moving

    engine::Ref<engine::Image> line;     // fill 0..1
    engine::Ref<engine::Text> stageTxt;  // title
    engine::Ref<engine::Text> persentTxt;
    bool isMove = false;
    float curP = 0;  // fill shown, 0..1
    float maxP = 0;  // fill aimed at, 0..1

    // Title `txt`, an empty bar at "0%".
    void Init(const std::string& txt);
    // New target fill `n` (0..1); the bar moves there step by step.
    void UpdateLine(float n);
    // Every fixed step: one step toward the target.
    void FixedUpdate() override;

private:
    void Show();
};
