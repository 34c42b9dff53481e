#include "app/Backend.hpp"
#include "engine/Engine.hpp"

namespace app {

namespace {

// Nothing to show and nothing to hear: the screen keeps the platform's size (1280x720 unless a test
// changes it) so screenshots and button rectangles match the window's defaults.
class HeadlessBackend final : public Backend {
public:
    HeadlessBackend(engine::Engine& engine, int fps) : engine_(engine), frameSeconds_(1.0 / (fps > 0 ? fps : 60)) {}

    bool Open(std::string& /*error*/) override {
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
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(engine::Engine& engine, int fps) {
    return std::make_unique<HeadlessBackend>(engine, fps);
}

}  // namespace app
