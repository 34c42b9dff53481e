/*
 * Turns anchors, pivots and scales into pixel rectangles. ScreenFrame starts a chain, ChildFrame
 * extends it by one rect transform per level, and ScreenRectOf converts a finished frame to
 * top-left pixels. Local scale never enters the layout rect, only the a and b factors, so children
 * anchor to an unscaled parent.
 */
#include "engine/UIFrame.hpp"

#include <utility>

#include "engine/Canvas.hpp"
#include "engine/RectTransform.hpp"

namespace engine {

namespace {

constexpr float kDefaultReferenceHeight = 1080;  // for rects with no canvas above them

}  // namespace

UIFrame ScreenFrame(float w, float h, float scale) {
    UIFrame f;
    f.layout = Rect{0, 0, w, h};
    f.scale = scale;
    return f;
}

UIFrame ChildFrame(const UIFrame& parent, const RectTransform& rt) {
    const Rect& p = parent.layout;
    const float s = parent.scale;
    float ax0 = p.x + rt.anchorMin.x * p.w, ax1 = p.x + rt.anchorMax.x * p.w;
    float ay0 = p.y + rt.anchorMin.y * p.h, ay1 = p.y + rt.anchorMax.y * p.h;
    Vec2 offset = rt.anchoredPosition + rt.transform().localPosition.xy();
    // Stretched anchors make sizeDelta a difference: anchors 0 to 1 with sizeDelta -20 give the
    // parent's width less 20 units.
    float w = (ax1 - ax0) + rt.sizeDelta.x * s;
    float h = (ay1 - ay0) + rt.sizeDelta.y * s;
    float px = ax0 + (ax1 - ax0) * rt.pivot.x + offset.x * s;
    float py = ay0 + (ay1 - ay0) * rt.pivot.y + offset.y * s;
    UIFrame f;
    f.layout = Rect{px - w * rt.pivot.x, py - h * rt.pivot.y, w, h};
    f.scale = s;
    // This rect's scale about its pivot, then everything above.
    Vec3 ls = rt.transform().localScale;
    // Pivot at 960, layout 910 to 1010, scale 2: a = 2, b = -960, so 860 to 1060.
    f.ax = parent.ax * ls.x;
    f.bx = parent.ax * px * (1 - ls.x) + parent.bx;
    f.ay = parent.ay * ls.y;
    f.by = parent.ay * py * (1 - ls.y) + parent.by;
    return f;
}

Rect ScreenRectOf(const UIFrame& f, float screenH) {
    float x0 = f.ax * f.layout.x + f.bx, x1 = f.ax * (f.layout.x + f.layout.w) + f.bx;
    float y0 = f.ay * f.layout.y + f.by, y1 = f.ay * (f.layout.y + f.layout.h) + f.by;
    // A negative scale mirrors the edges; swapping keeps width and height positive.
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    return Rect{x0, screenH - y1, x1 - x0, y1 - y0};
}

float ScaleAt(const GameObject& go, float screenH) {
    for (const GameObject* g = &go; g; g = g->transform.parent())
        if (auto* c = g->GetComponent<Canvas>()) return c->ScaleFactor(screenH);
    return screenH / kDefaultReferenceHeight;
}

}  // namespace engine
