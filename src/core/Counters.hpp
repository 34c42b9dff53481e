#pragma once
// Every count the game keeps adding to (scrap, kills, the damage statistics, the last battle's
// kills, retries) grows without bound in long play, and an int carried past its top is undefined
// behaviour that in practice turns negative. So every such addition goes through AddToCounter, which
// stops at a cap instead. Scrap and kills are saved as 32-bit ints: a load clamps them to kMaxCounter
// and they stop there, more scrap than the game can ever spend and room to spare below the top of
// int. Counts that are only shown or used in memory stop at the top of int.
#include <algorithm>
#include <cstdint>
#include <limits>

constexpr int kMaxCounter = 999'999'999;
constexpr int kTopOfInt = std::numeric_limits<int>::max();

// counter + amount, kept within 0..cap.
constexpr int AddToCounter(int counter, int amount, int cap = kMaxCounter) {
    const int64_t sum = int64_t{counter} + int64_t{amount};
    return static_cast<int>(std::clamp<int64_t>(sum, 0, cap));
}
