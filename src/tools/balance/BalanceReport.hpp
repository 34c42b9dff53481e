#pragma once
// `voltrex --headless --balance-report FILE --seeds A-B`: plays the whole game once per seed with the
// built-in player, in parallel child processes (this same program, one per core, each with a fresh
// temporary data directory and its arguments passed as an argv array, no shell), reads back the record
// each run leaves in its data directory (app/AutoplayRecord.hpp), and writes a Markdown report to FILE
// and its plot beside it (FILE with the extension .svg): per stage the attempts, the game time to
// clear it, the scrap earned and spent for it, the items worn when it fell and the defeats by boss.
// It is meant for whoever tunes the game, so medians and ranges over the seeds lead, the per-seed
// details follow.
//
// Exit code: kExitOk when every run reached the end; kExitUnfinished when some did not (the report is
// written all the same and says which); kExitStartFailed when FILE or the plot cannot be written, or
// no run could be started.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace app {

struct Options;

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

// The report's two texts; `plotName` is how the Markdown links the plot, `command` what made it.
std::string BalanceMarkdown(const std::vector<RunSummary>& runs, const std::string& plotName,
                            const std::string& command);
std::string BalanceSvg(const std::vector<RunSummary>& runs);

// Where the plot of FILE goes: FILE with its extension replaced by ".svg" (added when it has none or
// already is ".svg").
std::string PlotPathFor(const std::string& reportPath);

// The whole command (the App calls it for --balance-report).
int RunBalanceReport(const Options& options);

}  // namespace app
