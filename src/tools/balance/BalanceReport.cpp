#include "tools/balance/BalanceReport.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/App.hpp"
#include "app/CommandLine.hpp"
#include "engine/OutputFile.hpp"

extern char** environ;

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr int kStages = 20;  // regular stages; the plot has one band per stage
constexpr int kLastBattleLevels = 10;
constexpr int kBossEvery = 5;       // every fifth stage ends with a boss
constexpr double kPlotWidth = 960;  // SVG pixels
constexpr double kPanelHeight = 200;
constexpr double kPanelGap = 56;
constexpr double kLeft = 70, kRight = 20, kTop = 48, kBottom = 16;

// ------------------------------------------------------------------ the numbers

struct Spread {
    double median = 0, min = 0, max = 0;
    int n = 0;
};

Spread SpreadOf(std::vector<double> v) {
    Spread s;
    s.n = static_cast<int>(v.size());
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    s.median = v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
    s.min = v.front();
    s.max = v.back();
    return s;
}

// The results of one stage over every run that cleared it.
std::vector<const StageResult*> StageOf(const std::vector<RunSummary>& runs, int stage) {
    std::vector<const StageResult*> out;
    for (const RunSummary& r : runs)
        for (const StageResult& s : r.stages)
            if (s.stage == stage) out.push_back(&s);
    return out;
}

template <class F>
Spread SpreadBy(const std::vector<const StageResult*>& results, F value) {
    std::vector<double> v;
    for (const StageResult* s : results) v.push_back(static_cast<double>(value(*s)));
    return SpreadOf(std::move(v));
}

std::string Number(double v) {
    char buf[32];
    if (std::fabs(v - std::round(v)) < 1e-9)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// "1h 02m", "14m 05s", "42s".
std::string Clock(double seconds) {
    const long t = std::lround(seconds);
    char buf[32];
    if (t >= 3600)
        std::snprintf(buf, sizeof buf, "%ldh %02ldm", t / 3600, t / 60 % 60);
    else if (t >= 60)
        std::snprintf(buf, sizeof buf, "%ldm %02lds", t / 60, t % 60);
    else
        std::snprintf(buf, sizeof buf, "%lds", t);
    return buf;
}

std::string SpreadText(const Spread& s, std::string (*format)(double) = Number) {
    if (s.n == 0) return "–";
    if (s.min == s.max) return format(s.median);
    return format(s.median) + " (" + format(s.min) + "–" + format(s.max) + ")";
}

std::string ClockSpread(const Spread& s) {
    return SpreadText(s, [](double v) { return Clock(v); });
}

std::string BossName(int id) {
    return id == 0 ? "no boss" : "boss " + std::to_string(id);
}

std::string SeedsText(const std::vector<RunSummary>& runs) {
    if (runs.empty()) return "none";
    return std::to_string(runs.front().seed) + "–" + std::to_string(runs.back().seed);
}

// ------------------------------------------------------------------ the plot

std::string Esc(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

// A round top for an axis that holds `v`.
double NiceMax(double v) {
    if (v <= 0) return 1;
    const double p = std::pow(10, std::floor(std::log10(v)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (v <= m * p) return m * p;
    return 10 * p;
}

struct Series {
    std::string name, colour;
    std::vector<Spread> values;  // one per stage
};

// One panel: bars of the medians per stage (several series side by side), the range over the
// seeds as a whisker.
void Panel(std::ostringstream& svg, double top, const std::string& title, const std::string& unit,
           const std::vector<Series>& series, double scale = 1) {
    const double width = kPlotWidth - kLeft - kRight, band = width / kStages;
    double top_value = 0;
    for (const Series& s : series)
        for (const Spread& v : s.values) top_value = std::max(top_value, v.max * scale);
    const double axisMax = NiceMax(top_value);
    auto y = [&](double v) { return top + kPanelHeight - v * scale / axisMax * kPanelHeight; };
    svg << "<text x='" << kLeft << "' y='" << top - 10 << "' class='title'>" << Esc(title) << "</text>\n";
    for (int i = 0; i <= 4; ++i) {
        const double v = axisMax * i / 4, yy = top + kPanelHeight - kPanelHeight * i / 4;
        svg << "<line x1='" << kLeft << "' x2='" << kLeft + width << "' y1='" << yy << "' y2='" << yy
            << "' class='grid'/><text x='" << kLeft - 6 << "' y='" << yy + 4 << "' class='tick' "
            << "text-anchor='end'>" << Number(v) << "</text>\n";
    }
    svg << "<text x='14' y='" << top + kPanelHeight / 2 << "' class='tick' transform='rotate(-90 14 "
        << top + kPanelHeight / 2 << ")' text-anchor='middle'>" << Esc(unit) << "</text>\n";
    const double barWidth = band * 0.7 / static_cast<double>(std::max<size_t>(1, series.size()));
    for (int stage = 0; stage < kStages; ++stage) {
        const double x0 = kLeft + band * stage + band * 0.15;
        if (stage % kBossEvery == kBossEvery - 1)
            svg << "<rect x='" << kLeft + band * stage << "' y='" << top << "' width='" << band
                << "' height='" << kPanelHeight << "' class='boss'/>\n";
        for (size_t k = 0; k < series.size(); ++k) {
            const Spread& v = series[k].values[static_cast<size_t>(stage)];
            if (v.n == 0) continue;
            const double x = x0 + barWidth * static_cast<double>(k), cx = x + barWidth / 2;
            svg << "<rect x='" << x << "' y='" << y(v.median) << "' width='" << barWidth * 0.9 << "' height='"
                << top + kPanelHeight - y(v.median) << "' fill='" << series[k].colour << "'><title>stage "
                << stage + 1 << ", " << Esc(series[k].name) << ": median " << Number(v.median * scale) << ", "
                << Number(v.min * scale) << "–" << Number(v.max * scale) << "</title></rect>\n";
            if (v.max > v.min)
                svg << "<line x1='" << cx << "' x2='" << cx << "' y1='" << y(v.min) << "' y2='" << y(v.max)
                    << "' class='range'/>\n";
        }
        svg << "<text x='" << kLeft + band * (stage + 0.5) << "' y='" << top + kPanelHeight + 14
            << "' class='tick' text-anchor='middle'>" << stage + 1 << "</text>\n";
    }
    double legendX = kLeft + width;
    for (size_t k = series.size(); k-- > 0;) {
        legendX -= 10 + 7.0 * static_cast<double>(series[k].name.size()) + 16;
        svg << "<rect x='" << legendX << "' y='" << top - 21 << "' width='12' height='12' fill='"
            << series[k].colour << "'/><text x='" << legendX + 16 << "' y='" << top - 11 << "' class='tick'>"
            << Esc(series[k].name) << "</text>\n";
    }
}

std::vector<Spread> PerStage(const std::vector<RunSummary>& runs, double (*value)(const StageResult&)) {
    std::vector<Spread> out;
    for (int stage = 0; stage < kStages; ++stage) out.push_back(SpreadBy(StageOf(runs, stage), value));
    return out;
}

// Defeats summed over the seeds, as a spread of one value (so the panel draws a plain bar).
std::vector<Spread> DefeatTotals(const std::vector<RunSummary>& runs, bool byBoss) {
    std::vector<Spread> out;
    for (int stage = 0; stage < kStages; ++stage) {
        double total = 0;
        int n = 0;
        for (const StageResult* s : StageOf(runs, stage)) {
            ++n;
            for (const auto& [boss, count] : s->defeatsByBoss)
                if ((boss != 0) == byBoss) total += count;
        }
        out.push_back(Spread{total, total, total, n});
    }
    return out;
}

// ------------------------------------------------------------------ the runs

bool WriteWhole(const std::string& path, const std::string& text, std::string& error) {
    std::string target;
    if (!engine::CheckOutputPath(path, target, error)) return false;
    const std::string temp = engine::UniqueTempPath(target);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            error = "cannot write " + path;
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// The last line a child printed on stderr (its reason, when it failed).
std::string LastLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return last;
}

struct Child {
    pid_t pid = -1;
    size_t run = 0;  // index into the runs
};

// Starts this program on one seed; the child's output goes to files in its folder.
pid_t Spawn(const std::string& exe, const Options& options, uint64_t seed, const fs::path& dir) {
    std::vector<std::string> args = {
        exe,          "--headless",           "--autoplay", "--seed", std::to_string(seed),
        "--data-dir", (dir / "data").string()};
    if (options.maxSeconds) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", *options.maxSeconds);
        args.insert(args.end(), {"--max-seconds", buf});
    }
    if (options.fps != 60) args.insert(args.end(), {"--fps", std::to_string(options.fps)});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (dir / "stdout.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (dir / "stderr.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

void Collect(RunSummary& run, int status, const fs::path& dir) {
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (!ReadRunRecord((dir / "data" / "autoplay.jsonl").string(), run) && run.problem.empty())
        run.problem = "no record";
    // A run that a time limit ended is a normal exit: its stderr still says why it stopped early.
    if (run.exitCode != kExitOk || !run.reachedEnd) {
        const std::string why = LastLine(dir / "stderr.txt");
        run.problem = !why.empty()          ? why
                      : WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                      : run.exitCode == kExitOk
                          ? (run.problem.empty() ? std::string("not ended") : run.problem)
                          : "exit code " + std::to_string(run.exitCode);
    }
}

}  // namespace

// ------------------------------------------------------------------ public

bool ReadRunRecord(const std::string& path, RunSummary& run) {
    std::ifstream in(path);
    if (!in) return false;
    run.stages.clear();
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("event") || !j["event"].is_string()) continue;
        const std::string event = j["event"];
        try {
            if (event == "stage") {
                StageResult s;
                s.stage = j.at("stage");
                s.attempts = j.at("attempts");
                s.defeats = j.at("defeats");
                for (const auto& [boss, n] : j.at("defeatsByBoss").items())
                    s.defeatsByBoss[std::stoi(boss)] = n;
                s.seconds = j.at("seconds");
                s.battleSeconds = j.at("battleSeconds");
                s.scrapEarned = j.at("scrapEarned");
                s.scrapSpent = j.at("scrapSpent");
                s.helmet = j.at("helmet");
                s.armor = j.at("armor");
                s.weapon = j.at("weapon");
                if (s.stage >= 0 && s.stage < kStages) run.stages.push_back(s);
            } else if (event == "lastBattle") {
                run.lastBattlePlayed = true;
                run.lastBattleLevel = j.at("levels");
                run.lastBattleKills = j.at("kills");
            } else if (event == "end") {
                run.reachedEnd = j.at("reachedEnd");
                run.stagesCleared = j.at("stagesCleared");
                run.defeats = j.at("defeats");
                run.gameSeconds = j.at("gameSeconds");
                run.wallSeconds = j.at("wallSeconds");
                run.peakRssKb = j.at("peakRssKb");
            }
        } catch (const nlohmann::json::exception&) {
            continue;  // a line of another shape: skipped
        }
    }
    if (run.stagesCleared == 0) run.stagesCleared = static_cast<int>(run.stages.size());
    return true;
}

std::string PlotPathFor(const std::string& reportPath) {
    fs::path p(reportPath);
    if (p.extension().empty() || p.extension() == ".svg") return reportPath + ".svg";
    return p.replace_extension(".svg").string();
}

std::string BalanceMarkdown(const std::vector<RunSummary>& runs, const std::string& plotName,
                            const std::string& command) {
    std::ostringstream md;
    int ended = 0;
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
        md << "| " << r.seed << " | "
           << (r.reachedEnd ? "the end" : Esc(r.problem.empty() ? "not ended" : r.problem)) << " | "
           << r.stagesCleared << " | " << r.defeats << " | " << Clock(r.gameSeconds) << " | "
           << Number(std::round(r.wallSeconds * 10) / 10) << " s | " << (r.peakRssKb + 512) / 1024 << " MB | "
           << (r.lastBattlePlayed
                   ? std::to_string(r.lastBattleLevel) + " of " + std::to_string(kLastBattleLevels) +
                         " levels, " + std::to_string(r.lastBattleKills) + " kills"
                   : std::string("–"))
           << " |\n";
    }

    md << "\n## Stages\n\n| stage | runs | attempts | game time to clear | of it in battle | scrap earned | "
          "scrap spent | worn when cleared (helmet / armour / weapon) | defeats by boss |\n"
          "|---|---|---|---|---|---|---|---|---|\n";
    for (int stage = 0; stage < kStages; ++stage) {
        const auto results = StageOf(runs, stage);
        std::map<int, int> byBoss;
        for (const StageResult* s : results)
            for (const auto& [boss, n] : s->defeatsByBoss) byBoss[boss] += n;
        std::string defeats;
        for (const auto& [boss, n] : byBoss)
            defeats += (defeats.empty() ? "" : ", ") + BossName(boss) + ": " + std::to_string(n);
        md << "| " << stage + 1 << (stage % kBossEvery == kBossEvery - 1 ? " (boss)" : "") << " | "
           << results.size() << " | "
           << SpreadText(SpreadBy(results, [](const StageResult& s) { return s.attempts; })) << " | "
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
    for (size_t i = 0; i < runs.size(); ++i) md << "---|";
    md << "\n";
    for (int stage = 0; stage < kStages; ++stage) {
        md << "| " << stage + 1 << " |";
        for (const RunSummary& r : runs) {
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

std::string BalanceSvg(const std::vector<RunSummary>& runs) {
    const double height = kTop + 4 * (kPanelHeight + kPanelGap) + kBottom;
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << kPlotWidth << "' height='" << height
        << "' viewBox='0 0 " << kPlotWidth << " " << height << "' font-family='sans-serif'>\n"
        << "<style>.title{font-size:14px;font-weight:bold}.tick{font-size:11px;fill:#333}"
        << ".grid{stroke:#ddd;stroke-width:1}.range{stroke:#222;stroke-width:1.5}.boss{fill:#f4ecd8}</"
           "style>\n"
        << "<rect width='100%' height='100%' fill='white'/>\n"
        << "<text x='" << kLeft << "' y='22' font-size='16'>Voltrex balance, seeds " << SeedsText(runs)
        << ": per stage, median bar and range over the runs (shaded: boss stages)</text>\n";
    double top = kTop + 24;
    Panel(svg, top, "Attempts to clear", "attempts",
          {{"attempts", "#4e79a7", PerStage(runs, [](const StageResult& s) { return double(s.attempts); })}});
    top += kPanelHeight + kPanelGap;
    Panel(svg, top, "Game time to clear (from the previous stage's fall)", "minutes",
          {{"total", "#59a14f", PerStage(runs, [](const StageResult& s) { return s.seconds; })},
           {"in battle", "#8cd17d", PerStage(runs, [](const StageResult& s) { return s.battleSeconds; })}},
          1.0 / 60);
    top += kPanelHeight + kPanelGap;
    Panel(svg, top, "Scrap per stage", "scrap",
          {{"earned", "#f28e2b", PerStage(runs, [](const StageResult& s) { return double(s.scrapEarned); })},
           {"spent", "#e15759", PerStage(runs, [](const StageResult& s) { return double(s.scrapSpent); })}});
    top += kPanelHeight + kPanelGap;
    Panel(svg, top, "Defeats, all runs together", "defeats",
          {{"with a boss alive", "#b07aa1", DefeatTotals(runs, true)},
           {"without", "#9c9c9c", DefeatTotals(runs, false)}});
    svg << "<text x='" << kLeft + (kPlotWidth - kLeft - kRight) / 2 << "' y='" << height - 8
        << "' class='tick' text-anchor='middle'>stage</text>\n</svg>\n";
    return svg.str();
}

int RunBalanceReport(const Options& options) {
#ifdef __EMSCRIPTEN__
    // A page starts no processes.
    (void)options;
    std::fprintf(stderr, "voltrex: --balance-report needs the desktop build\n");
    return kExitUsage;
#else
    std::error_code ec;
    const std::string exe = fs::read_symlink("/proc/self/exe", ec).string();
    if (ec || exe.empty()) {
        std::fprintf(stderr, "voltrex: --balance-report cannot find its own program: %s\n",
                     ec.message().c_str());
        return kExitStartFailed;
    }
    std::string tmpl = (fs::temp_directory_path(ec) / "voltrex-balance-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        std::fprintf(stderr, "voltrex: --balance-report cannot make a temporary folder in %s\n",
                     fs::temp_directory_path(ec).c_str());
        return kExitStartFailed;
    }
    const fs::path work = tmpl;

    std::vector<RunSummary> runs;
    for (uint64_t seed = options.seedsFirst;; ++seed) {
        runs.push_back(RunSummary{});
        runs.back().seed = seed;
        if (seed == options.seedsLast) break;
    }
    const size_t jobs = std::max(
        1u, std::min<unsigned>(std::thread::hardware_concurrency(), static_cast<unsigned>(runs.size())));
    std::cout << "balance: " << runs.size() << " runs, " << jobs << " at a time" << std::endl;
    std::vector<Child> running;
    size_t next = 0;
    int started = 0;
    auto dirOf = [&](size_t i) { return work / ("seed-" + std::to_string(runs[i].seed)); };
    while (next < runs.size() || !running.empty()) {
        while (next < runs.size() && running.size() < jobs) {
            fs::create_directories(dirOf(next), ec);
            const pid_t pid = Spawn(exe, options, runs[next].seed, dirOf(next));
            if (pid < 0)
                runs[next].problem = "could not be started";
            else {
                running.push_back({pid, next});
                ++started;
            }
            ++next;
        }
        if (running.empty()) break;
        int status = 0;
        const pid_t done = ::waitpid(-1, &status, 0);
        if (done < 0) break;
        const auto it =
            std::find_if(running.begin(), running.end(), [&](const Child& c) { return c.pid == done; });
        if (it == running.end()) continue;
        RunSummary& run = runs[it->run];
        Collect(run, status, dirOf(it->run));
        std::cout << "balance: seed " << run.seed << ": "
                  << (run.reachedEnd        ? "the end"
                      : run.problem.empty() ? "not ended"
                                            : run.problem)
                  << ", " << run.stagesCleared << " stages, " << run.defeats << " defeats, "
                  << Clock(run.gameSeconds) << " game time, " << Number(std::round(run.wallSeconds * 10) / 10)
                  << " s wall" << std::endl;
        running.erase(it);
    }
    fs::remove_all(work, ec);
    if (started == 0) {
        std::fprintf(stderr, "voltrex: --balance-report could not start any run\n");
        return kExitStartFailed;
    }

    std::string command = "voltrex --headless --balance-report " + options.balanceReport + " --seeds " +
                          std::to_string(options.seedsFirst) + "-" + std::to_string(options.seedsLast);
    if (options.maxSeconds) command += " --max-seconds " + Number(*options.maxSeconds);
    const std::string plot = PlotPathFor(options.balanceReport);
    std::string error;
    if (!WriteWhole(options.balanceReport, BalanceMarkdown(runs, fs::path(plot).filename().string(), command),
                    error) ||
        !WriteWhole(plot, BalanceSvg(runs), error)) {
        std::fprintf(stderr, "voltrex: %s\n", error.c_str());
        return kExitStartFailed;
    }
    std::cout << "balance: wrote " << options.balanceReport << " and " << plot << std::endl;
    const bool allEnded =
        std::all_of(runs.begin(), runs.end(), [](const RunSummary& r) { return r.reachedEnd; });
    if (!allEnded) {
        std::fprintf(stderr, "voltrex: some balance runs did not reach the end (see the report)\n");
        return kExitUnfinished;
    }
    return kExitOk;
#endif
}

}  // namespace app
