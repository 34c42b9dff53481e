#pragma once
// The `voltrex` program: checks the command line and every file it names before anything is created,
// sets up the data directory, the settings, the save and the engine, then runs the frame loop on the
// chosen backend with the script and the built-in player beside the game.
//
// When the run ends:
//   - window: when the window is closed, a script says `quit`, or --max-seconds of loop time passed;
//   - headless: at --max-seconds; without it when the script ends (or says `quit`); with neither a
//     script nor --max-seconds after 10 s of virtual time, so a headless run always ends.
// At a normal end the save is written, then --screenshot and --dump-state.
#include <string>
#include <vector>

namespace app {

enum ExitCode : int {
    kExitOk = 0,
    kExitStartFailed = 1,   // no window, or the end-of-run screenshot/dump could not be written
    kExitUsage = 2,         // bad command line, or a file or folder it names is unusable
    kExitScriptFailed = 3,  // a script command failed
};

// Seconds of virtual time a headless run without a script or --max-seconds lasts.
constexpr double kDefaultHeadlessSeconds = 10.0;

// Runs the program; `args` without the program name. Messages for the user go to stderr as one
// line "voltrex: ..."; --help goes to stdout.
int RunApp(const std::vector<std::string>& args);

}  // namespace app
