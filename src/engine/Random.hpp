#pragma once
// The one seeded generator for all game draws. Both integer and real ranges include both ends.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void Seed(uint64_t seed) { gen_.seed(seed); }
    // Uniform a..b, both included (a > b is swapped).
    int Range(int a, int b);
    // Uniform a..b, both included.
    float Range(float a, float b);
    // Uniform 0..1, both included.
    float Value() { return Range(0.f, 1.f); }
    std::mt19937_64& generator() { return gen_; }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
