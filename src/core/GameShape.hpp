#pragma once
// The game's shape: twenty regular stages of five levels over four maps, a boss at the end of every
// map's fifth stage, then the finale and the last battle of ten levels. Everything that counts
// stages, levels, maps or bosses reads them here.
namespace shape {

inline constexpr int kStages = 20;            // regular stages, curStage 0..19
inline constexpr int kLastBattleStage = 20;   // curStage once the regular stages are done
inline constexpr int kLevelsPerStage = 5;     // curLevel 0..4
inline constexpr int kMaps = 4;               // curMap 0..3: a scenery and a group of enemies each
inline constexpr int kStagesPerMap = 5;       // the last of them ends with the map's boss
inline constexpr int kLastBattleLevels = 10;  // curLevel 0..9 of the last battle
inline constexpr int kEnemiesPerMap = 5;      // the ids 5g + 1 .. 5g + 5 of map g; the last is its boss

static_assert(kStages == kMaps * kStagesPerMap && kLastBattleStage == kStages);

// The stage (0-based) ends with a boss.
constexpr bool IsBossStage(int stage) {
    return stage % kStagesPerMap == kStagesPerMap - 1;
}

// The map (0..3) of a stage (0-based); stages past the last map's (the last battle) count as the
// last map, stages before the first as the first.
constexpr int MapOfStage(int stage) {
    if (stage < kStagesPerMap) return 0;
    return stage / kStagesPerMap < kMaps ? stage / kStagesPerMap : kMaps - 1;
}

// The map (0..3) whose group the enemy id (1..20) belongs to.
constexpr int MapOfEnemy(int enemyId) {
    return (enemyId - 1) / kEnemiesPerMap;
}

// The enemy id (1..20) is one of the bosses (5, 10, 15, 20).
constexpr bool IsBossId(int enemyId) {
    return enemyId % kEnemiesPerMap == 0;
}

}  // namespace shape
