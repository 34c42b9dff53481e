/*
 * Turns the program's arguments into Options or a one-line error, and supplies the usage and
 * version texts and the fallbacks for language and data directory. ParseCommandLine walks the
 * arguments once, trying each as a switch through SetSwitch and then as a value flag through the
 * setters in ValueFlags. A setter judges its own value alone; which flags go together is checked
 * after the loop, when all have been seen, so their order does not matter there. The first error
 * ends the parse, and result.ok is set only at the very end.
 */
#include "app/CommandLine.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "Version.hpp"
#include "core/GameShape.hpp"
#include "engine/NumberText.hpp"

namespace app {

namespace {

constexpr int kMaxFps = 1000;

// For "-3" the number is already in `out` when false is returned, which is why the setters parse
// into a local and copy it over only on success.
bool ParseSeconds(const std::string& text, double& out) {
    return engine::ParseFiniteDouble(text, out) && out >= 0;
}

}  // namespace

// "1280x720" is cut at the first x, small or capital, into "1280" and "720". The limits themselves
// are allowed, and width and height are written only once both numbers have passed, so a refused
// size leaves them as they were.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!engine::ParseWhole(text.substr(0, x), w) || !engine::ParseWhole(text.substr(x + 1), h)) return false;
    if (w < kMinWidth || w > kMaxWidth || h < kMinHeight || h > kMaxHeight) return false;
    width = w;
    height = h;
    return true;
}

// "5" means seeds 5 to 5, "3-10" means eight seeds. After a false return first and last may
// already hold part of the answer, so the caller must not go on with them.
bool ParseSeedRange(const std::string& text, uint64_t& first, uint64_t& last) {
    const auto dash = text.find('-');
    if (dash == std::string::npos) {
        if (!engine::ParseWhole(text, first)) return false;
        last = first;
        return true;
    }
    // first <= last has to be tested before the subtraction, because unsigned numbers would wrap.
    // The range holds last - first + 1 seeds, so "less than kMaxSeeds" for the difference allows
    // exactly kMaxSeeds of them.
    return engine::ParseWhole(text.substr(0, dash), first) &&
           engine::ParseWhole(text.substr(dash + 1), last) && first <= last && last - first < kMaxSeeds;
}

namespace {

// The match is exact and in lower case: "Android" gives nullopt, which the --platform setter turns
// into its error.
std::optional<engine::PlatformKind> ParsePlatform(const std::string& text) {
    if (text == "desktop") return engine::PlatformKind::Desktop;
    if (text == "android") return engine::PlatformKind::Android;
    if (text == "ios") return engine::PlatformKind::IOS;
    if (text == "web") return engine::PlatformKind::Web;
    return std::nullopt;
}

// Each flag with a value: a setter that returns an error text, "" on success.
using ValueSetter = std::function<std::string(Options&, const std::string&)>;

// The table is built on the first call and shared from then on. A new flag with a value needs an
// entry here and its lines in UsageText; the parse loop finds it by itself.
const std::map<std::string, ValueSetter>& ValueFlags() {
    static const std::map<std::string, ValueSetter> flags = {
        {"--data-dir",
         [](Options& o, const std::string& v) {
             o.dataDir = v;
             return std::string();
         }},
        {"--config",
         [](Options& o, const std::string& v) {
             o.configPath = v;
             return std::string();
         }},
        {"--seed",
         [](Options& o, const std::string& v) {
             uint64_t seed = 0;
             if (!engine::ParseWhole(v, seed)) return "--seed needs a non-negative integer, got '" + v + "'";
             o.seed = seed;
             // The lambda's return type is deduced, so every return in it must have the same type:
             // a plain "" here would not compile beside the std::string error above.
             return std::string();
         }},
        {"--lang",
         [](Options& o, const std::string& v) {
             o.lang = v;
             return std::string();
         }},
        {"--platform",
         [](Options& o, const std::string& v) {
             // The option itself carries the outcome: nullopt after the assignment means the text
             // was not a known platform.
             o.platform = ParsePlatform(v);
             if (!o.platform) return "--platform must be desktop, android, ios or web, got '" + v + "'";
             return std::string();
         }},
        {"--fps",
         [](Options& o, const std::string& v) {
             // ParseWhole writes straight into o.fps, so an out-of-range number can stay there;
             // the returned error ends the parse before it is used.
             if (!engine::ParseWhole(v, o.fps) || o.fps < 1 || o.fps > kMaxFps)
                 return "--fps needs an integer from 1 to " + std::to_string(kMaxFps) + ", got '" + v + "'";
             return std::string();
         }},
        {"--script",
         [](Options& o, const std::string& v) {
             o.scriptPath = v;
             return std::string();
         }},
        {"--max-seconds",
         [](Options& o, const std::string& v) {
             double s = 0;
             if (!ParseSeconds(v, s)) return "--max-seconds needs a non-negative number, got '" + v + "'";
             o.maxSeconds = s;
             return std::string();
         }},
        {"--dump-state",
         [](Options& o, const std::string& v) {
             o.dumpStatePath = v;
             return std::string();
         }},
        {"--screenshot",
         [](Options& o, const std::string& v) {
             o.screenshotPath = v;
             return std::string();
         }},
        {"--until-stage",
         [](Options& o, const std::string& v) {
             int n = 0;
             // The upper limit comes from the game's own stage count, so the message follows if
             // that changes.
             if (!engine::ParseWhole(v, n) || n < 1 || n > shape::kStages)
                 return "--until-stage needs a number of stages from 1 to " + std::to_string(shape::kStages) +
                        ", got '" + v + "'";
             o.untilStage = n;
             return std::string();
         }},
        {"--balance-report",
         [](Options& o, const std::string& v) {
             o.balanceReport = v;
             return std::string();
         }},
        {"--seeds",
         [](Options& o, const std::string& v) {
             if (!ParseSeedRange(v, o.seedsFirst, o.seedsLast))
                 return "--seeds needs N or A-B with A <= B and at most " + std::to_string(kMaxSeeds) +
                        " seeds, got '" + v + "'";
             // Remembered separately because typing the default range looks the same as leaving
             // the flag out, and the check after the loop must tell the two apart.
             o.seedsGiven = true;
             return std::string();
         }},
        {"--record",
         [](Options& o, const std::string& v) {
             o.recordPath = v;
             return std::string();
         }},
        {"--replay",
         [](Options& o, const std::string& v) {
             o.replayPath = v;
             return std::string();
         }},
        {"--replay-speed",
         [](Options& o, const std::string& v) {
             double s = 0;
             // The message spells out 0.1 and 16 instead of building them from the constants, as
             // UsageText does, so a changed limit has to be changed in both texts too.
             if (!ParseSeconds(v, s) || s < kMinReplaySpeed || s > kMaxReplaySpeed)
                 return "--replay-speed needs a number from 0.1 to 16, got '" + v + "'";
             o.replaySpeed = s;
             o.replaySpeedGiven = true;
             return std::string();
         }},
        {"--size",
         [](Options& o, const std::string& v) {
             if (!ParseSize(v, o.width, o.height))
                 return "--size needs WIDTHxHEIGHT from " + std::to_string(kMinWidth) + "x" +
                        std::to_string(kMinHeight) + " to " + std::to_string(kMaxWidth) + "x" +
                        std::to_string(kMaxHeight) + ", got '" + v + "'";
             return std::string();
         }},
    };
    return flags;
}

// False means only that this is no switch; the caller then looks for it among the value flags.
// Repeating a switch changes nothing.
bool SetSwitch(Options& o, const std::string& flag) {
    if (flag == "--headless")
        o.headless = true;
    else if (flag == "--autoplay")
        o.autoplay = true;
    else if (flag == "--fullscreen")
        o.fullscreen = true;
    else if (flag == "--window")
        o.window = true;
    else if (flag == "--help" || flag == "-h")
        o.help = true;
    else if (flag == "--version")
        o.version = true;
    else
        return false;
    return true;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Only arguments starting with two dashes are split, and at the first equals sign:
        // "--fps=30" gives "--fps" and "30", and "--config=a=b.json" keeps "a=b.json" whole as the
        // value.
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag.resize(eq);
        }
        // A switch with an inline value, such as "--headless=1", skips this and ends in the error
        // branch below, since the value table does not hold it either.
        if (!inlineValue && SetSwitch(o, flag)) continue;
        auto it = ValueFlags().find(flag);
        if (it == ValueFlags().end()) {
            // This list repeats the long names from SetSwitch. A switch added there but not here
            // would be called an unknown option when given a value. "-h" is absent because a
            // single-dash argument never gets an inline value.
            bool isSwitch =
                inlineValue && (flag == "--headless" || flag == "--autoplay" || flag == "--fullscreen" ||
                                flag == "--window" || flag == "--help" || flag == "--version");
            result.error = isSwitch                  ? flag + " takes no value"
                           : flag.rfind("-", 0) == 0 ? "unknown option '" + flag + "' (see --help)"
                                                     : "unexpected argument '" + flag + "' (see --help)";
            return result;
        }
        std::string value;
        // The inline form also lets a value begin with two dashes, which the separate form
        // refuses. A single dash is accepted there, so "--fps -5" reaches the setter and gets the
        // message about the range.
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
            // A following flag is not taken as a value: "--data-dir --headless" is a mistake.
            value = args[++i];
        } else {
            result.error = flag + " needs a value";
            return result;
        }
        // Refusing empty values, as in "--config=", lets the checks below read an empty string as
        // "flag not given".
        if (value.empty()) {
            result.error = flag + " needs a value";
            return result;
        }
        // A flag given twice runs its setter twice, so the last value stands.
        if (std::string err = it->second(o, value); !err.empty()) {
            result.error = err;
            return result;
        }
    }
    // A stage goal belongs to the whole-game autoplay, and a script beside --autoplay means a
    // different kind of run.
    if (o.untilStage && (!o.autoplay || !o.scriptPath.empty())) {
        result.error = "--until-stage needs --autoplay without --script";
        return result;
    }
    if (o.seedsGiven && o.balanceReport.empty()) {
        result.error = "--seeds needs --balance-report";
        return result;
    }
    // The flag is refused, not ignored, because the report starts its own whole-game runs, one for
    // each seed.
    if (!o.balanceReport.empty() && (o.autoplay || !o.scriptPath.empty())) {
        result.error = "--balance-report runs its own autoplay; give it no --autoplay or --script";
        return result;
    }
    if (!o.replayPath.empty()) {
        // A replay is the recorded run: nothing may play beside it or change what it started from.
        const char* clash = o.autoplay                 ? "--autoplay"
                            : !o.scriptPath.empty()    ? "--script"
                            : o.seed                   ? "--seed"
                            : !o.lang.empty()          ? "--lang"
                            : o.platform               ? "--platform"
                            : !o.configPath.empty()    ? "--config"
                            : !o.dataDir.empty()       ? "--data-dir"
                            : !o.recordPath.empty()    ? "--record"
                            : !o.balanceReport.empty() ? "--balance-report"
                                                       : nullptr;
        // Only the first clash in the chain's order is named, so a user with several meets them
        // one at a time. Flags outside the chain, such as --max-seconds, --dump-state and
        // --screenshot, may go with a replay.
        if (clash) {
            result.error = std::string("--replay plays what it recorded; it takes no ") + clash;
            return result;
        }
        // Has to come before o.headless is overwritten below, or an explicit --headless would be
        // lost without a word.
        if (o.window && o.headless) {
            result.error = "--window and --headless contradict each other";
            return result;
        }
        // Headless unless asked for the window: a replay is most often a check.
        o.headless = !o.window;
    } else if (o.window || o.replaySpeedGiven) {
        // Without --replay both flags are refused; when both were given, --window is the one
        // named.
        result.error = std::string(o.window ? "--window" : "--replay-speed") + " needs --replay";
        return result;
    }
    // Only a replay gets this far with a speed given, as the branch above has turned the others
    // away. "--replay FILE --replay-speed 2" therefore fails until --window is added.
    if (o.replaySpeedGiven && !o.window) {
        result.error = "--replay-speed needs --window (a headless replay runs as fast as it can)";
        return result;
    }
    // A replay with --record has already been refused above, so this concerns ordinary runs.
    if (!o.recordPath.empty() && !o.balanceReport.empty()) {
        result.error = "--record records one run; --balance-report plays many";
        return result;
    }
    result.ok = true;
    return result;
}

// The defaults and ranges in this text are typed by hand: the 1280x720 size, 60 fps, seeds 1-8 and
// the 0.1 to 16 speeds do not follow the code when it changes. The exit codes listed at the end
// are what calling scripts go by, so they have to match what the program returns.
std::string UsageText() {
    return "usage: voltrex [--headless] [--data-dir DIR] [--config FILE] [--seed N] [--lang ru|en|LOCALE]\n"
           "               [--platform desktop|android|ios|web] [--fps N] [--script FILE] [--autoplay]\n"
           "               [--max-seconds S] [--dump-state FILE] [--screenshot FILE] [--size WxH]\n"
           "               [--fullscreen] [--until-stage N] [--balance-report FILE --seeds A-B]\n"
           "               [--record FILE] [--replay FILE [--window [--replay-speed X]]]\n"
           "               [--help] [--version]\n"
           "\n"
           "  --headless         no window and no sound; frames of exactly 1/fps seconds, as fast as "
           "possible\n"
           "  --data-dir DIR     saves, settings and logs (default $XDG_DATA_HOME/voltrex or\n"
           "                     ~/.local/share/voltrex)\n"
           "  --config FILE      settings file to use instead of DIR/settings.json\n"
           "  --seed N           seed of the game's random draws (default 1 headless, the clock otherwise)\n"
           "  --lang L           device language: ru, en or a locale such as ru_RU.UTF-8 (default: $LANG)\n"
           "  --platform P       platform the game believes it runs on (default desktop)\n"
           "  --fps N            virtual frames per second in headless mode (default 60)\n"
           "  --script FILE      run test commands beside the game (docs/scripts.md)\n"
           "  --autoplay         let the built-in player play; without --script it plays the whole\n"
           "                     game and the run ends after its one run of the last battle, with a\n"
           "                     one-line summary on stdout (no time limit unless --max-seconds)\n"
           "  --until-stage N    with --autoplay (no --script): end once N stages are cleared\n"
           "  --max-seconds S    stop after S seconds of loop time (virtual time when headless);\n"
           "                     headless without it stops when the script ends, or after 10 s\n"
           "                     (the whole-game autoplay: at the end of the game)\n"
           "  --balance-report FILE  play the whole game once per seed in parallel child processes\n"
           "                     (fresh data dirs) and write a Markdown table to FILE and its plot\n"
           "                     beside it (FILE with .svg); --max-seconds limits each run\n"
           "  --seeds A-B        the seeds of --balance-report (default 1-8)\n"
           "  --dump-state FILE  write the game state as JSON at the end\n"
           "  --screenshot FILE  write a PNG of the screen at the end\n"
           "  --size WxH         window size, and the screen size headless (default 1280x720)\n"
           "  --fullscreen       start the window fullscreen (F11 toggles it)\n"
           "  --record FILE      write the run to FILE as a replay, frame by frame\n"
           "  --replay FILE      play a replay back, headless, from its own starting save in a\n"
           "                     temporary data dir (the player's saves are not touched)\n"
           "  --window           with --replay: show it in a window at the recorded pace\n"
           "  --replay-speed X   with --window: play X times as fast (0.1 to 16)\n"
           "  --help             this text\n"
           "  --version          print the version and exit\n"
           "\n"
           "exit codes: 0 normal end, 1 start-up failure, 2 bad command line or unusable file,\n"
           "            3 failed script command, 4 the whole-game autoplay got stuck before\n"
           "            the end of the game (or some balance-report run did not reach it),\n"
           "            5 a replay's game diverged from its recorded checksums\n";
}

// The line break is included, so the text can be printed as it stands.
std::string VersionText() {
    return std::string("voltrex ") + kGameVersion + "\n";
}

// Accepts a bare code, a full locale or the English language name, in either case. "ru_RU.UTF-8"
// is lowered to "ru_ru.utf-8", starts with "ru" and has an underscore at index 2, so it gives
// "Russian"; "C" or an empty text gives "English".
std::string LanguageFromLocale(const std::string& locale) {
    // The languages the game tells apart (it speaks Russian to all three of these); all else is English.
    struct Known {
        const char* code;
        const char* name;
    };
    // Every code must be two letters long, because the separator is looked for at index 2 below.
    // The name is both an accepted input and the value returned.
    static constexpr Known kKnown[] = {{"ru", "Russian"}, {"uk", "Ukrainian"}, {"be", "Belarusian"}};
    std::string lower;
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the cast to unsigned char first.
    for (char c : locale) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Known& k : kKnown) {
        std::string name = k.name;
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == k.code || lower == name) return k.name;
        // The length test guards the read of lower[2]. The separator keeps a longer word that
        // merely begins with the code, such as "run", from passing as Russian.
        if (lower.size() > 2 && lower.rfind(k.code, 0) == 0 &&
            (lower[2] == '_' || lower[2] == '-' || lower[2] == '.'))
            return k.name;
    }
    return "English";
}

std::string LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // The first variable that is set and not empty decides, even when it names no known
        // language: LC_ALL=C gives English although LANG says ru_RU.UTF-8. This is the usual POSIX
        // order of precedence.
        if (v && *v) return LanguageFromLocale(v);
    }
    return "English";
}

std::string DefaultDataDir(const char* xdgDataHome, const char* home) {
    // XDG says a relative value is invalid and must be ignored.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/voltrex";
    // With HOME at /home/user this gives /home/user/.local/share/voltrex. An unset, empty or
    // relative XDG value ends up here.
    if (home && *home) return std::string(home) + "/.local/share/voltrex";
    // An empty result means there is no default place, and the caller has to deal with that before
    // building paths from it.
    return "";
}

}  // namespace app
