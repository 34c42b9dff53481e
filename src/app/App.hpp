#pragma once
// The `voltrex` program: checks the command line and every file it names before anything is created,
// sets up the data directory, the settings, the save and the engine, then runs the frame loop on the
// chosen backend with the script and the built-in player beside the game.
//
// When the run ends:
//   - window: when the window is closed, a script says `quit`, or --max-seconds of loop time passed;
//   - headless: at --max-seconds; without it when the script ends (or says `quit`); with neither a
//     script nor --max-seconds after 10 s of virtual time, so a headless run always ends.
//   - both: on SIGINT, SIGTERM or SIGHUP (app/StopSignals.hpp), as a normal end.
// At a normal end the save is written, then --dump-state and --screenshot. A save that cannot be
// written there ends the run with kExitStartFailed and a message; the last save that worked stays.
// One copy runs per data directory (app/DataDirLock.hpp).
//
// The whole-game autoplay (--autoplay without --script) has no time limit of its own: it ends when
// the game is played through (or --until-stage is reached), printing its one-line summary on stdout,
// with kExitOk; --max-seconds passing first ends it with the same summary, which says so, and kExitOk
// (the time limit is a normal end, as for every run). So that
// a bot that cannot go on never runs forever, a run in which no battle began or ended for
// Autoplay::kStuckSeconds of loop time also stops with kExitUnfinished.
#include <string>
#include <vector>

namespace app {

enum ExitCode : int {
    kExitOk = 0,
    kExitStartFailed = 1,     // no window, or the end-of-run save, dump or screenshot could not be written
    kExitUsage = 2,           // bad command line, or a file or folder it names is unusable (a save that
                              // cannot be read, a data directory in use by another copy)
    kExitScriptFailed = 3,    // a script command failed
    kExitUnfinished = 4,      // the whole-game autoplay got stuck before the end; for
                              // --balance-report, some run did not reach the end
    kExitReplayDiverged = 5,  // a replay's game state differed from a checksum it recorded
};

// Seconds of virtual time a headless run without a script or --max-seconds lasts.
constexpr double kDefaultHeadlessSeconds = 10.0;

// Runs the program; `args` without the program name. Messages for the user go to stderr as one
// line "voltrex: ..."; --help goes to stdout. In a browser page a window run returns kExitOk once it
// has started: the page's frames carry it on (FrameLoop.hpp).
int RunApp(const std::vector<std::string>& args);

}  // namespace app
