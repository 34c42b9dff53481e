/*
 * Fits the element into the free room between its neighbours, working in screen pixels and
 * converting the shift back to reference units. Start records the home place, without which Fit
 * does nothing; LateUpdate then repeats the fit from that place.
 */
#include "battle/HudFit.hpp"

#include <algorithm>

#include "engine/UI.hpp"

void HudFit::Start() {
    if (auto* rt = gameObject().GetComponent<engine::RectTransform>()) {
        home_ = rt->anchoredPosition;
        homed_ = true;
    }
    Fit();
}

void HudFit::LateUpdate() {
    Fit();
}

void HudFit::Fit() {
    auto* rt = gameObject().GetComponent<engine::RectTransform>();
    if (!rt || !homed_ || rt->sizeDelta.x <= 0) return;
    // Undoes the previous fit before measuring; otherwise the shrunken size would count as the
    // full one.
    rt->anchoredPosition = home_;
    transform().localScale = {1, 1, 1};
    const engine::Rect at = rt->ScreenRect();
    if (at.w <= 0) return;
    const float perUnit = at.w / rt->sizeDelta.x;  // screen pixels per reference unit here
    float from = 0, to = static_cast<float>(engine().platform().screenWidth);
    if (auto* l = left.get(); l && l->gameObject().activeInHierarchy()) {
        const engine::Rect r = l->ScreenRect();
        from = r.x + r.w + gap * perUnit;
    }
    if (auto* r = right.get(); r && r->gameObject().activeInHierarchy())
        to = r->ScreenRect().x - gap * perUnit;

    const float room = to - from;
    float scale = 1;
    if (room < at.w) scale = std::max(minScale, room / at.w);
    const float width = at.w * scale;
    // Scaling keeps the pivot in place; the rect's centre then lies this far from its left edge.
    const float centre = at.x + at.w * rt->pivot.x + (0.5f - rt->pivot.x) * width;
    float wanted = centre;
    // Too little room centres the element, which also keeps the clamp bounds in order. With room
    // from 100 to 400, width 200 and centre 350, the clamp gives 300.
    if (room <= width)
        wanted = (from + to) / 2;
    else
        wanted = std::clamp(centre, from + width / 2, to - width / 2);
    transform().localScale = {scale, scale, 1};
    rt->anchoredPosition.x = home_.x + (wanted - centre) / perUnit;
}
