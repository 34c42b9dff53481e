#pragma once
// The level tables, each with its header row: how many enemies of each type every level has. They
// make enData, one row per level: level_id = curLevel + curStage * 5 (shape::kLevelsPerStage).
#include <array>
#include <cstddef>

#include "core/GameShape.hpp"

namespace levels {

// How many enemies of types 1..5 of the map's group (5: its boss).
using TableRow = std::array<int, shape::kEnemiesPerMap>;

inline constexpr int kMapRows = shape::kStagesPerMap * shape::kLevelsPerStage;  // the levels of one map
inline constexpr int kLastBattleRow = shape::kStages * shape::kLevelsPerStage;  // then the last battle's
// Every level of the maps, the last battle's, then one endless row.
using Table = std::array<TableRow, kLastBattleRow + shape::kLastBattleLevels + 1>;

// The five stages of a map (rows 0..24 of enData; maps 2..4 repeat them but for their first level).
struct MapLevel {
    int stage, level;  // both from 1, the stage within its map
    TableRow counts;
};
// clang-format off
inline constexpr MapLevel kMapLevels[] = {
    // stage  level  types 1..5 (5: the boss)
    {1, 1, { 3,  0,  0,  0,  0}},
    {1, 2, {10,  0,  0,  0,  0}},
    {1, 3, { 8,  1,  0,  0,  0}},
    {1, 4, { 8,  2,  0,  0,  0}},
    {1, 5, { 8,  4,  0,  0,  0}},
    {2, 1, {10,  4,  0,  0,  0}},
    {2, 2, { 8,  6,  0,  0,  0}},
    {2, 3, { 6,  8,  0,  0,  0}},
    {2, 4, { 6,  8,  1,  0,  0}},
    {2, 5, { 4,  8,  2,  0,  0}},
    {3, 1, { 5,  6,  1,  0,  0}},
    {3, 2, { 4,  7,  1,  0,  0}},
    {3, 3, { 4,  6,  2,  0,  0}},
    {3, 4, { 4,  5,  3,  0,  0}},
    {3, 5, { 4,  5,  6,  0,  0}},
    {4, 1, { 5,  8,  2,  1,  0}},
    {4, 2, { 2,  9,  1,  2,  0}},
    {4, 3, { 3,  8,  2,  3,  0}},
    {4, 4, { 4,  5,  3,  4,  0}},
    {4, 5, { 5,  5,  5,  5,  0}},
    {5, 1, { 2,  8,  2,  0,  0}},
    {5, 2, { 1,  3,  1,  2,  0}},
    {5, 3, { 0,  3,  2,  4,  0}},
    {5, 4, { 0,  0,  5,  6,  0}},
    {5, 5, { 0,  0,  0,  0,  1}},
};
// clang-format on
inline constexpr TableRow kLaterMapsOpening = {6, 0, 0, 0, 0};  // the first level of maps 2..4

// The ten levels of the last battle: the same count of each of types 1..4, no boss.
struct LastBattleLevel {
    int level, each;
};
// clang-format off
inline constexpr LastBattleLevel kLastBattleLevels[] = {
    // level  each of types 1..4
    { 1,  5},
    { 2,  6},
    { 3,  7},
    { 4,  8},
    { 5,  9},
    { 6, 10},
    { 7, 12},
    { 8, 15},
    { 9, 20},
    {10, 30},
};
// clang-format on
inline constexpr TableRow kEndlessRow = {50, 50, 50, 50, 0};  // the row after the last battle's

constexpr bool NumberedInOrder() {
    for (std::size_t i = 0; i < std::size(kMapLevels); ++i)
        if (kMapLevels[i].stage != static_cast<int>(i) / shape::kLevelsPerStage + 1 ||
            kMapLevels[i].level != static_cast<int>(i) % shape::kLevelsPerStage + 1)
            return false;
    for (std::size_t i = 0; i < std::size(kLastBattleLevels); ++i)
        if (kLastBattleLevels[i].level != static_cast<int>(i) + 1) return false;
    return true;
}
// The build stops at a row out of place.
static_assert(NumberedInOrder() && std::size(kMapLevels) == kMapRows &&
              std::size(kLastBattleLevels) == shape::kLastBattleLevels);

constexpr Table BuildEnData() {
    Table t{};
    for (int map = 0; map < shape::kMaps; ++map)
        for (int i = 0; i < kMapRows; ++i) t[map * kMapRows + i] = kMapLevels[i].counts;
    for (int map = 1; map < shape::kMaps; ++map) t[map * kMapRows] = kLaterMapsOpening;
    for (int i = 0; i < shape::kLastBattleLevels; ++i) {
        const int n = kLastBattleLevels[i].each;
        t[kLastBattleRow + i] = {n, n, n, n, 0};
    }
    t[kLastBattleRow + shape::kLastBattleLevels] = kEndlessRow;
    return t;
}

}  // namespace levels
