/*
 * Keeps a value within its range and shows it through the anchors of the fill and handle rects.
 * Presses and drags both become a position along the rect's width, then a value passed through
 * SetValue, so they notify just as a call from code does.
 */
#include "engine/Slider.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Constrain(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Constrain(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float before = value_;
    SetValueWithoutNotify(v);
    // Compares the value after clamping and rounding, so a drag that stays on the same whole
    // number is silent.
    if (value_ != before && onValueChanged) onValueChanged(value_);
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. A reversed range works: from 10 to 0, value 7.5 gives
    // 0.25.
    return maxValue == minValue ? 0 : Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    if (auto* fill = fillRect.get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {n, 1};
        fill->anchoredPosition = {0, 0};
        fill->sizeDelta = {0, 0};
    }
    if (auto* handle = handleRect.get()) {
        handle->anchorMin = {n, 0};
        handle->anchorMax = {n, 1};
        handle->anchoredPosition = {0, 0};
    }
}

void Slider::SetFromPointer(Vec2 px) {
    if (!IsInteractable()) return;
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->ScreenRect();
    if (r.w <= 0) return;
    float n = Mathf::Clamp01((px.x - r.x) / r.w);
    SetValue(minValue + (maxValue - minValue) * n);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    SetFromPointer(e.position);
}
void Slider::OnDrag(const PointerEvent& e) {
    SetFromPointer(e.position);
}

}  // namespace engine
