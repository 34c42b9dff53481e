/*
 * Steps the body on the calling thread, then returns Finish's exit code.
 */
#include "app/FrameLoop.hpp"

namespace app {

int RunFrameLoop(std::unique_ptr<LoopBody> body) {
    while (body->Step()) {
    }
    return body->Finish();
}

}  // namespace app
