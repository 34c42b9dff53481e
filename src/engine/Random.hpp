#pragma once
// The one seeded generator for all game draws.
//
// The draws are written here over the raw 64-bit output of mt19937_64 (whose sequence for a seed the
// C++ standard fixes), not through the standard distributions (whose algorithms each library chooses),
// so one seed plays one game with libstdc++, libc++ or a web build:
// - Range(int a, int b): uniform over a..b, both ends included, without modulo bias: an output x
//   below 2^64 mod span (the part of the 64-bit range that would favour the low results) is drawn
//   again, then the result is a + x mod span. The chance of a second step is below 2^-32 for any
//   span, so it is one generator step per draw in practice.
// - Range(float a, float b): a + (b - a) * u / (2^24 - 1), where u is the top 24 bits of one output, so
//   u = 0 gives a and u = 2^24 - 1 gives b exactly: both ends included, 2^24 evenly spaced values.
//   Worked in double and clamped to a..b so rounding never leaves the range.
// Both swap a > b. Value() is Range(0, 1).
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void Seed(uint64_t seed) { gen_.seed(seed); }
    // Uniform a..b, both included (a > b is swapped).
    int Range(int a, int b);
    // Uniform a..b, both included (a > b is swapped).
    float Range(float a, float b);
    // Uniform 0..1, both included.
    float Value() { return Range(0.f, 1.f); }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
