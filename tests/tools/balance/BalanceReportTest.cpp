// The balance report: a run's record read back (damaged lines skipped, a killed run keeps what it
// has), the medians and ranges of the stage table, and the plot beside the report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tools/balance/BalanceReport.hpp"
#include "tools/balance/Markdown.hpp"
#include "tools/balance/Plot.hpp"
#include "tools/balance/RunRecord.hpp"

namespace {

namespace fs = std::filesystem;
using balance::RunSummary;
using balance::StageResult;

// Checks the balance tool from record to report: hand-written JSONL is read into a RunSummary, and
// summaries built in memory are turned into the Markdown tables and the SVG plot. The reading
// tests use this fixture, whose path holds the process id so that test processes running at once
// do not share a file. Each writes through a temporary ofstream, which closes at the end of its
// statement, so the text is on disk before ReadRunRecord opens it. The report and plot tests need
// no file and search the returned text for exact fragments.
class BalanceReportTest : public ::testing::Test {
protected:
    void TearDown() override { fs::remove(path); }
    fs::path path =
        fs::temp_directory_path() / ("voltrex-balance-test-" + std::to_string(::getpid()) + ".jsonl");
};

// Stages count from 0 here, while the report prints them from 1. The helmet takes the stage number
// and armor and weapon keep their defaults, so stage 4 appears as gear 4/0/0. A byBoss key is the
// boss number, with 0 for a defeat without a boss.
StageResult Stage(int stage, int attempts, double seconds, std::map<int, int> byBoss = {}) {
    StageResult s;
    s.stage = stage;
    s.attempts = attempts;
    s.seconds = seconds;
    s.defeatsByBoss = std::move(byBoss);
    s.helmet = stage;
    return s;
}

TEST_F(BalanceReportTest, ReadsTheRecordAndSkipsWhatIsNotOne) {
    std::ofstream(path)
        << R"({"event":"attempt","stage":4,"attempt":1,"result":"defeat","levels":4,"boss":5,"seconds":90})"
           "\n"
        << "not json at all\n"
        << R"({"event":"stage","stage":"four"})"
           "\n"  // wrong type: skipped
        << R"({"event":"stage","stage":99,"attempts":1,"defeats":0,"defeatsByBoss":{},"seconds":1,"battleSeconds":1,"scrapEarned":0,"scrapSpent":0,"helmet":0,"armor":0,"weapon":0})"
           "\n"
        << R"({"event":"stage","stage":4,"attempts":2,"defeats":1,"defeatsByBoss":{"5":1},"seconds":300.5,"battleSeconds":200,"scrapEarned":900,"scrapSpent":700,"helmet":6,"armor":5,"weapon":7})"
           "\n"
        << R"({"event":"lastBattle","result":"defeat","levels":3,"kills":120,"seconds":400})"
           "\n"
        << R"({"event":"end","seed":3,"reachedEnd":true,"stagesCleared":20,"defeats":4,"gameSeconds":9000,"wallSeconds":40.5,"peakRssKb":90000})"
           "\n";
    RunSummary run;
    ASSERT_TRUE(balance::ReadRunRecord(path.string(), run));
    // Three lines carry the event "stage", but only the last has a usable stage number. This is an
    // ASSERT because the next line indexes the list.
    ASSERT_EQ(run.stages.size(), 1u);  // stage 99 is no stage of the game
    const StageResult& s = run.stages[0];
    EXPECT_EQ(s.stage, 4);
    EXPECT_EQ(s.attempts, 2);
    EXPECT_EQ(s.defeatsByBoss.at(5), 1);
    EXPECT_DOUBLE_EQ(s.seconds, 300.5);
    EXPECT_EQ(s.scrapSpent, 700);
    EXPECT_EQ(s.weapon, 7);
    EXPECT_TRUE(run.lastBattlePlayed);
    EXPECT_EQ(run.lastBattleLevel, 3);
    EXPECT_EQ(run.lastBattleKills, 120);
    EXPECT_TRUE(run.reachedEnd);
    // The count comes from the "end" line: only one stage line was kept, yet 20 is expected.
    EXPECT_EQ(run.stagesCleared, 20);
    EXPECT_EQ(run.peakRssKb, 90000);
}

TEST_F(BalanceReportTest, AKilledRunKeepsTheStagesItCleared) {
    std::ofstream(path)
        << R"({"event":"stage","stage":0,"attempts":1,"defeats":0,"defeatsByBoss":{},"seconds":100,"battleSeconds":90,"scrapEarned":255,"scrapSpent":0,"helmet":0,"armor":0,"weapon":0})"
           "\n"
        << R"({"event":"stage","stage":1,"att)";  // cut off mid-line
    RunSummary run;
    ASSERT_TRUE(balance::ReadRunRecord(path.string(), run));
    EXPECT_EQ(run.stages.size(), 1u);
    // With no "end" line to give the total, the one complete stage line has to account for it.
    EXPECT_EQ(run.stagesCleared, 1);
    EXPECT_FALSE(run.reachedEnd);
    // A file that cannot be opened is reported by the return value, unlike damaged lines, which
    // still let the read succeed.
    EXPECT_FALSE(balance::ReadRunRecord((path.string() + ".missing"), run));
}

TEST(BalanceReport, StageRowsShowMedianAndRangeOverTheRuns) {
    std::vector<RunSummary> runs(3);
    for (size_t i = 0; i < runs.size(); ++i) {
        runs[i].seed = i + 1;
        runs[i].reachedEnd = i != 2;
        runs[i].problem = i == 2 ? "voltrex: the autoplay ran out of time" : "";
    }
    // Stage 5 (index 4, a boss stage): 1, 3 and 2 attempts; 60, 600 and 120 seconds.
    runs[0].stages = {Stage(4, 1, 60)};
    // The middle run holds the largest values, so taking the middle entry without sorting would
    // give 3 attempts and 600 s, not the medians 2 and 120 s.
    runs[1].stages = {Stage(4, 3, 600, {{5, 2}})};
    runs[2].stages = {Stage(4, 2, 120, {{5, 1}, {0, 1}})};
    const std::string md =
        balance::BalanceMarkdown(runs, "plot.svg", "voltrex --balance-report r.md --seeds 1-3");
    EXPECT_NE(md.find("![Per-stage plot"), std::string::npos);
    EXPECT_NE(md.find("(plot.svg)"), std::string::npos);
    EXPECT_NE(md.find("| 5 (boss) | 3 | 2 (1–3) | 2m 00s (1m 00s–10m 00s) |"), std::string::npos) << md;
    // Defeats are summed over the runs: boss 5 has 2 + 1 = 3, and key 0 has 1.
    EXPECT_NE(md.find("no boss: 1, boss 5: 3"), std::string::npos) << md;
    EXPECT_NE(md.find("| 1 | 0 | – |"), std::string::npos) << md;  // a stage no run reached
    EXPECT_NE(md.find("| 3 | voltrex: the autoplay ran out of time |"), std::string::npos) << md;
    // One column per run in seed order, each showing attempts× helmet/armor/weapon.
    EXPECT_NE(md.find("| 5 | 1× 4/0/0 | 3× 4/0/0 | 2× 4/0/0 |"), std::string::npos) << md;
}

TEST(BalanceReport, ThePlotHasABarPerStageAndSeriesThatRan) {
    std::vector<RunSummary> runs(1);
    runs[0].seed = 1;
    runs[0].stages = {Stage(0, 1, 120), Stage(1, 2, 240)};
    const std::string svg = balance::BalanceSvg(runs);
    // Searching backwards from position 0 can match only at the start, so this means "begins
    // with".
    ASSERT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    // Two stages cleared: a bar each in the attempts, both time series and both scrap series, and in
    // both defeat series (bars of 0 height): 2 * (1 + 2 + 2 + 2) titled bars.
    size_t bars = 0;
    for (size_t at = svg.find("<title>stage "); at != std::string::npos;
         at = svg.find("<title>stage ", at + 1))
        ++bars;
    EXPECT_EQ(bars, 14u);
    // With a single run the median, lowest and highest value coincide, hence 2 and 2–2.
    EXPECT_NE(svg.find("<title>stage 2, attempts: median 2, 2–2</title>"), std::string::npos);
    EXPECT_NE(svg.find("<title>stage 2, total: median 4, 4–4</title>"), std::string::npos);  // minutes
}

TEST(BalanceReport, ThePlotSitsBesideTheReport) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"docs/balance/report.md", "docs/balance/report.svg"},
        {"report", "report.svg"},
        {"report.svg", "report.svg.svg"},
        {"/tmp/a.b/report.txt", "/tmp/a.b/report.svg"},
    };
    // Only the file name's last extension is replaced, so the dot in the folder a.b stays. A
    // report already ending in .svg gets a second one, which keeps the plot from overwriting it.
    for (const auto& [report, plot] : cases) EXPECT_EQ(balance::PlotPathFor(report), plot) << report;
}

}  // namespace
