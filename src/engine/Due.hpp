#pragma once
// "Has this moment come?" — the one test every timer of the engine and the game uses.
// Frame times are sums of 1/fps, so 30 frames of 1/60 s may add up to 0.49999999…; a wait of
// 0.5 s must still end on frame 30. kTimeEpsilon (seconds) absorbs that rounding.
namespace engine {

inline constexpr double kTimeEpsilon = 1e-7;

// True when `now` (seconds) has reached `at` (seconds), within kTimeEpsilon.
constexpr bool IsDue(double now, double at) {
    return now + kTimeEpsilon >= at;
}

// The same test for times kept in float seconds (the spells' end times). A float holds the game
// clock only to about 1e-5 s after a few minutes of play, far coarser than kTimeEpsilon, so these
// allow a millisecond: an end time a hair past the frame clock counts as reached.
inline constexpr float kFloatTimeSlack = 0.001f;

// True when `now` (float seconds) has reached `at` (float seconds), within kFloatTimeSlack.
constexpr bool IsDueFloat(float now, float at) {
    return now + kFloatTimeSlack >= at;
}

}  // namespace engine
