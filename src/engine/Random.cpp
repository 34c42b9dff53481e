#include "engine/Random.hpp"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
constexpr int kFloatBits = 24;                                  // a float's significand
constexpr double kFloatSteps = double((1u << kFloatBits) - 1);  // 2^24 - 1: the top value maps to b
}  // namespace

int Random::Range(int a, int b) {
    if (a > b) std::swap(a, b);
    // At most 2^32 results, so the span fits in 64 bits without overflow.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a)) + 1;
    // 2^64 mod span: the lowest outputs, one short cycle of the residues; the rest is whole cycles.
    const uint64_t rejectBelow = (0 - span) % span;
    uint64_t x = gen_();
    while (x < rejectBelow) x = gen_();
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(x % span));
}

float Random::Range(float a, float b) {
    if (a > b) std::swap(a, b);
    const double u = static_cast<double>(gen_() >> (64 - kFloatBits)) / kFloatSteps;  // 0..1, both ends
    const double v = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * u;
    return std::clamp(static_cast<float>(v), a, b);
}

}  // namespace engine
