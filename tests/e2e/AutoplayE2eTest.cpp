// The whole-game autoplay as a player starts it: from a fresh data dir, its summary line, its record,
// the exit code when time runs out first, and the balance report over two seeds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "E2eTest.hpp"
#include "RunVoltrex.hpp"

namespace {

using nlohmann::json;
using namespace e2e;

class AutoplayE2e : public E2eTest {
protected:
    std::vector<json> Record() const {
        std::vector<json> lines;
        for (const std::string& line : Lines(ReadText(dir / "data" / "autoplay.jsonl")))
            lines.push_back(json::parse(line));
        return lines;
    }
};

// The first five stages, as the whole game begins them: consent, the intro, battles, the screens
// between them, the first boss. (The whole game takes a minute or two; docs/performance.md has its figures.)
// The summary is one line on stdout; the record has a line per battle and per stage.
TEST_F(AutoplayE2e, PlaysTheFirstFiveStagesFromAFreshStartAndSumsThemUp) {
    RunResult r = RunVoltrex({"--headless", "--autoplay", "--seed", "1", "--data-dir", Data(),
                              "--until-stage", "5", "--dump-state", At("d.json")},
                             dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> out = Lines(r.out);
    ASSERT_EQ(out.size(), 1u) << r.out;
    EXPECT_TRUE(
        std::regex_match(out[0], std::regex("autoplay: seed 1: stage goal reached: 5 stages cleared, [0-9]+ "
                                            "defeats, last battle not played; game time [0-9]+ s \\(.*\\), "
                                            "wall time [0-9.]+ s, peak memory [0-9]+ MB")))
        << out[0];

    const json d = json::parse(ReadText(dir / "d.json"));
    EXPECT_EQ(d["prefs"]["gdpr_accept_qx"], 1);
    EXPECT_EQ(d["prefs"]["curStage"], 5);

    const std::vector<json> record = Record();
    std::vector<json> stages;
    int attempts = 0;
    for (const json& line : record) {
        if (line["event"] == "stage") stages.push_back(line);
        attempts += line["event"] == "attempt";
    }
    ASSERT_EQ(stages.size(), 5u);
    int stageAttempts = 0;
    long balance = 0;
    for (size_t i = 0; i < stages.size(); ++i) {
        const json& s = stages[i];
        EXPECT_EQ(s["stage"], i);
        EXPECT_GT(s["scrapEarned"], 0);
        EXPECT_GE(s["seconds"], s["battleSeconds"]);
        stageAttempts += s["attempts"].get<int>();
        balance += s["scrapEarned"].get<long>() - s["scrapSpent"].get<long>();
    }
    EXPECT_EQ(attempts, stageAttempts);
    // What came in minus what went out is what the player holds; and some of it was spent.
    EXPECT_EQ(balance, stages.back()["scrap"].get<long>());
    EXPECT_GT(stages.back()["scrapSpent"], 0);
    // The items worn get better as the boards are merged.
    EXPECT_GT(stages.back()["helmet"].get<int>() + stages.back()["armor"].get<int>() +
                  stages.back()["weapon"].get<int>(),
              0);
    const json& end = record.back();
    EXPECT_EQ(end["event"], "end");
    EXPECT_EQ(end["reachedEnd"], false);  // a stage goal is not the end of the game
    EXPECT_EQ(end["stagesCleared"], 5);
    EXPECT_GT(end["peakRssKb"], 0);
}

TEST_F(AutoplayE2e, RunningOutOfTimeBeforeTheEndIsANormalEndThatSaysSo) {
    RunResult r =
        RunVoltrex({"--headless", "--autoplay", "--data-dir", Data(), "--max-seconds", "5"}, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "voltrex: the autoplay ran out of time (--max-seconds) before the end of the game\n");
    EXPECT_EQ(r.out.rfind("autoplay: seed 1: out of time: 0 stages cleared, 0 defeats", 0), 0u) << r.out;
    EXPECT_EQ(Record().back()["event"], "end");
}

TEST_F(AutoplayE2e, BalanceReportRunsEachSeedAndWritesTheTableAndThePlot) {
    // Runs this short end before the end: the report is written all the same, saying so.
    RunResult r = RunVoltrex(
        {"--headless", "--balance-report", At("r.md"), "--seeds", "3-4", "--max-seconds", "2"}, dir.path());
    EXPECT_EQ(r.exitCode, 4) << r.err;
    EXPECT_NE(r.err.find("voltrex: some balance runs did not reach the end"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("balance: seed 3: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("balance: seed 4: "), std::string::npos) << r.out;
    const std::string md = ReadText(dir / "r.md");
    EXPECT_NE(md.find("voltrex --headless --balance-report " + At("r.md") + " --seeds 3-4 --max-seconds 2"),
              std::string::npos);
    EXPECT_NE(
        md.find("| 3 | voltrex: the autoplay ran out of time (--max-seconds) before the end of the game |"),
        std::string::npos)
        << md;
    EXPECT_NE(md.find("| 4 | voltrex: the autoplay ran out of time"), std::string::npos) << md;
    EXPECT_NE(md.find("(r.svg)"), std::string::npos);
    EXPECT_EQ(ReadText(dir / "r.svg").rfind("<svg ", 0), 0u);
}

}  // namespace
