#pragma once
// An operation that finishes later (a web request, a loading step). Its completion is only ever
// observed on the main thread: IsDone() flips there, so a routine awaiting it resumes in a normal
// frame step and game data needs no locks.
#include <memory>

namespace engine {

class AsyncOp {
public:
    virtual ~AsyncOp() = default;
    // True once the result is ready for the main thread to read.
    virtual bool IsDone() const = 0;
    // Ask the operation to stop; it still becomes done (with a cancelled/failed result).
    virtual void Cancel() {}
};

using AsyncOpPtr = std::shared_ptr<AsyncOp>;

}  // namespace engine
