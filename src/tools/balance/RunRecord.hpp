#pragma once
// A run's record as the balance tool reads it back: the stages it cleared, its end.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace balance {

// One stage as one run cleared it (an "stage" line of the record).
struct StageResult {
    int stage = 0;  // 0-based
    int attempts = 0, defeats = 0;
    std::map<int, int> defeatsByBoss;  // boss enemy id (0: none alive) -> defeats
    double seconds = 0;                // loop seconds from the previous stage's fall to this one's
    double battleSeconds = 0;          // of them, in its battles
    long scrapEarned = 0, scrapSpent = 0;
    int helmet = 0, armor = 0, weapon = 0;  // the worn ids when it fell
};

// One seed's run as the record tells it.
struct RunSummary {
    uint64_t seed = 0;
    int exitCode = -1;  // the child's; -1 when it did not exit normally
    bool reachedEnd = false;
    int stagesCleared = 0, defeats = 0;
    int lastBattleLevel = 0, lastBattleKills = 0;
    bool lastBattlePlayed = false;
    double gameSeconds = 0, wallSeconds = 0;
    long peakRssKb = 0;
    std::vector<StageResult> stages;
    std::string problem;  // why the run is not usable or did not end, for the report
};

// Reads a run's record (JSON lines); lines that are not what a record holds are skipped, and a record
// without its "end" line (a killed run) keeps what it has. False when the file cannot be read.
bool ReadRunRecord(const std::string& path, RunSummary& run);

}  // namespace balance
