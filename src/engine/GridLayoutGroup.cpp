/*
 * Turns a list of children into a grid by writing anchors, size and position straight into their
 * RectTransforms. Enabling the component lays the grid out once and then registers it with
 * UISystem; disabling unregisters it. SetLayout keeps no state between calls, so it can be
 * repeated after children or settings change.
 */
#include "engine/GridLayoutGroup.hpp"

#include <algorithm>

#include "engine/RectTransform.hpp"
#include "engine/UIFrame.hpp"
#include "engine/UISystem.hpp"

namespace engine {

void GridLayoutGroup::SetLayout() {
    const int cols = std::max(columns, 1);
    float startX = paddingLeft;
    if (childAlignment == GridAlignment::UpperCenter) {
        if (auto* own = gameObject().GetComponent<RectTransform>()) {
            float h = static_cast<float>(engine().platform().screenHeight);
            // Screen pixels divided by the scale give reference units, the unit of cellSize and
            // spacing.
            float widthRef = own->ScreenRectFor(static_cast<float>(engine().platform().screenWidth), h).w /
                             ScaleAt(gameObject(), h);
            int used = 0;
            for (auto* ch : transform().children())
                if (ch->activeSelf() && ch->GetComponent<RectTransform>()) ++used;
            // Centres the fullest row; a shorter last row starts at the same x. Five children in 3
            // columns of 100 with spacing 10 make a 320 row, so a width of 500 gives startX 90.
            // paddingLeft plays no part here.
            int n = std::min(used, cols);
            float rowWidth = n * cellSize.x + std::max(n - 1, 0) * spacing.x;
            startX = (widthRef - rowWidth) / 2;
        }
    }
    int i = 0;
    for (auto* ch : transform().children()) {
        if (!ch->activeSelf()) continue;
        auto* rt = ch->GetComponent<RectTransform>();
        if (!rt) continue;
        int col = i % cols, row = i / cols;
        // Anchored to the parent's upper left with y up, so lower rows go negative. The pivot
        // terms move from cell corner to pivot: a 100 x 100 first cell with a centred pivot and no
        // padding lands at (50, -50).
        rt->anchorMin = rt->anchorMax = Vec2{0, 1};
        rt->sizeDelta = cellSize;
        rt->anchoredPosition =
            Vec2{startX + col * (cellSize.x + spacing.x) + rt->pivot.x * cellSize.x,
                 -(paddingTop + row * (cellSize.y + spacing.y)) - (1 - rt->pivot.y) * cellSize.y};
        // Advances only for placed children, so skipped ones leave no gap.
        ++i;
    }
}

void GridLayoutGroup::OnEnable() {
    SetLayout();
    engine().Sys<UISystem>().Add(this);
}

void GridLayoutGroup::OnDisable() {
    if (auto* ui = engine().FindSys<UISystem>()) ui->Remove(this);
}

}  // namespace engine
