/*
 * Measures the HUD row afresh on each call, in screen pixels first and then, through the main
 * camera, as a world height.
 */
#include "battle/HudBand.hpp"

#include <algorithm>
#include <limits>

#include "engine/RectTransform.hpp"
#include "engine/Renderer2D.hpp"

float HudBand::FloorPixels() const {
    float floor = 0;
    for (const auto& ref : parts) {
        const engine::RectTransform* rt = ref.get();
        if (!rt || !rt->gameObject().activeInHierarchy()) continue;
        const engine::Rect r = rt->ScreenRect();
        // Screen y grows downward, so the largest bottom edge is the lowest: 60 and 84 give 84.
        floor = std::max(floor, r.y + r.h);
    }
    return floor;
}

float HudBand::WorldFloor() const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::numeric_limits<float>::infinity();
    return camera->ScreenToWorldPoint({0, FloorPixels()}).y;
}
