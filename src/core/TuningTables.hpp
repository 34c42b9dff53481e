#pragma once
// The game's fixed tuning tables: the enemies' statistics, the loot by stage and the tables per item
// id or upgrade level. GameManager copies them into its fields; every other reader reads those.
#include <array>
#include <vector>

namespace tuning {

// Enemy statistics by id; ids 5, 10, 15 and 20 are the bosses.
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

// Candidate item ids of a drop, by stage (row 20 serves the last battle).
inline constexpr std::array<std::array<int, 10>, 21> kLootBoxes = {{
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 1, 1, 1, 1, 1},
    {0, 0, 0, 0, 0, 1, 1, 1, 1, 1},
    {0, 0, 0, 1, 1, 1, 1, 2, 2, 2},
    {0, 0, 0, 1, 1, 1, 1, 2, 2, 2},
    {0, 0, 1, 1, 1, 2, 2, 2, 3, 3},
    {0, 0, 1, 1, 1, 2, 2, 2, 3, 3},
    {1, 1, 2, 2, 2, 3, 3, 3, 4, 4},
    {1, 1, 2, 2, 2, 3, 3, 3, 4, 4},
    {2, 2, 2, 3, 3, 3, 3, 3, 4, 4},
    {2, 2, 2, 3, 3, 3, 3, 3, 4, 4},
    {3, 3, 3, 4, 4, 4, 5, 5, 5, 5},
    {4, 4, 5, 5, 5, 5, 5, 5, 6, 6},
    {6, 6, 6, 6, 6, 5, 7, 7, 7, 7},
    {7, 7, 7, 8, 8, 8, 9, 9, 9, 9},
    {8, 8, 8, 8, 8, 8, 9, 9, 9, 9},
    {8, 8, 8, 8, 8, 8, 9, 10, 10, 10},
    {9, 9, 9, 9, 10, 10, 10, 10, 10, 10},
    {10, 10, 10, 10, 10, 10, 11, 11, 11, 11},
    {10, 11, 12, 13, 13, 10, 11, 12, 13, 13},
}};

// Per item id (or upgrade level) 0..19, ten to a line.
inline const std::vector<int> kWeaponDamages = {2, 5, 6, 22, 6, 15, 18, 66, 16, 35,
                                         38, 130, 30, 70, 75, 245, 55, 110, 115, 370};
inline const std::vector<float> kWeaponDelays = {1.0f, 1.5f, 2.0f, 2.5f, 1.0f, 1.5f, 2.0f, 2.5f, 1.0f, 1.5f,
                                          2.0f, 2.5f, 1.0f, 1.5f, 2.0f, 2.5f, 1.0f, 1.5f, 2.0f, 2.5f};  // seconds
inline const std::vector<int> kBitePower = {10, 15, 20, 25, 30, 35, 40, 50, 60, 75,
                                     90, 105, 120, 137, 160, 185, 220, 242, 264, 290};
// Index 8 (80) is below index 7 (90); the game has always played that way.
inline const std::vector<int> kPunchPower = {20, 25, 30, 40, 60, 70, 80, 90, 80, 100,
                                      120, 140, 170, 200, 230, 260, 300, 350, 400, 450};
inline const std::vector<int> kHpPower = {150, 200, 250, 350, 400, 500, 600, 700, 900, 1100,
                                   1300, 1500, 1800, 2100, 2400, 2700, 3000, 3500, 4000, 4500};
inline const std::vector<int> kDpm = {115, 150, 200, 240, 340, 450, 550, 730, 920, 1050,
                               1250, 1450, 1680, 2100, 2320, 2700, 3000, 3300, 3800, 4100};
// Scrap price of the next level, by the current level 0..20.
inline const std::vector<int> kSpellPrices = {50, 250, 500, 750, 1300, 1500, 2100, 2500, 3000, 4000,
                                       5000, 6000, 8000, 10000, 12000, 15000, 20000, 25000, 30000, 40000,
                                       50000};
// clang-format on

}  // namespace tuning
