#pragma once
// The level tables: how many enemies of each type every level of every stage has (enData).
#include <array>

namespace levels {

using TableRow = std::array<int, 5>;
using Table = std::array<TableRow, 111>;

inline constexpr int kMapRows = 25;         // five stages of five levels per map
inline constexpr int kLastBattleRow = 100;  // rows 100..109: the ten levels of the last battle

// Enemy counts of types 1..5 for the five stages of one map, level by level.
// clang-format off
inline constexpr std::array<TableRow, kMapRows> kMapLevels = {{
    {3, 0, 0, 0, 0}, {10, 0, 0, 0, 0}, {8, 1, 0, 0, 0}, {8, 2, 0, 0, 0}, {8, 4, 0, 0, 0},
    {10, 4, 0, 0, 0}, {8, 6, 0, 0, 0}, {6, 8, 0, 0, 0}, {6, 8, 1, 0, 0}, {4, 8, 2, 0, 0},
    {5, 6, 1, 0, 0}, {4, 7, 1, 0, 0}, {4, 6, 2, 0, 0}, {4, 5, 3, 0, 0}, {4, 5, 6, 0, 0},
    {5, 8, 2, 1, 0}, {2, 9, 1, 2, 0}, {3, 8, 2, 3, 0}, {4, 5, 3, 4, 0}, {5, 5, 5, 5, 0},
    {2, 8, 2, 0, 0}, {1, 3, 1, 2, 0}, {0, 3, 2, 4, 0}, {0, 0, 5, 6, 0}, {0, 0, 0, 0, 1},
}};
// clang-format on
inline constexpr TableRow kLaterMapsOpening = {6, 0, 0, 0, 0};  // the first level of maps 2..4
// Each of types 1..4, no boss: the ten levels of the last battle.
inline constexpr std::array<int, 10> kLastBattleCounts = {5, 6, 7, 8, 9, 10, 12, 15, 20, 30};
inline constexpr TableRow kEndlessRow = {50, 50, 50, 50, 0};

constexpr Table BuildEnData() {
    Table t{};
    for (int map = 0; map < 4; ++map)
        for (int i = 0; i < kMapRows; ++i) t[map * kMapRows + i] = kMapLevels[i];
    for (int map = 1; map < 4; ++map) t[map * kMapRows] = kLaterMapsOpening;
    for (int i = 0; i < 10; ++i) {
        const int n = kLastBattleCounts[i];
        t[kLastBattleRow + i] = {n, n, n, n, 0};
    }
    t[kLastBattleRow + 10] = kEndlessRow;
    return t;
}

}  // namespace levels
