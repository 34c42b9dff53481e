/*
 * Sets the camera's orthographic size from the screen's aspect ratio, at the start and again
 * whenever LateUpdate sees a size other than the one Fit last recorded.
 */
#include "core/CameraZoom.hpp"

#include "engine/Renderer2D.hpp"

namespace {
constexpr float kWideAspect = 2.1f;  // from this aspect on the size stays at kWideSize
constexpr float kWideSize = 5.0f;    // world units
}  // namespace

float CameraZoomSize(float aspect) {
    // 2:1 gives (3 - 2) * 4 = 4.
    return aspect < kWideAspect ? (3.0f - aspect) * 4.0f : kWideSize;
}

void CameraZoom::Start() {
    Fit();
}

void CameraZoom::LateUpdate() {
    const auto& p = engine().platform();
    if (p.screenWidth != fittedWidth_ || p.screenHeight != fittedHeight_) Fit();
}

void CameraZoom::Fit() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) camera = gameObject().GetComponent<engine::Camera>();
    const auto& p = engine().platform();
    // Returns before recording the size, so LateUpdate keeps trying each frame.
    if (!camera || p.screenWidth <= 0 || p.screenHeight <= 0) return;
    fittedWidth_ = p.screenWidth;
    fittedHeight_ = p.screenHeight;
    camera->orthographicSize =
        CameraZoomSize(static_cast<float>(p.screenWidth) / static_cast<float>(p.screenHeight));
}
