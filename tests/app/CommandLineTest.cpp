/*
 * Checks the command line as pure functions: arguments go in as a vector of strings, and a result
 * with ok, error and options comes out, so no process or window is started. Each test walks a
 * table of inputs and expected outcomes, and a new rule usually needs only a new row. The last two
 * tests cover the helpers that turn a locale into a game language and the environment's paths into
 * a data directory.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.hpp"

using app::Options;
using app::ParseCommandLine;

namespace {

// One accepted command line. `check` looks only at the options its row is about, so a new option
// does not disturb the old rows. A lambda cannot be printed, so `what` identifies the row when an
// expectation fails.
struct GoodCase {
    std::vector<std::string> args;
    std::function<bool(const Options&)> check;
    const char* what;
};

TEST(CommandLine, AcceptsEveryFlagInBothForms) {
    // Values appear both as a separate argument and after an equals sign. The rows also fix the
    // edges: zero is a valid seed and a valid time limit, the largest seed is 2^64 - 1, a repeated
    // flag keeps its last value, and --size takes a small or a capital X and includes both of its
    // limits, 320x240 and 7680x4320. For --seeds, "3-5" gives first 3 and last 5, while a lone "7"
    // sets both ends to 7.
    const std::vector<GoodCase> cases = {
        {{},
         [](const Options& o) { return !o.headless && o.fps == 60 && !o.seed && !o.maxSeconds && !o.help; },
         "defaults"},
        {{"--headless"}, [](const Options& o) { return o.headless; }, "headless"},
        {{"--data-dir", "/tmp/x"}, [](const Options& o) { return o.dataDir == "/tmp/x"; }, "data dir"},
        {{"--config=/etc/v.json"},
         [](const Options& o) { return o.configPath == "/etc/v.json"; },
         "config ="},
        {{"--seed", "0"}, [](const Options& o) { return o.seed == 0u; }, "seed 0"},
        {{"--seed", "18446744073709551615"},
         [](const Options& o) { return o.seed == UINT64_MAX; },
         "seed max"},
        {{"--lang", "ru_RU.UTF-8"}, [](const Options& o) { return o.lang == "ru_RU.UTF-8"; }, "lang"},
        {{"--platform", "ios"},
         [](const Options& o) { return o.platform == engine::PlatformKind::IOS; },
         "ios"},
        {{"--platform=android"},
         [](const Options& o) { return o.platform == engine::PlatformKind::Android; },
         "android"},
        {{"--fps", "30"}, [](const Options& o) { return o.fps == 30; }, "fps"},
        {{"--script", "s.txt", "--autoplay"},
         [](const Options& o) { return o.scriptPath == "s.txt" && o.autoplay; },
         "script and autoplay"},
        {{"--max-seconds", "2.5"}, [](const Options& o) { return o.maxSeconds == 2.5; }, "max seconds"},
        {{"--max-seconds", "0"}, [](const Options& o) { return o.maxSeconds == 0.0; }, "max seconds 0"},
        {{"--dump-state", "d.json", "--screenshot", "s.png"},
         [](const Options& o) { return o.dumpStatePath == "d.json" && o.screenshotPath == "s.png"; },
         "outputs"},
        {{"--help"}, [](const Options& o) { return o.help; }, "help"},
        {{"--version"}, [](const Options& o) { return o.version && !o.help; }, "version"},
        {{"--fps", "30", "--fps", "50"}, [](const Options& o) { return o.fps == 50; }, "last one wins"},
        {{}, [](const Options& o) { return o.width == 1280 && o.height == 720 && !o.fullscreen; }, "screen"},
        {{"--size", "1024x768"}, [](const Options& o) { return o.width == 1024 && o.height == 768; }, "size"},
        {{"--size=2560X1080"},
         [](const Options& o) { return o.width == 2560 && o.height == 1080; },
         "size X"},
        {{"--size", "320x240"},
         [](const Options& o) { return o.width == 320 && o.height == 240; },
         "smallest"},
        {{"--size", "7680x4320"}, [](const Options& o) { return o.width == 7680 && o.height == 4320; }, "8K"},
        {{"--fullscreen"}, [](const Options& o) { return o.fullscreen; }, "fullscreen"},
        {{"--autoplay", "--until-stage", "5"},
         [](const Options& o) { return o.autoplay && o.untilStage == 5; },
         "until stage"},
        {{"--balance-report", "r.md"},
         [](const Options& o) { return o.balanceReport == "r.md" && o.seedsFirst == 1 && o.seedsLast == 8; },
         "balance default seeds"},
        {{"--balance-report=r.md", "--seeds", "3-5"},
         [](const Options& o) { return o.seedsFirst == 3 && o.seedsLast == 5; },
         "seed range"},
        {{"--balance-report", "r.md", "--seeds", "7"},
         [](const Options& o) { return o.seedsFirst == 7 && o.seedsLast == 7; },
         "one seed"},
    };
    for (const auto& c : cases) {
        // Every row is parsed from scratch, so nothing carries over from the row before. EXPECT
        // rather than ASSERT lets the remaining rows run after a failure, and the parser's own
        // error is printed when a good line is refused.
        auto r = ParseCommandLine(c.args);
        EXPECT_TRUE(r.ok) << c.what << ": " << r.error;
        EXPECT_TRUE(c.check(r.options)) << c.what;
    }
}

TEST(CommandLine, RejectsBadInputWithOneLineNamingTheProblem) {
    // The second string needs to be only a part of the message, which lets many rows share a short
    // prefix while one spells out the whole range. Limits are probed one step outside: 319 and
    // 7681 for the width, 239 and 4321 for the height, 0 and 21 for the stages. "0-5000" includes
    // both ends, so it asks for 5001 seeds against the 1000 allowed. A following "--headless" is
    // not swallowed as the value of --data-dir, yet "-1" does reach --seed and fails there as a
    // number. The later rows pair flags that exclude or require one another.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed needs a non-negative integer"},
        {{"--seed", "12abc"}, "--seed needs a non-negative integer"},
        {{"--seed", "99999999999999999999999"}, "--seed needs a non-negative integer"},
        {{"--fps", "0"}, "--fps needs an integer from 1"},
        {{"--fps", "2.5"}, "--fps needs an integer"},
        {{"--max-seconds", "soon"}, "--max-seconds needs a non-negative number"},
        {{"--max-seconds", "-3"}, "--max-seconds needs a non-negative number"},
        {{"--max-seconds", "inf"}, "--max-seconds needs a non-negative number"},
        {{"--platform", "psp"}, "--platform must be desktop, android, ios or web"},
        {{"--script="}, "--script needs a value"},
        {{"--data-dir", "--headless"}, "--data-dir needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--fullscreen=1"}, "--fullscreen takes no value"},
        {{"--version=2"}, "--version takes no value"},
        {{"--replay", "r", "--autoplay"}, "--replay plays what it recorded; it takes no --autoplay"},
        {{"--replay", "r", "--seed", "3"}, "it takes no --seed"},
        {{"--replay", "r", "--window", "--headless"}, "--window and --headless contradict"},
        {{"--window"}, "--window needs --replay"},
        {{"--replay", "r", "--replay-speed", "2"}, "--replay-speed needs --window"},
        {{"--replay", "r", "--window", "--replay-speed", "100"}, "--replay-speed needs a number from 0.1"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "1280"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "1280x"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "x720"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "1280x720x2"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "-1280x720"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "0x0"}, "--size needs WIDTHxHEIGHT from 320x240 to 7680x4320"},
        {{"--size", "319x240"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "320x239"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "7681x720"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "1280x4321"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "99999999999x720"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "1280.5x720"}, "--size needs WIDTHxHEIGHT"},
        {{"--until-stage", "3"}, "--until-stage needs --autoplay"},
        {{"--autoplay", "--until-stage", "0"}, "--until-stage needs a number of stages from 1 to 20"},
        {{"--autoplay", "--until-stage", "21"}, "--until-stage needs a number of stages"},
        {{"--seeds", "1-8"}, "--seeds needs --balance-report"},
        {{"--balance-report", "r.md", "--seeds", "8-1"}, "--seeds needs N or A-B with A <= B"},
        {{"--balance-report", "r.md", "--seeds", "1-"}, "--seeds needs N or A-B"},
        {{"--balance-report", "r.md", "--seeds", "0-5000"}, "at most 1000 seeds"},
        {{"--balance-report", "r.md", "--autoplay"}, "--balance-report runs its own autoplay"},
    };
    for (const auto& [args, expected] : cases) {
        auto r = ParseCommandLine(args);
        // args[0] labels the failure, so every row here must hold at least one argument; an empty
        // command line is valid and belongs in the table of accepted ones.
        EXPECT_FALSE(r.ok) << args[0];
        EXPECT_NE(r.error.find(expected), std::string::npos) << "got: " << r.error;
        // The message has to stay on a single line, so a newline anywhere in it, even at the end,
        // fails the row.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    }
}

TEST(CommandLine, LocalesMapToTheGameLanguages) {
    // The language part decides and the region does not: "ru_UA" is Russian, not Ukrainian. Case,
    // the separator and an encoding suffix make no difference in the rows that vary them. Full
    // names such as "belarusian" are understood too, but three-letter codes such as "ukr" are not
    // and fall back to English, as does any other language listed here. Matching on a bare prefix
    // would break the "rus", "ukr" and "bel" rows.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ru", "Russian"},
        {"RU", "Russian"},
        {"ru_RU.UTF-8", "Russian"},
        {"ru-RU", "Russian"},
        {"ru_UA", "Russian"},
        {"en", "English"},
        {"en_US.UTF-8", "English"},
        {"C", "English"},
        {"de_DE", "English"},
        {"rus", "English"},
        {"", "English"},
        {"uk", "Ukrainian"},
        {"uk_UA.UTF-8", "Ukrainian"},
        {"Ukrainian", "Ukrainian"},
        {"be", "Belarusian"},
        {"be-BY", "Belarusian"},
        {"belarusian", "Belarusian"},
        {"ukr", "English"},
        {"bel", "English"},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(app::LanguageFromLocale(locale), language) << locale;
}

// Both paths are passed in as arguments, so the test does not depend on the environment of the
// machine it runs on.
TEST(CommandLine, DefaultDataDirFollowsXdg) {
    // An absolute first path wins over the home directory and gets only the game's folder
    // appended.
    EXPECT_EQ(app::DefaultDataDir("/x/data", "/home/a"), "/x/data/voltrex");
    // A null first argument stands for an unset variable: the path is then built from the home
    // directory with .local/share in between.
    EXPECT_EQ(app::DefaultDataDir(nullptr, "/home/a"), "/home/a/.local/share/voltrex");
    // A relative XDG_DATA_HOME is invalid and ignored.
    EXPECT_EQ(app::DefaultDataDir("rel", "/home/a"), "/home/a/.local/share/voltrex");
    EXPECT_EQ(app::DefaultDataDir("", ""), "");
}

}  // namespace
