#pragma once
// Scrap and kills only grow by additions (coins, rewards, counted kills) and are saved as 32-bit ints.
// Left alone, a long game or a hand-edited save carries them past the top of int, where they turn
// negative. So a load clamps them to kMaxCounter and every addition goes through AddToCounter, which
// stops there: more scrap than the game can ever spend, and room to spare below the top of int.
#include <algorithm>
#include <cstdint>

constexpr int kMaxCounter = 999'999'999;

// counter + amount, kept within 0..kMaxCounter.
constexpr int AddToCounter(int counter, int amount) {
    const int64_t sum = int64_t{counter} + int64_t{amount};
    return static_cast<int>(std::clamp<int64_t>(sum, 0, kMaxCounter));
}
