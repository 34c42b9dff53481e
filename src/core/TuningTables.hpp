#pragma once
// The game's fixed tuning tables, each with its header row: the tables per item id or upgrade level,
// the upgrade prices, the enemies' statistics and the loot by stage. GameManager copies them into
// its fields (at its creation and in Init_vars); every other reader reads those fields.
#include <array>
#include <cstddef>

namespace tuning {

// Per item id or upgrade level: the gun's damage per shot and its pause after each burst (seconds),
// for the equipped weapon; the bite for the helmet (and the spells' power by their level); the punch
// (it deals twice the entry) by its upgrade level; the hit points for the armour; the damage per
// minute the new-item dialog shows for a weapon.
struct ItemRow {
    int index, weaponDamage;
    float weaponDelay;
    int bite, punch, hp, dpm;
};
// Index 8's punch (80) is below index 7's (90); the game has always played that way.
// clang-format off
inline constexpr ItemRow kItemRows[] = {
    // index  weapon damage  weapon delay  bite  punch    hp   dpm
    { 0,             2,         1.0f,   10,    20,   150,   115},
    { 1,             5,         1.5f,   15,    25,   200,   150},
    { 2,             6,         2.0f,   20,    30,   250,   200},
    { 3,            22,         2.5f,   25,    40,   350,   240},
    { 4,             6,         1.0f,   30,    60,   400,   340},
    { 5,            15,         1.5f,   35,    70,   500,   450},
    { 6,            18,         2.0f,   40,    80,   600,   550},
    { 7,            66,         2.5f,   50,    90,   700,   730},
    { 8,            16,         1.0f,   60,    80,   900,   920},
    { 9,            35,         1.5f,   75,   100,  1100,  1050},
    {10,            38,         2.0f,   90,   120,  1300,  1250},
    {11,           130,         2.5f,  105,   140,  1500,  1450},
    {12,            30,         1.0f,  120,   170,  1800,  1680},
    {13,            70,         1.5f,  137,   200,  2100,  2100},
    {14,            75,         2.0f,  160,   230,  2400,  2320},
    {15,           245,         2.5f,  185,   260,  2700,  2700},
    {16,            55,         1.0f,  220,   300,  3000,  3000},
    {17,           110,         1.5f,  242,   350,  3500,  3300},
    {18,           115,         2.0f,  264,   400,  4000,  3800},
    {19,           370,         2.5f,  290,   450,  4500,  4100},
};
// clang-format on

// The scrap price of an upgrade's next level, by its current level.
struct PriceRow {
    int level, scrap;
};
// clang-format off
inline constexpr PriceRow kSpellPrices[] = {
    // level  scrap
    { 0,     50},
    { 1,    250},
    { 2,    500},
    { 3,    750},
    { 4,   1300},
    { 5,   1500},
    { 6,   2100},
    { 7,   2500},
    { 8,   3000},
    { 9,   4000},
    {10,   5000},
    {11,   6000},
    {12,   8000},
    {13,  10000},
    {14,  12000},
    {15,  15000},
    {16,  20000},
    {17,  25000},
    {18,  30000},
    {19,  40000},
    {20,  50000},
};
// clang-format on

// Enemy statistics by id (GameManager::EnStat); ids 5, 10, 15 and 20 are the bosses. delay: tenths of
// a second between attacks; punch: knock-back in tenths; dist: attack distance.
struct EnemyRow {
    int id, hp, delay, power, punch, exp, coin, dist;
};
// clang-format off
inline constexpr EnemyRow kEnemyStats[] = {
    // id    hp  delay power punch exp coin dist
    {1,     10,   10,    5,    0,  10,   5,  5},
    {2,     45,   15,   15,    0,  20,  10,  5},
    {3,     90,   25,   25,    0,  30,  20,  5},
    {4,    130,   33,   30,    0,  30,  40,  5},
    {5,   1500,   30,   30,    5, 100, 300,  5},
    {6,    130,   15,   30,    0,  40,  50,  5},
    {7,    150,   25,   15,    0,  50,  60,  8},
    {8,    250,   23,   35,    2,  60,  70,  5},
    {9,    350,   33,   20,    0,  70,  80,  8},
    {10,  3000,   20,    5,    2, 250, 100,  5},
    {11,   300,   15,   30,    0,  80, 100, 10},
    {12,   400,   20,   35,    0,  90, 150,  5},
    {13,   500,   30,   40,    0, 100, 200, 10},
    {14,   600,   30,   45,    0, 100, 250,  8},
    {15,  8000,   30,   50,    9, 500, 500,  5},
    {16,   500,   20,   25,    0, 200, 200, 10},
    {17,   600,   22,   40,    0, 250, 250,  8},
    {18,   700,   27,   50,    0, 350, 300,  8},
    {19,   900,   25,   60,    0, 350, 350, 10},
    {20, 15000,   25,   10,    7, 500, 300,  5},
};
// clang-format on

// The candidate item ids of a drop, by stage (row 20 serves the last battle): a drop draws one of the
// ten uniformly; box opening uses the same rows.
struct LootRow {
    int stage;
    std::array<int, 10> ids;
};
// clang-format off
inline constexpr LootRow kLootBoxes[] = {
    // stage  candidate item ids
    { 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    { 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    { 2, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1}},
    { 3, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1}},
    { 4, {0, 0, 0, 1, 1, 1, 1, 2, 2, 2}},
    { 5, {0, 0, 0, 1, 1, 1, 1, 2, 2, 2}},
    { 6, {0, 0, 1, 1, 1, 2, 2, 2, 3, 3}},
    { 7, {0, 0, 1, 1, 1, 2, 2, 2, 3, 3}},
    { 8, {1, 1, 2, 2, 2, 3, 3, 3, 4, 4}},
    { 9, {1, 1, 2, 2, 2, 3, 3, 3, 4, 4}},
    {10, {2, 2, 2, 3, 3, 3, 3, 3, 4, 4}},
    {11, {2, 2, 2, 3, 3, 3, 3, 3, 4, 4}},
    {12, {3, 3, 3, 4, 4, 4, 5, 5, 5, 5}},
    {13, {4, 4, 5, 5, 5, 5, 5, 5, 6, 6}},
    {14, {6, 6, 6, 6, 6, 5, 7, 7, 7, 7}},
    {15, {7, 7, 7, 8, 8, 8, 9, 9, 9, 9}},
    {16, {8, 8, 8, 8, 8, 8, 9, 9, 9, 9}},
    {17, {8, 8, 8, 8, 8, 8, 9, 10, 10, 10}},
    {18, {9, 9, 9, 9, 10, 10, 10, 10, 10, 10}},
    {19, {10, 10, 10, 10, 10, 10, 11, 11, 11, 11}},
    {20, {10, 11, 12, 13, 13, 10, 11, 12, 13, 13}},
};
// clang-format on

// Every table's first column numbers its rows from the first; the build stops at a row out of place.
template <class Row, std::size_t N>
constexpr bool NumberedFrom(const Row (&rows)[N], int Row::*number, int first) {
    for (std::size_t i = 0; i < N; ++i)
        if (rows[i].*number != first + static_cast<int>(i)) return false;
    return true;
}
static_assert(NumberedFrom(kItemRows, &ItemRow::index, 0) && std::size(kItemRows) == 20);
static_assert(NumberedFrom(kSpellPrices, &PriceRow::level, 0) && std::size(kSpellPrices) == 21);
static_assert(NumberedFrom(kEnemyStats, &EnemyRow::id, 1) && std::size(kEnemyStats) == 20);
static_assert(NumberedFrom(kLootBoxes, &LootRow::stage, 0) && std::size(kLootBoxes) == 21);

}  // namespace tuning
