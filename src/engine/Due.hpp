#pragma once
// "Has this moment come?" — the due rule. Routine waits, delayed calls, tweens, animation events, a
// sound's end and the fixed steps ask it here; the game's own timers ask it through engine::Deadline
// (engine/Deadline.hpp).
// Frame times are sums of 1/fps, so 30 frames of 1/60 s may add up to 0.49999999…; a wait of
// 0.5 s must still end on frame 30. kTimeEpsilon (seconds) absorbs that rounding.
namespace engine {

inline constexpr double kTimeEpsilon = 1e-7;

// True when `now` (seconds) has reached `at` (seconds), within kTimeEpsilon.
constexpr bool IsDue(double now, double at) {
    return now + kTimeEpsilon >= at;
}

}  // namespace engine
