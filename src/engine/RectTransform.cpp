/*
 * Resolves a UI element's anchored rectangle to screen pixels by starting from a frame for the
 * whole screen and narrowing it through one RectTransform after another, outermost ancestor first.
 */
#include "engine/RectTransform.hpp"

#include <vector>

#include "engine/Canvas.hpp"
#include "engine/UIFrame.hpp"

namespace engine {

Rect RectTransform::ScreenRect() const {
    const auto& p = engine().platform();
    return ScreenRectFor(static_cast<float>(p.screenWidth), static_cast<float>(p.screenHeight));
}

Rect RectTransform::ScreenRectFor(float w, float h) const {
    // The chain from the nearest canvas (the whole screen) down to this object.
    std::vector<const GameObject*> chain;
    for (const GameObject* g = &gameObject(); g; g = g->transform.parent()) {
        // The canvas object stays out of the chain; with no canvas above, the chain runs up to the
        // root.
        if (g->GetComponent<Canvas>()) break;
        chain.push_back(g);
    }
    UIFrame f = ScreenFrame(w, h, ScaleAt(gameObject(), h));
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (auto* rt = (*it)->GetComponent<RectTransform>()) f = ChildFrame(f, *rt);
    return ScreenRectOf(f, h);
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

}  // namespace engine
