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
// The outcome: AllEnded when every run reached the end; SomeUnfinished when some did not (the report
// is written all the same and says which); StartFailed when FILE or the plot cannot be written, or no
// run could be started; Stopped when SIGINT, SIGTERM or SIGHUP came: it is passed on to the runs, they
// end, and no report is written; NeedsDesktop in a build that starts no processes (the page).
#include <cstdint>
#include <optional>
#include <string>

namespace balance {

// What the command line asks of the report.
struct Request {
    std::string reportPath;                  // FILE; the plot goes beside it (PlotPathFor)
    uint64_t seedsFirst = 1, seedsLast = 8;  // both ends included
    std::optional<double> maxSeconds;        // each run's --max-seconds, when given
    int fps = 60;                            // each run's --fps (passed on when not 60)
};

enum class Outcome { AllEnded, SomeUnfinished, StartFailed, Stopped, NeedsDesktop };

// Where the plot of FILE goes: FILE with its extension replaced by ".svg" (added when it has none or
// already is ".svg").
std::string PlotPathFor(const std::string& reportPath);

// The whole command (the App calls it for --balance-report).
Outcome RunBalanceReport(const Request& request);

}  // namespace balance
