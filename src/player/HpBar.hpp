#pragma once
// The dinosaur's hit-point bar in the battle HUD; the player writes it at start and on every hit.
#include <string>

#include "engine/Engine.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

class HpBar final : public engine::Component {
public:
    const char* TypeName() const override { return "HpBar"; }

    engine::Ref<engine::Image> hpLine;   // fill 0..1 = remaining hit points
    engine::Ref<engine::Image> expLine;  // decoration under the bar; nothing drives it
    engine::Ref<engine::Text> txt;       // "cur/max"

    // Fill `n` (0..1) and the label `t`.
    void UpdateHp(float n, const std::string& t);
};
