/*
 * Builds the whole report as one string, going over the same summaries three times: one row per
 * run, one row per stage with figures over the runs, and a grid of stages against seeds. The stage
 * table gets its results from StageOf and reduces them through SpreadBy, while the other two read
 * the summaries directly. Numbers and times are worded by the ReportText helpers, so they look the
 * same here as in the plot. Nothing is written to disk; the caller does that with the returned
 * text.
 */
#include "tools/balance/Markdown.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "core/GameShape.hpp"
#include "tools/balance/ReportText.hpp"
#include "tools/balance/Statistics.hpp"

namespace balance {

std::string BalanceMarkdown(const std::vector<RunSummary>& runs, const std::string& plotName,
                            const std::string& command) {
    std::ostringstream md;
    int ended = 0;
    // reachedEnd counts as 0 or 1, so the sum is the number of finished runs.
    for (const RunSummary& r : runs) ended += r.reachedEnd;
    md << "# Voltrex balance report\n\n"
       << "The built-in player's whole game (consent, intro, every stage with its bosses, crafting, "
          "upgrades, "
       << "boxes, the finale and one run of the last battle) for the seeds " << SeedsText(runs) << ": "
       << runs.size() << " runs, " << ended << " of them to the end. Made by `" << command << "`.\n\n"
       << "Game time is the time a person would have spent playing (virtual seconds, the headless "
       << "clock); a stage's time runs from the fall of the stage before it, so it includes the "
       << "craft, upgrade and box screens and every retry. Scrap earned and spent are what came in and "
       << "went out while the stage was the next one to clear. Numbers are the median over the runs "
       << "that cleared the stage, with the range in brackets. Boss stages are 5, 10, 15 and 20.\n\n"
       << "![Per-stage plot: attempts, time to clear, scrap, defeats](" << plotName << ")\n\n";

    md << "## Runs\n\n| seed | result | stages cleared | defeats | game time | wall time | peak memory | "
          "last battle |\n|---|---|---|---|---|---|---|---|\n";
    for (const RunSummary& r : runs) {
        // Adding 512 before the division rounds kilobytes to the nearest megabyte: 1535 gives 1,
        // 1536 gives 2. The problem text may be a line from a child's stderr, so it goes through
        // Esc.
        md << "| " << r.seed << " | "
           << (r.reachedEnd ? "the end" : Esc(r.problem.empty() ? "not ended" : r.problem)) << " | "
           << r.stagesCleared << " | " << r.defeats << " | " << Clock(r.gameSeconds) << " | "
           << Number(std::round(r.wallSeconds * 10) / 10) << " s | " << (r.peakRssKb + 512) / 1024 << " MB | "
           << (r.lastBattlePlayed
                   ? std::to_string(r.lastBattleLevel) + " of " + std::to_string(shape::kLastBattleLevels) +
                         " levels, " + std::to_string(r.lastBattleKills) + " kills"
                   : std::string("–"))
           << " |\n";
    }

    md << "\n## Stages\n\n| stage | runs | attempts | game time to clear | of it in battle | scrap earned | "
          "scrap spent | worn when cleared (helmet / armour / weapon) | defeats by boss |\n"
          "|---|---|---|---|---|---|---|---|---|\n";
    for (int stage = 0; stage < shape::kStages; ++stage) {
        const auto results = StageOf(runs, stage);
        // The map sums the defeats per boss id over the runs and keeps the ids ascending, so id 0
        // comes first and the cell's order does not depend on the order of the runs.
        std::map<int, int> byBoss;
        for (const StageResult* s : results)
            for (const auto& [boss, n] : s->defeatsByBoss) byBoss[boss] += n;
        std::string defeats;
        // Totals of 2 for id 0 and 1 for id 3 become "no boss: 2, boss 3: 1".
        for (const auto& [boss, n] : byBoss)
            defeats += (defeats.empty() ? "" : ", ") + BossName(boss) + ": " + std::to_string(n);
        // Stages are 0-based in the data and 1-based in print. The run count stands beside the
        // spreads because a late stage may rest on few runs; a spread with no values prints as a
        // dash.
        md << "| " << stage + 1 << (shape::IsBossStage(stage) ? " (boss)" : "") << " | " << results.size()
           << " | " << SpreadText(SpreadBy(results, [](const StageResult& s) { return s.attempts; })) << " | "
           << ClockSpread(SpreadBy(results, [](const StageResult& s) { return s.seconds; })) << " | "
           << ClockSpread(SpreadBy(results, [](const StageResult& s) { return s.battleSeconds; })) << " | "
           << SpreadText(SpreadBy(results, [](const StageResult& s) { return s.scrapEarned; })) << " | "
           << SpreadText(SpreadBy(results, [](const StageResult& s) { return s.scrapSpent; })) << " | "
           << SpreadText(SpreadBy(results, [](const StageResult& s) { return s.helmet; })) << " / "
           << SpreadText(SpreadBy(results, [](const StageResult& s) { return s.armor; })) << " / "
           << SpreadText(SpreadBy(results, [](const StageResult& s) { return s.weapon; })) << " | "
           << (defeats.empty() ? "–" : defeats) << " |\n";
    }

    // Per seed: the attempts and the worn items, for a look at one run's path.
    md << "\n## Per seed\n\nEach cell: attempts, then the worn helmet / armour / weapon ids when the stage "
          "fell (ids 0..19, 19 the best).\n\n| stage |";
    for (const RunSummary& r : runs) md << " seed " << r.seed << " |";
    md << "\n|---|";
    // The separator row needs as many cells as the header, one for the stage and one per seed, or
    // Markdown does not see a table. Two seeds give "|---|---|---|".
    for (size_t i = 0; i < runs.size(); ++i) md << "---|";
    md << "\n";
    for (int stage = 0; stage < shape::kStages; ++stage) {
        md << "| " << stage + 1 << " |";
        for (const RunSummary& r : runs) {
            // Searched by stage number, not by position, because a record can lack a stage. A
            // missing one still gets a dash, which keeps the later seeds in their columns; a found
            // one reads like "3× 4/5/2".
            const auto it = std::find_if(r.stages.begin(), r.stages.end(),
                                         [&](const StageResult& s) { return s.stage == stage; });
            if (it == r.stages.end())
                md << " – |";
            else
                md << " " << it->attempts << "× " << it->helmet << "/" << it->armor << "/" << it->weapon
                   << " |";
        }
        md << "\n";
    }
    return md.str();
}

}  // namespace balance
