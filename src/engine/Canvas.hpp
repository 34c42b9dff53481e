#pragma once
// The root of a UI tree: its reference resolution scales every rect below it to the screen.
#include "engine/Engine.hpp"

namespace engine {

class Canvas final : public Component {
public:
    Canvas();
    const char* TypeName() const override { return "Canvas"; }

    Vec2 referenceResolution{1920, 1080};  // reference units of every rect below
    int sortingOrder = 0;                  // canvases draw in this order (then creation)

    // Screen pixels per reference unit ("scale with screen size", matching the height).
    float ScaleFactor(float screenHeightPx) const;
    uint64_t creationIndex() const { return serial_; }
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t serial_;
};

}  // namespace engine
