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
#include <string>

namespace app {

struct Options;

// Where the plot of FILE goes: FILE with its extension replaced by ".svg" (added when it has none or
// already is ".svg").
std::string PlotPathFor(const std::string& reportPath);

// The whole command (the App calls it for --balance-report).
int RunBalanceReport(const Options& options);

}  // namespace app
