// The real binary plays the boss stages with the built-in player in god mode: the boss waits out
// its first 7 s at full health, comes in, dies, and the stage is won; after the twentieth stage
// the game goes to the finale.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "RunVoltrex.hpp"

namespace {

using nlohmann::json;
using namespace e2e;

class BossE2e : public ::testing::TestWithParam<int> {
protected:
    // God mode from `stage`; a dump every half second for `seconds`; returns the dumps.
    std::vector<json> Play(int stage, int seconds) {
        std::string script =
            "wait-scene Map 30\nset gm.isGod true\nset gm.curStage " + std::to_string(stage) + "\n";
        for (int i = 0; i < seconds * 2; ++i)
            script += "wait 0.5\ndump " + (dir / ("d" + std::to_string(i) + ".json")).string() + "\n";
        WriteText(dir / "play.txt", script);
        RunResult r = RunVoltrex({"--headless", "--data-dir", (dir / "data").string(), "--autoplay",
                                  "--script", (dir / "play.txt").string()},
                                 dir.path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::vector<json> dumps;
        for (int i = 0; i < seconds * 2; ++i)
            dumps.push_back(json::parse(ReadText(dir / ("d" + std::to_string(i) + ".json"))));
        return dumps;
    }
    TempDir dir;
};

TEST_P(BossE2e, GodModeClearsTheBossStageAndTheBossIsUntouchedItsFirstSevenSeconds) {
    const int stage = GetParam();
    const int bossId = (stage / 5 + 1) * 5;
    const double fullHp = stage == 4 ? 1500 : 15000;  // the table's hit points of bosses 1 and 4
    const std::vector<json> dumps = Play(stage, 100);
    bool entered = false, finale = false;
    double firstSeen = -1;
    for (const json& d : dumps) {
        finale = finale || d["scene"] == "Final";
        const json& b = d["battle"];
        if (b.is_null()) continue;
        for (const json& e : b["enemies"]) {
            if (e["enemyId"] != bossId) continue;
            const double now = d["gameTime"].get<double>();
            if (firstSeen < 0) firstSeen = now;
            if (now - firstSeen < 6.9) {
                EXPECT_FALSE(e["isActive"].get<bool>()) << now - firstSeen;
                EXPECT_EQ(e["curHp"].get<double>(), fullHp) << now - firstSeen;
            }
            entered = entered || e["isActive"].get<bool>();
        }
    }
    EXPECT_GE(firstSeen, 0) << "the boss never came";
    EXPECT_TRUE(entered);
    EXPECT_EQ(dumps.back()["prefs"]["curStage"], stage + 1);
    EXPECT_EQ(finale, stage == 19);
}

INSTANTIATE_TEST_SUITE_P(Stages, BossE2e, ::testing::Values(4, 19),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Stage" + std::to_string(info.param + 1);
                         });

}  // namespace
