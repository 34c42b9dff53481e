/*
 * Turns the platform's safe area into anchors, as fractions of the screen size, and skips the work
 * while neither has changed since the last fit.
 */
#include "engine/SafeArea.hpp"

#include "engine/RectTransform.hpp"
#include "engine/UISystem.hpp"

namespace engine {

void SafeArea::Apply() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    const auto& p = engine().platform();
    if (!rt || p.screenWidth <= 0 || p.screenHeight <= 0) return;
    if (p.safeArea == applied_ && p.screenWidth == appliedW_ && p.screenHeight == appliedH_) return;
    applied_ = p.safeArea;
    appliedW_ = p.screenWidth;
    appliedH_ = p.screenHeight;
    float w = static_cast<float>(p.screenWidth), h = static_cast<float>(p.screenHeight);
    // On a screen 1000 wide, an area at x 50 with width 900 gives anchors 0.05 and 0.95.
    rt->anchorMin = {p.safeArea.x / w, p.safeArea.y / h};
    rt->anchorMax = {(p.safeArea.x + p.safeArea.w) / w, (p.safeArea.y + p.safeArea.h) / h};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, 0};
}

void SafeArea::OnEnable() {
    // Forgets the last fit, so Apply writes the anchors again even on an unchanged screen.
    applied_ = Rect{-1, -1, -1, -1};
    Apply();
    engine().Sys<UISystem>().Add(this);
}

void SafeArea::OnDisable() {
    if (auto* ui = engine().FindSys<UISystem>()) ui->Remove(this);
}

}  // namespace engine
