#pragma once
// The band across the top of the battle screen that the HUD's top row covers: the dinosaur's bar,
// the progress bar or the boss bar, the pause button and, in the last battle, the kill counter.
// What floats in the world (the damage numbers) keeps below it. Its floor is the lowest bottom
// edge of the row's parts that are shown, so it follows the layout on every screen.
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Ref.hpp"

namespace engine {
class RectTransform;
}

class HudBand final : public engine::Component {
public:
    const char* TypeName() const override { return "HudBand"; }

    std::vector<engine::Ref<engine::RectTransform>> parts;  // the top row (scene)

    // Screen pixels from the top of the screen down to the floor; 0 when no part is shown.
    float FloorPixels() const;
    // World y of the floor as the main camera shows it now; +infinity without a camera.
    float WorldFloor() const;
};
