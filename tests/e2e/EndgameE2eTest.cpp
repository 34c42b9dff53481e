// The real binary at the end of the game: the report after a stage, the last battle's ten levels,
// the built-in player past the twentieth stage through the finale, the settings' volume steps and
// the credits' lock opened with the settings file's code.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "E2eTest.hpp"
#include "RunVoltrex.hpp"

namespace {

using nlohmann::json;
using namespace e2e;

constexpr const char* kToTheMap =
    "wait 0.1\npress ScreenLoader.StartLoading\nwait-scene Intro\npress ScreenIntro.Skip\nwait-scene Map\n";

class EndgameE2e : public E2eTest {
protected:
    RunResult Run(const std::string& script, std::vector<std::string> extra = {}) {
        WriteText(dir / "s.txt", script);
        std::vector<std::string> args{"--headless",
                                      "--seed",
                                      "7",
                                      "--data-dir",
                                      (dir / "data").string(),
                                      "--script",
                                      (dir / "s.txt").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunVoltrex(args, dir.path());
    }
    static bool Has(const json& list, const std::string& item) {
        for (const auto& e : list)
            if (e == item) return true;
        return false;
    }
};

TEST_F(EndgameE2e, GodModeAutoplayOfStageOneShowsTheReportInTheBattleBeforeTheMap) {
    // A dump every half second from the first battle on; the report stays 2 s before its tap.
    std::string script = "wait-scene Map 30\nset gm.isGod true\nwait-scene Battle 30\n";
    constexpr int kDumps = 300;
    for (int i = 0; i < kDumps; ++i)
        script += "wait 0.5\ndump " + At("d" + std::to_string(i) + ".json") + "\n";
    RunResult r = Run(script, {"--autoplay"});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    int reportAt = -1, mapAt = -1;
    for (int i = 0; i < kDumps && mapAt < 0; ++i) {
        const json d = Dump("d" + std::to_string(i) + ".json");
        if (reportAt < 0 && Has(d["buttons"], "Continue:ScreenReport.Continue")) {
            reportAt = i;
            EXPECT_EQ(d["scene"], "Battle");
            EXPECT_EQ(d["gm"]["curStage"], 1);  // the stage is cleared and saved
            EXPECT_EQ(d["prefs"]["curStage"], 1);
            EXPECT_EQ(d["buttons"].size(), 1u);  // the report covers the battle
        }
        if (d["scene"] == "Map") mapAt = i;
    }
    ASSERT_GE(reportAt, 0) << "no report";
    EXPECT_GT(mapAt, reportAt);
}

TEST_F(EndgameE2e, TheLastBattleRunsItsTenLevelsAndLeavesCurStageAtTwenty) {
    RunResult r = Run(
        "wait-scene Map 30\nset gm.curStage 20\nset gm.isGod true\nwait-scene LastBattle 30\n"
        "wait-scene Map 1500\ndump " +
            At("map.json") + "\n" + "wait-scene LastBattle 300\nwait 0.1\ndump " + At("again.json") + "\n",
        {"--autoplay"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json d = Dump("map.json");
    EXPECT_EQ(d["gm"]["curLevel"], 10);
    // Every robot of the ten levels: 5, 6, 7, 8, 9, 10, 12, 15, 20 and 30 of each of four kinds.
    EXPECT_EQ(d["gm"]["extraKills"], 4 * (5 + 6 + 7 + 8 + 9 + 10 + 12 + 15 + 20 + 30));
    EXPECT_EQ(d["gm"]["curStage"], 20);
    EXPECT_EQ(d["prefs"]["curStage"], 20);
    // The next Attack (after the player has spent the loot) starts a new run from its first level.
    const json again = Dump("again.json");
    EXPECT_EQ(again["gm"]["curLevel"], 0);
    EXPECT_EQ(again["gm"]["extraKills"], 0);
    EXPECT_EQ(again["battle"]["level_id"], 100);
}

TEST_F(EndgameE2e, TheAutoplayPlaysOnPastTheTwentiethStageThroughTheFinale) {
    RunResult r =
        Run("wait-scene Map 30\nset gm.curStage 19\nset gm.isGod true\nwait-scene Battle 30\n"
            "wait-scene Final 900\nwait 8\nscreenshot " +
                At("final.png") +
                "\n"
                "wait-scene Map 60\nwait-scene LastBattle 60\ndump " +
                At("last.json") + "\n",
            {"--autoplay"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json d = Dump("last.json");
    EXPECT_EQ(d["prefs"]["curStage"], 20);
    EXPECT_EQ(d["gm"]["curLevel"], 0);  // the map's Attack starts the run at its first level
    EXPECT_EQ(d["gm"]["extraKills"], 0);
    EXPECT_TRUE(fs::exists(dir / "final.png"));
}

TEST_F(EndgameE2e, SevenSoundStepsFromTheDefaultAndCloseSaveExactlyOne) {
    std::string script = std::string(kToTheMap) + "press ScreenSettings.Init\n";
    for (int i = 0; i < 7; ++i) script += "press ScreenSettings.Plus_Sound\n";
    script += "press ScreenSettings.Close\ndump " + At("d.json") + "\n";
    RunResult r = Run(script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json d = Dump("d.json");
    EXPECT_EQ(d["prefs"]["soundVolume"].get<double>(), 1.0);
    EXPECT_NEAR(d["prefs"]["musVolume"].get<double>(), 0.4, 1e-6);
}

TEST_F(EndgameE2e, TheCodeFromTheSettingsFileOpensTheDeveloperMode) {
    WriteText(dir / "settings.json", R"({"devAccessCode": "120003"})");
    const std::string dial =
        "call ScreenCredits.ClickBtn 0\n"
        "call ScreenCredits.ClickBtn 1\ncall ScreenCredits.ClickBtn 1\n"
        "call ScreenCredits.ClickBtn 5\ncall ScreenCredits.ClickBtn 5\ncall ScreenCredits.ClickBtn 5\n"
        "call ScreenCredits.CheckPassword\n";
    // The developer panel shows on the check; its buttons can be pressed from the next frame on.
    RunResult r = Run(std::string(kToTheMap) + "press ScreenCredits.Init\n" + dial +
                          "wait 0.1\npress ScreenCredits.AddScrap\ndump " + At("d.json") + "\n",
                      {"--config", At("settings.json")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json d = Dump("d.json");
    EXPECT_EQ(d["gm"]["isSecret"], true);
    EXPECT_EQ(d["gm"]["scrap"], 99999);
    EXPECT_EQ(d["settings"]["devAccessCode"], "set");
    EXPECT_EQ(d.dump().find("120003"), std::string::npos);  // never shown
}

TEST_F(EndgameE2e, WithoutACodeTheLockStaysShut) {
    const std::string dial =
        "call ScreenCredits.CheckPassword\ncall ScreenCredits.ClickBtn 0\n"
        "call ScreenCredits.CheckPassword\n";
    RunResult r = Run(std::string(kToTheMap) + "press ScreenCredits.Init\n" + dial + "wait 0.1\ndump " +
                      At("d.json") + "\npress ScreenCredits.AddScrap\n");
    EXPECT_EQ(r.exitCode, 3);  // the developer panel never shows, so its button is not there
    const json d = Dump("d.json");
    EXPECT_EQ(d["gm"]["isSecret"], false);
    EXPECT_EQ(d["settings"]["devAccessCode"], "unset");
}

}  // namespace
