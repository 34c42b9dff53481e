#pragma once
// Keeps a HUD element clear of its neighbours in a row across the top of the screen, from 4:3 to
// 21:9: every frame it starts from its home place (where it was built), slides sideways no further
// than it must to keep `gap` reference units from the right edge of `left` and the left edge of
// `right`, and where the row is too narrow for it, shrinks to fit (down to `minScale`). A resized
// window is laid out again in the same frame.
#include "engine/Engine.hpp"
#include "engine/Math.hpp"

namespace engine {
class RectTransform;
}

class HudFit final : public engine::Component {
public:
    const char* TypeName() const override { return "HudFit"; }

    engine::Ref<engine::RectTransform> left, right;  // neighbours; either may be unset
    float gap = 24;                                  // reference units kept free on each side
    float minScale = 0.6f;                           // the smallest it may shrink to

    // First frame: remembers its home place.
    void Start() override;
    // Every frame, before drawing: places itself (see above).
    void LateUpdate() override;
    // The same at once, for the current screen.
    void Fit();

private:
    engine::Vec2 home_{};
    bool homed_ = false;
};
