// The real binary: command line, outputs at the end of a run, determinism, the built-in player and
// the window backend on SDL's dummy video driver.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "E2eTest.hpp"
#include "RunVoltrex.hpp"
#include "Version.hpp"

namespace {

using nlohmann::json;
using namespace e2e;

// Starts the built program as a separate process and judges it from outside: exit code, output
// streams and the files it leaves. A run is steered by options, by a script file or by the
// built-in player, and its state dump and screenshot are then read back and compared. Refused
// arguments and unusable data directories must exit with 2, and a window that cannot open with 1.
// Runs that share a data directory share its saved prefs and settings file, so the test that
// compares whole runs gives each one its own.
class AppE2e : public E2eTest {
protected:
    // True when the dump's log holds exactly `line`.
    static bool LogHasLine(const json& dump, const std::string& line) {
        // Compares whole entries, so a line that merely contains the text does not count. The dump
        // is const, and nlohmann's const operator[] needs the key to exist, so pass only a dump
        // that has a log.
        for (const auto& l : dump["log"])
            if (l == line) return true;
        return false;
    }
    // Width and height from a PNG's header.
    static std::pair<int, int> PngSize(const std::string& png) {
        // PNG stores numbers with the highest byte first: 1280 is the bytes 0, 0, 5, 0, and 5 << 8
        // gives 1280. The casts matter because a plain char may be signed; 720 ends in byte 208,
        // which would otherwise turn negative and spoil the result.
        auto be32 = [&](size_t at) {
            return (static_cast<unsigned char>(png[at]) << 24) |
                   (static_cast<unsigned char>(png[at + 1]) << 16) |
                   (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
        };
        // The width follows the 8-byte signature and the 8 bytes of chunk length and type, at
        // offset 16; the height ends at byte 23, hence the minimum of 24. An empty or foreign file
        // gives 0 by 0, which matches no expected size, so the comparison fails without reading
        // past the end.
        if (png.size() < 24 || png.substr(1, 3) != "PNG") return {0, 0};
        return {be32(16), be32(20)};
    }
};

TEST_F(AppE2e, HelpPrintsUsage) {
    RunResult r = RunVoltrex({"--help"}, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.rfind("usage: voltrex [--headless]", 0), 0u) << r.out;
    EXPECT_EQ(r.err, "");
}

TEST_F(AppE2e, VersionPrintsTheOneVersionNumber) {
    RunResult r = RunVoltrex({"--version"}, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    // The whole output is compared, with the number from the same header the tests are compiled
    // with, so the tests and the binary have to be built together.
    EXPECT_EQ(r.out, std::string("voltrex ") + kGameVersion + "\n");
    EXPECT_EQ(r.err, "");
    EXPECT_NE(RunVoltrex({"--help"}, dir.path()).out.find("--version"), std::string::npos);
}

TEST_F(AppE2e, BadInputFailsWithOneLineAndCreatesNothing) {
    WriteText(dir / "file", "x");
    // Cut off after the colon: the file exists and can be read, so this case gets past the
    // missing-file check and fails in the parser.
    WriteText(dir / "broken.json", "{\"timeApiKey\": ");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--fps"}, "--fps needs a value"},
        {{"--seed", "x1"}, "--seed needs a non-negative integer"},
        {{"--size", "10x10"}, "--size needs WIDTHxHEIGHT"},
        {{"--script", At("missing.txt")}, "missing.txt: no such file"},
        {{"--config", At("missing.json")}, "missing.json: no such file"},
        {{"--config", At("broken.json")}, "broken.json: not valid JSON"},
    };
    for (const auto& [args, expected] : cases) {
        // Valid options come first and the bad ones are appended. A data directory is named every
        // time, so its absence afterwards shows that the arguments were refused before anything
        // was created.
        std::vector<std::string> all{"--headless", "--data-dir", Data()};
        all.insert(all.end(), args.begin(), args.end());
        RunResult r = RunVoltrex(all, dir.path());
        EXPECT_EQ(r.exitCode, 2) << args[0];
        const auto lines = Lines(r.err);
        // An ASSERT, because the checks below index lines[0], which must not happen on an empty
        // list.
        ASSERT_EQ(lines.size(), 1u) << r.err;
        EXPECT_EQ(lines[0].rfind("voltrex: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(expected), std::string::npos) << lines[0];
        EXPECT_FALSE(fs::exists(dir / "data")) << args[0];
    }
}

TEST_F(AppE2e, UnwritableDataDirFailsAndLeavesNothing) {
    WriteText(dir / "file", "x");
    // A regular file stands where a parent directory is needed, so the path cannot be made; the
    // file's content is checked below to show it was not replaced.
    RunResult r = RunVoltrex({"--headless", "--data-dir", At("file") + "/sub/deeper"}, dir.path());
    EXPECT_EQ(r.exitCode, 2);
    ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find("is not a directory"), std::string::npos) << r.err;
    EXPECT_EQ(ReadText(dir / "file"), "x");

    // A partly created path is taken back: "a" did not exist before, "a/b" cannot be made.
    fs::create_directory(dir / "ro");
    // Without write permission the directory can be entered and listed, but nothing can be added
    // to it.
    fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    r = RunVoltrex({"--headless", "--data-dir", At("ro") + "/a/b"}, dir.path());
    // Given back right after the run, before any check, so that the directory can be cleaned up
    // whatever the outcome.
    fs::permissions(dir / "ro", fs::perms::owner_all);
    if (::geteuid() != 0) {  // root writes anywhere
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_FALSE(fs::exists(dir / "ro" / "a"));
    }
}

TEST_F(AppE2e, DumpStateHasEveryField) {
    RunResult r = RunVoltrex(
        {"--headless", "--data-dir", Data(), "--max-seconds", "1", "--dump-state", At("d.json")}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    json d = Dump("d.json");
    // A first launch waits in the loader for consent.
    EXPECT_EQ(d["scene"], "Loader");
    // A tolerance of a millionth of a second only works because loop time is counted in frame
    // steps, not measured on a real clock.
    EXPECT_NEAR(d["loopTime"].get<double>(), 1.0, 1e-6);
    EXPECT_NEAR(d["gameTime"].get<double>(), 1.0, 1e-6);
    EXPECT_EQ(d["timeScale"], 1.0);
    ASSERT_TRUE(d["gm"].is_object());
    EXPECT_EQ(d["gm"]["saveLabel"], "Dina_6");
    EXPECT_TRUE(d["battle"].is_null());
    EXPECT_EQ(d["notifications"], json::array());
    EXPECT_TRUE(d["prefs"].is_object());
    // Arrays compare element by element, so the order of the buttons matters as well as each label
    // and its binding.
    EXPECT_EQ(d["buttons"],
              json::array({"Accept:ScreenLoader.StartLoading", "PrivacyPolicy:GDPR.OnPrivacyPolicyClick"}));
    EXPECT_TRUE(d["log"].is_array());
    // No --seed was given, so this line also pins the default seed of 1.
    EXPECT_TRUE(LogHasLine(d, "Voltrex headless, seed 1, scene Loader"));
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.db"));
    // Written through a temporary file that is gone afterwards.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
              2);  // data, d.json
}

TEST_F(AppE2e, ScreenshotIsAPngOfTheScreen) {
    RunResult r =
        RunVoltrex({"--headless", "--data-dir", Data(), "--max-seconds", "0.2", "--screenshot", At("s.png")},
                   dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // No --size was given, so this is the default screen size.
    EXPECT_EQ(PngSize(ReadText(dir / "s.png")), std::make_pair(1280, 720));
}

TEST_F(AppE2e, SizeSetsTheScreenAndTheScreenshot) {
    for (const auto& [size, wh] : std::vector<std::pair<std::string, std::pair<int, int>>>{
             {"1024x768", {1024, 768}}, {"2560x1080", {2560, 1080}}}) {
        RunResult r = RunVoltrex({"--headless", "--data-dir", Data(), "--size", size, "--max-seconds", "0.2",
                                  "--screenshot", At(size + ".png"), "--dump-state", At(size + ".json")},
                                 dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(PngSize(ReadText(dir / (size + ".png"))), wh) << size;
        json d = Dump(size + ".json");
        // The dump and the picture are checked separately, so a screen that reports one size and
        // draws another is caught.
        EXPECT_EQ(d["platform"]["screenWidth"], wh.first) << size;
        EXPECT_EQ(d["platform"]["screenHeight"], wh.second) << size;
    }
}

TEST_F(AppE2e, SameSeedSameRunOtherSeedOtherSky) {
    // The privacy-policy button (no page configured: a warning per press) by binding and by a tap.
    WriteText(dir / "s.txt", "wait 0.5\npress GDPR.OnPrivacyPolicyClick\ntap 640 567\nwait 0.25\n");
    // Each tag gets its own data directory, so no run starts from prefs that another one saved.
    auto run = [&](const std::string& seed, const std::string& tag) {
        RunResult r =
            RunVoltrex({"--headless", "--data-dir", At("data" + tag), "--seed", seed, "--script", At("s.txt"),
                        "--dump-state", At(tag + ".json"), "--screenshot", At(tag + ".png")},
                       dir.path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
    };
    run("7", "a");
    run("7", "b");
    run("8", "c");
    // Whole files are compared, so nothing that differs between equal runs, such as the data
    // directory's path or the real time, may get into the dump.
    EXPECT_EQ(ReadText(dir / "a.json"), ReadText(dir / "b.json"));
    EXPECT_EQ(ReadText(dir / "a.png"), ReadText(dir / "b.png"));
    EXPECT_NE(ReadText(dir / "a.png"),
              ReadText(dir / "c.png"));  // the loader's stars are drawn from the seed
    const std::string warning = "warning: Privacy policy: no page is configured";
    const json a = Dump("a.json");
    int warnings = 0;
    for (const auto& l : a["log"]) warnings += l.get<std::string>() == warning;
    // One warning from the press by binding and one from the tap at 640, 567. If the button moves
    // away from that point on the default screen, the count drops to 1 and the tap in the script
    // has to follow.
    EXPECT_EQ(warnings, 2) << a["log"];
}

TEST_F(AppE2e, AutoplayAcceptsConsentAndSkipsTheIntro) {
    RunResult r = RunVoltrex({"--headless", "--data-dir", Data(), "--autoplay", "--max-seconds", "3.5",
                              "--dump-state", At("d.json")},
                             dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json d = Dump("d.json");
    EXPECT_EQ(d["scene"], "Map") << d["log"];
    // Reaching the map is not enough: the stored consent shows that the player accepted it on the
    // way.
    EXPECT_EQ(d["prefs"]["gdpr_accept_qx"], 1);
}

TEST_F(AppE2e, HeadlessWithoutScriptOrLimitStopsAfterTenSeconds) {
    RunResult r = RunVoltrex({"--headless", "--data-dir", Data(), "--dump-state", At("d.json")}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NEAR(Dump("d.json")["loopTime"].get<double>(), 10.0, 1e-6);
}

TEST_F(AppE2e, LanguagePlatformAndDataDirDefaults) {
    // In POSIX, LC_ALL and LC_MESSAGES take precedence over LANG, so the values of the machine
    // running the tests must not reach the program.
    const std::map<std::string, std::string> env = {
        {"XDG_DATA_HOME", At("xdg")}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "ru_RU.UTF-8"}};
    RunResult r = RunVoltrex(
        {"--headless", "--max-seconds", "0.1", "--platform", "android", "--dump-state", At("d.json")},
        dir.path(), env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json d = Dump("d.json");
    EXPECT_EQ(d["platform"]["language"], "Russian");
    EXPECT_EQ(d["platform"]["platform"], "android");
    // No --data-dir was given, so the prefs go to a voltrex folder below XDG_DATA_HOME.
    EXPECT_TRUE(fs::exists(dir / "xdg" / "voltrex" / "prefs.db"));

    // Runs with the same Russian environment, so English here shows that --lang wins over the
    // locale.
    r = RunVoltrex({"--headless", "--data-dir", Data(), "--lang", "en", "--max-seconds", "0.1",
                    "--dump-state", At("e.json")},
                   dir.path(), env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Dump("e.json")["platform"]["language"], "English");
}

TEST_F(AppE2e, SettingsSecretsAreNeverShown) {
    // Made by hand, because the settings file has to be in place before the first start.
    fs::create_directory(dir / "data");
    WriteText(dir / "data" / "settings.json",
              R"({"timeApiKey": "k-s3cr3t", "remoteConfig": {"randItemAdCdSec": 300}, "typo": 1})");
    RunResult r =
        RunVoltrex({"--headless", "--data-dir", Data(), "--max-seconds", "0.1", "--dump-state", At("d.json")},
                   dir.path(), {{"VOLTREX_ECHO_LOG", "1"}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string text = ReadText(dir / "d.json");
    // Searches the raw text, not single fields, so the key is found wherever in the dump it might
    // appear.
    EXPECT_EQ(text.find("k-s3cr3t"), std::string::npos);
    EXPECT_EQ(r.err.find("k-s3cr3t"), std::string::npos);
    json d = json::parse(text);
    EXPECT_EQ(d["settings"]["timeApiKey"], "set");
    EXPECT_EQ(d["settings"]["devAccessCode"], "unset");
    // The file holds the number 300 and the dump shows it as a string; remote values are shown in
    // full, while the two secrets appear only as set or unset.
    EXPECT_EQ(d["settings"]["remoteConfig"]["randItemAdCdSec"], "300");
    // The warning about the unknown name also proves that the log really was echoed to the error
    // stream, without which the search for the key there would show little.
    EXPECT_NE(r.err.find("unknown setting 'typo'"), std::string::npos) << r.err;

    // --config replaces the data dir's file.
    WriteText(dir / "other.json", R"({"devAccessCode": "1234"})");
    // The data directory still holds the first settings file with its key, so "unset" below shows
    // that the two files are not merged.
    r = RunVoltrex({"--headless", "--data-dir", Data(), "--config", At("other.json"), "--max-seconds", "0.1",
                    "--dump-state", At("e.json")},
                   dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    d = Dump("e.json");
    EXPECT_EQ(d["settings"]["timeApiKey"], "unset");
    EXPECT_EQ(d["settings"]["devAccessCode"], "set");
}

TEST_F(AppE2e, WindowBackendRunsOnTheDummyDriver) {
    // The quit at the end is needed: this run has a window and no --max-seconds. The wait for the
    // scene comes before it, so the dump is taken in Intro and not in the loader.
    WriteText(dir / "s.txt", "wait 0.1\npress Accept\nwait-scene Intro 2\nquit\n");
    // Leaving out --headless selects the window backend; SDL's dummy drivers let it run on a
    // machine without a display or sound device.
    RunResult r = RunVoltrex({"--data-dir", Data(), "--script", At("s.txt"), "--dump-state", At("d.json"),
                              "--screenshot", At("s.png")},
                             dir.path(), {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json d = Dump("d.json");
    EXPECT_EQ(d["scene"], "Intro");
    EXPECT_EQ(d["platform"]["screenWidth"], 1280);
    EXPECT_EQ(PngSize(ReadText(dir / "s.png")), std::make_pair(1280, 720));

    // The window opens at the size asked for, and fullscreen on the dummy driver still runs.
    r = RunVoltrex(
        {"--data-dir", Data(), "--size", "1024x768", "--max-seconds", "0.2", "--dump-state", At("w.json")},
        dir.path(), {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    d = Dump("w.json");
    EXPECT_EQ(d["platform"]["screenWidth"], 1024);
    EXPECT_EQ(d["platform"]["screenHeight"], 768);
    r = RunVoltrex({"--data-dir", Data(), "--fullscreen", "--max-seconds", "0.2"}, dir.path(),
                   {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
    // Only a normal exit is checked for fullscreen, not the resulting size.
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(AppE2e, WindowWithoutDisplaySuggestsHeadless) {
    RunResult r = RunVoltrex({"--data-dir", Data(), "--max-seconds", "0.1"}, dir.path(),
                             {{"SDL_VIDEODRIVER", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    // Not the 2 of a bad option: the arguments are valid here, and it is the window that cannot be
    // opened.
    EXPECT_EQ(r.exitCode, 1);
    const auto lines = Lines(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_NE(lines[0].find("use --headless"), std::string::npos) << lines[0];
    // The window has to be tried before the data directory is created, so that a failed start
    // leaves nothing behind.
    EXPECT_FALSE(fs::exists(dir / "data"));
}

}  // namespace
