// The wide-screen zoom: the half-height follows the aspect up to 2.1, then stays at 5.
#include <gtest/gtest.h>

#include "core/CameraZoom.hpp"
#include "engine/Renderer2D.hpp"

namespace {

TEST(CameraZoom, SizeByAspect) {
    // Below 2.1 the expected sizes follow 12 - 4 * aspect: 2.05 gives 3.8 and 4:3 gives 6.6667. At
    // 2.1 the formula would give 3.6, but the size jumps to 5, so 2.09 and 2.1 guard both sides of
    // the step.
    const std::vector<std::pair<float, float>> cases = {
        {16.0f / 9.0f, 4.8889f}, {2.0f, 4.0f}, {2.05f, 3.8f}, {2.09f, 3.64f}, {2.1f, 5.0f}, {2.4f, 5.0f},
        {4.0f / 3.0f, 6.6667f},
    };
    for (const auto& [aspect, size] : cases) EXPECT_NEAR(CameraZoomSize(aspect), size, 1e-3) << aspect;
}

TEST(CameraZoom, FirstFrameSetsTheMainCameraFromTheScreen) {
    struct Case {
        int width, height;  // pixels
        float size;         // world units
    };
    const Case cases[] = {{1280, 720, 4.8889f}, {2100, 1000, 5.0f}, {2000, 1000, 4.0f}};
    for (const Case& c : cases) {
        engine::Engine engine;
        // The screen is set before the first frame, which is when the component reads it. 2100 by
        // 1000 meets the limit of 2.1 exactly.
        engine.platform().screenWidth = c.width;
        engine.platform().screenHeight = c.height;
        engine::GameObject* cam = engine.CreateObject("Main Camera");
        auto* camera = cam->AddComponent<engine::Camera>();
        cam->AddComponent<CameraZoom>();
        EXPECT_EQ(camera->orthographicSize, 5.0f);  // nothing before the first frame
        engine.RunFrames(1);
        EXPECT_NEAR(camera->orthographicSize, c.size, 1e-3) << c.width << "x" << c.height;
    }
}

TEST(CameraZoom, AResizedScreenIsFittedAgainInTheSameFrame) {
    engine::Engine engine;
    engine::GameObject* cam = engine.CreateObject("Main Camera");
    auto* camera = cam->AddComponent<engine::Camera>();
    cam->AddComponent<CameraZoom>();
    // The screen size is not set here, so this expects the platform's default to be 16:9.
    engine.RunFrames(1);
    EXPECT_NEAR(camera->orthographicSize, 4.8889f, 1e-3);
    engine.platform().screenWidth = 1024;
    engine.platform().screenHeight = 768;
    engine.RunFrames(1);
    EXPECT_NEAR(camera->orthographicSize, 6.6667f, 1e-3);
    // Left alone while the screen keeps its size.
    camera->orthographicSize = 3;
    engine.RunFrames(1);
    // 3 does not fit a 4:3 screen, so it survives only if the component writes the size when the
    // screen changes and not in every frame.
    EXPECT_EQ(camera->orthographicSize, 3.0f);
}

}  // namespace
