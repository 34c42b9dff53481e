#pragma once
// Who turns the frames. On the desktop and in every headless run a plain loop does; in the browser
// the page's frame callback does, because a page may not keep its thread. The frame itself is the
// same everywhere: LoopBody::Step.
#include <memory>

namespace engine {
class Engine;
}

namespace app {

class LoopBody {
public:
    virtual ~LoopBody() = default;
    // One frame; false once the run is over.
    virtual bool Step() = 0;
    // Runs once after the last frame; the program's exit code.
    virtual int Finish() = 0;
    virtual bool IsHeadless() const = 0;
    virtual engine::Engine& engine() = 0;
};

// Runs `body` frame by frame to its end and returns its exit code. In the browser a window run
// returns kExitOk at once and its frames go on from the page's frame callback until the run ends.
int RunFrameLoop(std::unique_ptr<LoopBody> body);

}  // namespace app
