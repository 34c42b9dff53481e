#include "core/CameraZoom.hpp"

#include "engine/Renderer2D.hpp"

namespace {
constexpr float kWideAspect = 2.1f;  // from this aspect on the size stays at kWideSize
constexpr float kWideSize = 5.0f;    // world units
}  // namespace

float CameraZoomSize(float aspect) {
    return aspect < kWideAspect ? (3.0f - aspect) * 4.0f : kWideSize;
}

void CameraZoom::Start() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) camera = gameObject().GetComponent<engine::Camera>();
    const auto& p = engine().platform();
    if (!camera || p.screenWidth <= 0 || p.screenHeight <= 0) return;
    camera->orthographicSize =
        CameraZoomSize(static_cast<float>(p.screenWidth) / static_cast<float>(p.screenHeight));
}
