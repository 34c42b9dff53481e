#pragma once
// A moment that game code waits for: started on a clock for some seconds, then asked whether it has
// come. It answers with IsDue's rule, like the engine's routine waits, delayed calls and tweens, so
// a deadline that lands exactly on a frame, or on the end of an animation clip, is reached there.
//
//   engine::Deadline reload;                        // due from the start until it is started
//   reload.Start(engine().time(), 1.5);             // due 1.5 s of game time from now
//   if (reload.IsDue(engine().time())) ...          // true from that frame on
//
// The clock is the caller's: scaled game time for play (a pause stops it), unscaled time for what
// keeps going in a pause. A deadline only remembers two moments of that clock; it never reads one.
#include "engine/Due.hpp"

namespace engine {

struct Deadline {
    double start = 0;  // seconds on the caller's clock when it was started
    double at = 0;     // seconds on that clock when it is due

    // A deadline at the moment `at` (seconds), as if started then for no time.
    static constexpr Deadline At(double at) { return {at, at}; }

    // Due `seconds` after `now` (both seconds of the same clock).
    constexpr void Start(double now, double seconds) {
        start = now;
        at = now + seconds;
    }
    // True once `now` has reached the due moment.
    constexpr bool IsDue(double now) const { return engine::IsDue(now, at); }
    // Seconds still to wait; 0 once due.
    constexpr double Remaining(double now) const { return IsDue(now) ? 0 : at - now; }
    // Seconds since the start.
    constexpr double Elapsed(double now) const { return now - start; }
};

}  // namespace engine
