#pragma once
// The command line of `voltrex`. Parsing only checks the syntax (known flags, values present, numbers
// that are numbers); whether the named files exist is checked by the App before anything is created.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.hpp"

namespace app {

inline constexpr int kDefaultWidth = 1280;  // pixels
inline constexpr int kDefaultHeight = 720;
// --size limits: from a small window up to an 8K screen.
inline constexpr int kMinWidth = 320, kMaxWidth = 7680;
inline constexpr int kMinHeight = 240, kMaxHeight = 4320;

struct Options {
    bool headless = false;
    std::string dataDir;     // empty: the default (see DefaultDataDir)
    std::string configPath;  // empty: <data-dir>/settings.json when it exists
    std::optional<uint64_t> seed;
    std::string lang;  // as given: "ru", "en" or a locale ("ru_RU.UTF-8"); empty: from the environment
    std::optional<engine::PlatformKind> platform;
    int fps = 60;  // frames per second of virtual time (headless)
    std::string scriptPath;
    bool autoplay = false;
    std::optional<double> maxSeconds;  // seconds of unscaled loop time
    std::string dumpStatePath;
    std::string screenshotPath;
    int width = kDefaultWidth;  // the window's (and the headless screen's) size in pixels
    int height = kDefaultHeight;
    bool fullscreen = false;                 // the window starts fullscreen (F11 toggles it)
    std::optional<int> untilStage;           // --until-stage: the autoplay stops once this many stages fell
    std::string balanceReport;               // --balance-report FILE: run the seeds, write FILE, play nothing
    uint64_t seedsFirst = 1, seedsLast = 8;  // --seeds A-B (or N), both ends included
    bool seedsGiven = false;
    bool help = false;
    bool version = false;    // print "voltrex X.Y.Z" and stop
    std::string recordPath;  // --record FILE: the run is written to FILE as a replay (docs/replays.md)
    std::string replayPath;  // --replay FILE: plays FILE back (headless unless --window)
    bool window = false;     // --window: a replay is shown in a window at its recorded pace
    double replaySpeed = 1;  // --replay-speed X: the window replay's pace, times the recorded one
    bool replaySpeedGiven = false;
};

// --replay-speed limits: from a slow look at a moment to a quick skim.
inline constexpr double kMinReplaySpeed = 0.1, kMaxReplaySpeed = 16;

struct ParseResult {
    bool ok = false;
    Options options;
    std::string error;  // one line without the "voltrex: " prefix, when !ok
};

// `args` excludes the program name. Accepts "--flag value" and "--flag=value".
ParseResult ParseCommandLine(const std::vector<std::string>& args);

// "3" or "1-8" (both ends included, at most kMaxSeeds seeds); false otherwise.
inline constexpr uint64_t kMaxSeeds = 1000;
bool ParseSeedRange(const std::string& text, uint64_t& first, uint64_t& last);

// "1280x720" (or "1280X720") into its two numbers, each within the --size limits; false otherwise.
bool ParseSize(const std::string& text, int& width, int& height);

// The text --help prints (the man page is made from it too, cmake/ManPage.cmake).
std::string UsageText();
// The line --version prints: "voltrex 1.0.0\n".
std::string VersionText();

// "Russian", "Ukrainian" or "Belarusian" for ru/uk/be values (also "ru_RU.UTF-8", "uk-UA", "be_BY" and
// the names themselves), "English" for everything else.
std::string LanguageFromLocale(const std::string& locale);
// The device language from LC_ALL, LC_MESSAGES, LANG (first one set and not empty), as the C library
// orders them.
std::string LanguageFromEnvironment();
// $XDG_DATA_HOME/voltrex, else $HOME/.local/share/voltrex; "" when neither variable is usable.
std::string DefaultDataDir(const char* xdgDataHome, const char* home);

}  // namespace app
