#pragma once
// Statistics panel: the six damage counters of the game state, and a reset.
#include "engine/Engine.hpp"

namespace engine {
class Text;
}

class Stats final : public engine::Component {
public:
    const char* TypeName() const override { return "Stats"; }
    const engine::OpTable* GetOps() const override;

    engine::Ref<engine::Text> txtBullet, txtJaw, txtPunch, txt_speed, txt_spell_1, txt_spell_2;

    // First frame the panel is shown: the labels.
    void Start() override;
    // Each time the panel is shown again (the pause screen opens it): fresh numbers, not the ones of
    // the last time it was open.
    void OnEnable() override;
    // Clears the six counters and rewrites the labels.
    void Reset();

private:
    void ShowCounters();
};
