/*
 * Numbers canvases in construction order, scales by screen height and joins the UISystem while
 * enabled.
 */
#include "engine/Canvas.hpp"

#include "engine/UISystem.hpp"

namespace engine {

namespace {

uint64_t g_nextCanvasSerial = 1;

}  // namespace

Canvas::Canvas() : serial_(g_nextCanvasSerial++) {}

float Canvas::ScaleFactor(float screenHeightPx) const {
    // Height 1080 over reference 720 gives 1.5; a reference of 0 gives 1.
    return referenceResolution.y > 0 ? screenHeightPx / referenceResolution.y : 1;
}

void Canvas::OnEnable() {
    engine().Sys<UISystem>().Add(this);
}

void Canvas::OnDisable() {
    if (auto* ui = engine().FindSys<UISystem>()) ui->Remove(this);
}

}  // namespace engine
