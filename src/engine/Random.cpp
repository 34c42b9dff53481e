#include "engine/Random.hpp"

#include <cmath>
#include <limits>
#include <utility>

namespace engine {

int Random::Range(int a, int b) {
    if (a > b) std::swap(a, b);
    return std::uniform_int_distribution<int>(a, b)(gen_);
}

float Random::Range(float a, float b) {
    if (a > b) std::swap(a, b);
    if (a == b) return a;
    // uniform_real_distribution is half-open; widen by one ulp so b itself can come out.
    float v = std::uniform_real_distribution<float>(a, std::nextafter(b, std::numeric_limits<float>::max()))(gen_);
    return v > b ? b : v;
}

}  // namespace engine
