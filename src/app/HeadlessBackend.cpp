#include <SDL.h>

#include "app/Backend.hpp"
#include "engine/Engine.hpp"

namespace app {

namespace {

// Nothing to show and nothing to hear: the screen has the size asked for (1280x720 by default, the
// window's), so screenshots and button rectangles match a window of that size.
class HeadlessBackend final : public Backend {
public:
    HeadlessBackend(engine::Engine& engine, int fps, ScreenOptions screen)
        : engine_(engine), frameSeconds_(1.0 / (fps > 0 ? fps : 60)), screen_(screen) {}

    bool Open(std::string& /*error*/) override {
        // Screenshots filter the art as the window does.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        engine::PlatformInfo& p = engine_.platform();
        p.screenWidth = screen_.width;
        p.screenHeight = screen_.height;
        p.safeArea = {0, 0, static_cast<float>(screen_.width), static_cast<float>(screen_.height)};
        engine_.SetFocus(true);
        return true;
    }
    bool PollEvents() override { return true; }
    double NextFrameSeconds() override { return frameSeconds_; }
    void Present() override {}
    bool IsHeadless() const override { return true; }

private:
    engine::Engine& engine_;
    double frameSeconds_;  // seconds of virtual time per frame
    ScreenOptions screen_;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(engine::Engine& engine, int fps, ScreenOptions screen) {
    return std::make_unique<HeadlessBackend>(engine, fps, screen);
}

}  // namespace app
