// The real binary, headless, driven by scripts: every command, and how a failing one ends the run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "E2eTest.hpp"
#include "RunVoltrex.hpp"

namespace {

using nlohmann::json;
using namespace e2e;

class ScriptE2e : public E2eTest {
protected:
    // Runs headless with a fresh data dir and the script text; args are added after.
    RunResult RunScript(const std::string& script, std::vector<std::string> extra = {}) {
        WriteText(dir / "s.txt", script);
        std::vector<std::string> args{"--headless", "--data-dir", (dir / "data").string(), "--script",
                                      (dir / "s.txt").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunVoltrex(args, dir.path());
    }
    static int LogCount(const json& dump, const std::string& line) {
        int n = 0;
        for (const auto& l : dump["log"]) n += l == line;
        return n;
    }
    // A settings file with a privacy-policy page; the headless run only logs the pages it opens.
    std::vector<std::string> PolicyConfig() {
        WriteText(dir / "policy.json", R"({"privacyPolicyUrl": "https://voltrex.example/privacy"})");
        return {"--config", (dir / "policy.json").string()};
    }
    static constexpr const char* kOpenPolicy = "open url https://voltrex.example/privacy";
};

TEST_F(ScriptE2e, PressFindsTheButtonByBindingNameAndBoth) {
    // The consent pop-up shows from the first frame on; its privacy-policy button stays after a press.
    const std::string d = (dir / "d.json").string();
    RunResult r = RunScript(
        "wait 0.1\npress GDPR.OnPrivacyPolicyClick\npress PrivacyPolicy\n"
        "press PrivacyPolicy:GDPR.OnPrivacyPolicyClick\ndump " +
            d + "\nquit\n",
        PolicyConfig());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(LogCount(Dump("d.json"), kOpenPolicy), 3);
}

TEST_F(ScriptE2e, EveryCommandRuns) {
    // The privacy-policy button sits 310 reference units below the middle of a 1080-unit canvas:
    // 640, 567 on 1280x720.
    std::vector<std::string> args = PolicyConfig();
    RunResult r = RunScript(
        "# all the commands\n"
        "wait 0.1\n"
        "wait-scene Loader 1\n"
        "call GDPR.OnPrivacyPolicyClick\n"
        "set gm.scrap 77\n"
        "key Escape\n"
        "tap 640 567\n"
        "drag 100 100 300 200 0.2\n"
        "drag 640 567 640 567 0\n"
        "screenshot " +
            (dir / "shot.png").string() +
            "\n"
            "dump " +
            (dir / "d.json").string() +
            "\n"
            "quit\n"
            "press NotReached\n",
        args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json dump = Dump("d.json");
    // The call, the tap, and the zero-length drag released over the button.
    EXPECT_EQ(LogCount(dump, kOpenPolicy), 3) << dump["log"];
    EXPECT_EQ(dump["gm"]["scrap"], 77);
    EXPECT_EQ(ReadText(dir / "shot.png").substr(1, 3), "PNG");
    EXPECT_GT(dump["loopTime"].get<double>(), 0.3);
}

TEST_F(ScriptE2e, FailingCommandsExitWithCodeThreeAndOneLine) {
    struct Case {
        std::string script;
        std::string expected;  // after "voltrex: <script>:"
    };
    const std::vector<Case> cases = {
        {"wait 0.1\njump 3\n", "2: jump 3: unknown command 'jump'"},
        {"wait 0.1\n\npress Nothing.Here\n", "3: press Nothing.Here: no active button"},
        {"wait-scene Battle 0.5\n", "1: wait-scene Battle 0.5: timed out; the scene is 'Loader'"},
        {"set gm.x 1\n", "1: set gm.x 1: GameManager has no field 'x'"},
        {"set nobody.x 1\n", "1: set nobody.x 1: no game state to set under 'nobody'"},
        {"call Nobody.Home\n", "1: call Nobody.Home: no active component publishes Nobody.Home"},
        {"screenshot /nonexistent/dir/s.png\n",
         "1: screenshot /nonexistent/dir/s.png: cannot write /nonexistent/dir/s.png: No such file or "
         "directory"},
        {"dump /nonexistent/dir/d.json\n",
         "1: dump /nonexistent/dir/d.json: cannot write /nonexistent/dir/d.json: No such file or directory"},
        // Checked before the game starts, like every other command.
        {"wait 1\nkey NoSuchKey\n", "2: key NoSuchKey: no key is named 'NoSuchKey'"},
        {std::string("wait 1\nwait\0 1\n", 14), "2: wait\\x00 1: holds a NUL byte; a script is a text file"},
    };
    for (const auto& c : cases) {
        RunResult r = RunScript(c.script);
        EXPECT_EQ(r.exitCode, 3) << c.script;
        const auto lines = Lines(r.err);
        ASSERT_EQ(lines.size(), 1u) << c.script << "\n" << r.err;
        const std::string prefix = "voltrex: " + (dir / "s.txt").string() + ":";
        EXPECT_EQ(lines[0].rfind(prefix, 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.expected), std::string::npos) << lines[0];
    }
}

// From the first frame to the map, each command at once after the scene it waited for.
constexpr const char* kScriptToTheMap =
    "wait-scene Loader\n"
    "press ScreenLoader.StartLoading\n"
    "wait-scene Intro\n"
    "press ScreenIntro.Skip\n"
    "wait-scene Map\n";

TEST_F(ScriptE2e, WaitSceneReturnsWhenTheSceneCanBeUsed) {
    RunResult r =
        RunScript(std::string("\xEF\xBB\xBF") + kScriptToTheMap +  // an editor's byte order mark first
                  "press ScreenMap.Craft\nwait-scene Craft\npress ScreenCraft.Quit\nwait-scene Map\n"
                  "dump " +
                  (dir / "d.json").string() + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Dump("d.json")["scene"], "Map");
}

TEST_F(ScriptE2e, UiGivesScreenRectsThatTapAndDragTakeByName) {
    const std::string d = (dir / "d.json").string();
    RunResult r = RunScript("wait-scene Loader\ndump " + d +
                                "\ndrag Accept PrivacyPolicy 0.1\n"
                                "tap PrivacyPolicy\ntap Accept\nwait-scene Intro\n",
                            PolicyConfig());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json ui = Dump("d.json")["ui"];
    json accept;
    for (const auto& e : ui)
        if (e["name"] == "Accept") accept = e;
    ASSERT_FALSE(accept.is_null()) << ui;
    EXPECT_EQ(accept["binding"], "ScreenLoader.StartLoading");
    // The 520x130 button centred 150 units below the middle of the 1080-unit canvas, on 1280x720.
    EXPECT_NEAR(accept["x"].get<double>(), 640 - 520 / 3.0, 0.01);
    EXPECT_NEAR(accept["y"].get<double>(), 360 + 150 * 2 / 3.0 - 130 / 3.0, 0.01);
    EXPECT_NEAR(accept["w"].get<double>(), 520 * 2 / 3.0, 0.01);
    EXPECT_NEAR(accept["h"].get<double>(), 130 * 2 / 3.0, 0.01);
}

TEST_F(ScriptE2e, NothingUnderThePauseBackdropIsListedOrPressable) {
    const std::string d = (dir / "d.json").string();
    RunResult r = RunScript(std::string(kScriptToTheMap) +
                            "press ScreenMap.Attack\nwait-scene Battle\npress Pause\n"
                            "dump " +
                            d + "\npress Punch\n");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find(":10: press Punch: covered by Back on HUD"), std::string::npos) << r.err;
    const json d0 = Dump("d.json");
    EXPECT_EQ(d0["buttons"], json::parse(R"(["Reset:Stats.Reset", "Continue:ScreenPause.PressContinue",
                                             "Quit:ScreenPause.PressQuit"])"));
}

TEST_F(ScriptE2e, TheFadeCoversTheScreen) {
    // During the fade into the battle the map is covered by the black screen.
    RunResult r = RunScript(std::string(kScriptToTheMap) + "press ScreenMap.Attack\npress ScreenMap.Craft\n");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find(":7: press ScreenMap.Craft: covered by BlackScreen on GameManagerCanvas"),
              std::string::npos)
        << r.err;
}

TEST_F(ScriptE2e, TheInterstitialCoversTheMapWhenTheSettingsAskForIt) {
    // The desktop has no ad network, so interstitials are off unless the settings turn them on.
    WriteText(dir / "ads.json", R"({"ads": {"interstitials": true}})");
    std::string script = std::string(kScriptToTheMap) + "press ScreenMap.Attack\nwait-scene Battle\n";
    for (int level = 1; level < 5; ++level) script += "call LevelManager.NextStage\nwait-scene Battle\n";
    // The fifth level clears the stage: its report, then the map.
    script += "call LevelManager.NextStage\nwait 2\npress ScreenReport.Continue\nwait-scene Map\n";
    RunResult r = RunScript(script + "dump " + (dir / "d.json").string() + "\ntap Craft\n",
                            {"--config", (dir / "ads.json").string()});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find(": tap Craft: covered by AdShade on AdOverlay"), std::string::npos) << r.err;
    const json d = Dump("d.json");
    EXPECT_EQ(d["buttons"], json::parse(R"(["AdClose:DesktopAdHost.Close"])"));
    ASSERT_EQ(d["ui"].size(), 1u);
    EXPECT_EQ(d["ui"][0]["name"], "AdClose");
}

TEST_F(ScriptE2e, TheBattleShowsEnemyKindsTheBossBarAndTheWarning) {
    const std::string a = (dir / "a.json").string(), b = (dir / "b.json").string(),
                      c = (dir / "c.json").string();
    RunResult r = RunScript(
        std::string(kScriptToTheMap) + "press ScreenMap.Attack\nwait-scene Battle\nwait 0.5\ndump " + a +
        "\ncall LevelManager.InitBoss\nwait 0.1\ndump " + b + "\nwait 4.5\ndump " + c + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json before = Dump("a.json")["battle"];
    ASSERT_FALSE(before["enemies"].empty());
    for (const auto& e : before["enemies"]) EXPECT_EQ(e["kind"], "Enemy_1");
    EXPECT_TRUE(before["bossHp"].is_null());
    EXPECT_EQ(before["warning"], false);
    const json flashing = Dump("b.json")["battle"];
    EXPECT_EQ(flashing["warning"], true);
    EXPECT_TRUE(flashing["bossHp"].is_null());
    const json shown = Dump("c.json")["battle"];  // 4.5 s after the warning began, the bar takes over
    EXPECT_EQ(shown["warning"], false);
    EXPECT_EQ(shown["bossHp"], 1);
}

TEST_F(ScriptE2e, WaitSceneTimesOutAfterItsTimeout) {
    RunResult r = RunScript("wait-scene Battle 0.5\n", {"--dump-state", (dir / "d.json").string()});
    EXPECT_EQ(r.exitCode, 3);
    // The end-of-run dump shows where it stopped: half a second in.
    EXPECT_NEAR(Dump("d.json")["loopTime"].get<double>(), 0.5, 1e-6);
}

TEST_F(ScriptE2e, ScriptEndEndsAHeadlessRunAndMaxSecondsOutlastsIt) {
    RunResult r = RunScript("wait 0.5\n", {"--dump-state", (dir / "a.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NEAR(Dump("a.json")["loopTime"].get<double>(), 0.5, 1e-6);
    r = RunScript("wait 0.5\n", {"--max-seconds", "2", "--dump-state", (dir / "b.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NEAR(Dump("b.json")["loopTime"].get<double>(), 2.0, 1e-6);
}

TEST_F(ScriptE2e, NameAndBindingMustBothMatch) {
    RunResult r = RunScript("wait 0.1\npress PrivacyPolicy:ScreenLoader.StartLoading\n");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("no active button"), std::string::npos) << r.err;
}

}  // namespace
