// The real binary plays battles with the built-in player: a first level, a whole stage in god mode
// (twice, to see the same seed give the same save), and a hopeless stage that ends in defeat.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunVoltrex.hpp"

namespace {

using nlohmann::json;
using namespace e2e;

class BattleE2e : public ::testing::Test {
protected:
    // Runs the autoplay with a script in a data dir of its own; returns the parsed dump.
    json Play(const std::string& script, const std::string& dataDir = "data") {
        WriteText(dir / "play.txt", script + "dump " + (dir / "dump.json").string() + "\n");
        RunResult r = RunVoltrex({"--headless", "--seed", "7", "--data-dir", (dir / dataDir).string(),
                                  "--autoplay", "--script", (dir / "play.txt").string()},
                                 dir.path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return json::parse(ReadText(dir / "dump.json"));
    }
    TempDir dir;
};

TEST_F(BattleE2e, AutoplayWinsTheFirstLevel) {
    json d = Play("wait-scene Battle 30\nwait 40\n");
    EXPECT_EQ(d["gm"]["curStage"], 0);
    EXPECT_GE(d["gm"]["curLevel"].get<int>(), 1) << "level 1 was not won";
    EXPECT_GT(d["gm"]["scrap"].get<int>(), 0);
}

TEST_F(BattleE2e, GodModeCompletesStageOneWithEveryCoinAndTheSameSeedGivesTheSameSave) {
    const std::string script =
        "wait-scene Map 30\nset gm.isGod true\nwait-scene Battle 30\nwait-scene Map 900\n";
    json first = Play(script, "one");
    EXPECT_EQ(first["prefs"]["curStage"], 1);
    // Stage 1: 37 enemies of id 1 (5 scrap each) and 7 of id 2 (10 each).
    EXPECT_EQ(first["prefs"]["scrap"], 37 * 5 + 7 * 10);
    json second = Play(script, "two");
    EXPECT_EQ(first["prefs"], second["prefs"]);
}

TEST_F(BattleE2e, AHopelessBattleIsLostAndTheStageStays) {
    json d = Play("wait-scene Map 30\nset gm.curStage 19\nwait-scene Battle 30\nwait-scene Map 600\n");
    EXPECT_EQ(d["scene"], "Map");
    EXPECT_EQ(d["prefs"]["curStage"], 19);
    EXPECT_EQ(d["gm"]["curLevel"], 0);
}

}  // namespace
