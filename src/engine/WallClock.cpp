/*
 * Reads the time from the pinned function when one is set, otherwise from the system clock.
 */
#include "engine/WallClock.hpp"

#include <chrono>

namespace engine {

namespace {

// A function-local static, so it is ready even during static initialisation.
std::function<int64_t()>& Pinned() {
    static std::function<int64_t()> pinned;
    return pinned;
}

}  // namespace

int64_t WallClockMillis() {
    if (const auto& pinned = Pinned()) return pinned();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void PinWallClock(std::function<int64_t()> millis) {
    Pinned() = std::move(millis);
}

}  // namespace engine
