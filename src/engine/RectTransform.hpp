#pragma once
#include "engine/Engine.hpp"

namespace engine {

// A rectangle relative to the parent's rect (the nearest ancestor RectTransform, or the canvas: the
// whole screen). Sizes and positions are reference units; the transform's localScale scales the
// rect (and its children) about its pivot, and its localPosition (x, y) adds to anchoredPosition so
// transform tweens move UI elements too.
class RectTransform final : public Component {
public:
    const char* TypeName() const override { return "RectTransform"; }

    Vec2 anchorMin{0.5f, 0.5f};  // 0..1 of the parent rect, (0, 0) = bottom-left
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};       // 0..1 of this rect
    Vec2 anchoredPosition{0, 0};  // pivot from the anchors' reference point, reference units
    Vec2 sizeDelta{100, 100};     // size beyond the anchors' span, reference units

    // Screen pixels, origin top-left, for the platform's screen size.
    Rect ScreenRect() const;
    Rect ScreenRectFor(float screenWidthPx, float screenHeightPx) const;
    // The anchors spanning the whole parent, no offsets.
    void Stretch();
};

}  // namespace engine
