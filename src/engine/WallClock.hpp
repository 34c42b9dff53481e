#pragma once
// The device's calendar clock (UTC milliseconds since 1970) as the game reads it: the craft screen's
// ad cool-down, the reminders' fire times, the event log's stamps. A replay pins it to the recorded
// start plus the loop time, so a run and its playback read the same times.
#include <cstdint>
#include <functional>

namespace engine {

int64_t WallClockMillis();
inline int64_t WallClockSeconds() {
    return WallClockMillis() / 1000;
}
// Replaces the clock for the whole process; an empty function gives the system clock back.
void PinWallClock(std::function<int64_t()> millis);

}  // namespace engine
