/*
 * Runs one child process per seed, a limited number at a time, and turns what they leave behind
 * into a Markdown report and an SVG plot. The seeds become a fixed vector of summaries; a loop
 * starts children into free slots, reaps them one by one and lets Collect fill the matching
 * summary from the child's folder. The temporary folder may go once that loop is over, since the
 * writers work from the summaries in memory. Stop signals are polled in the same loop, and one
 * that came ends the command before anything is written.
 */
#include "tools/balance/BalanceReport.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/OutputFile.hpp"
#include "engine/SignalName.hpp"
#include "tools/balance/ChildRuns.hpp"
#include "tools/balance/Markdown.hpp"
#include "tools/balance/Plot.hpp"
#include "tools/balance/ReportText.hpp"
#include "tools/balance/RunRecord.hpp"

namespace balance {

namespace fs = std::filesystem;

std::string PlotPathFor(const std::string& reportPath) {
    fs::path p(reportPath);
    // The plot must never land on the report itself: "out/r.md" gives "out/r.svg", but "r.svg"
    // gives "r.svg.svg".
    if (p.extension().empty() || p.extension() == ".svg") return reportPath + ".svg";
    return p.replace_extension(".svg").string();
}

Outcome RunBalanceReport(const Request& request) {
#ifdef __EMSCRIPTEN__
    // A page starts no processes.
    (void)request;
    std::fprintf(stderr, "voltrex: --balance-report needs the desktop build\n");
    return Outcome::NeedsDesktop;
#else
    std::error_code ec;
    const std::string exe = fs::read_symlink("/proc/self/exe", ec).string();
    if (ec || exe.empty()) {
        std::fprintf(stderr, "voltrex: --balance-report cannot find its own program: %s\n",
                     ec.message().c_str());
        return Outcome::StartFailed;
    }
    // mkdtemp replaces the X's in place, so it needs a writable string, and `tmpl` holds the real
    // folder name afterwards.
    std::string tmpl = (fs::temp_directory_path(ec) / "voltrex-balance-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        std::fprintf(stderr, "voltrex: --balance-report cannot make a temporary folder in %s\n",
                     fs::temp_directory_path(ec).c_str());
        return Outcome::StartFailed;
    }
    const fs::path work = tmpl;

    std::vector<RunSummary> runs;
    // The end is tested after the push, so a seedsLast at the top of uint64_t does not wrap the
    // counter. The caller must pass seedsFirst <= seedsLast; equal ends give one run.
    for (uint64_t seed = request.seedsFirst;; ++seed) {
        runs.push_back(RunSummary{});
        runs.back().seed = seed;
        if (seed == request.seedsLast) break;
    }
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. With 8
    // cores and 3 runs this gives 3.
    const size_t jobs = std::max(
        1u, std::min<unsigned>(std::thread::hardware_concurrency(), static_cast<unsigned>(runs.size())));
    std::cout << "balance: " << runs.size() << " runs, " << jobs << " at a time" << std::endl;
    std::vector<Child> running;
    size_t next = 0;
    int started = 0;
    auto dirOf = [&](size_t i) { return work / ("seed-" + std::to_string(runs[i].seed)); };
    // A stop signal is passed on to the runs, which end as a signal ends any run; the report waits
    // for them and removes its folder. None is left playing on its own.
    StopSignalWait signals;
    int stoppedBy = 0;
    // Each pass fills the free slots, then reaps at most one child or waits a moment. After a stop
    // signal no more runs start, but the loop goes on until the running ones are reaped.
    while (next < runs.size() || !running.empty()) {
        while (!stoppedBy && next < runs.size() && running.size() < jobs) {
            fs::create_directories(dirOf(next), ec);
            const pid_t pid = Spawn(exe, request, runs[next].seed, dirOf(next));
            if (pid < 0)
                runs[next].problem = "could not be started";
            else {
                running.push_back({pid, next});
                ++started;
            }
            ++next;
        }
        // Reached with nothing to wait for: a stop left seeds unstarted, or the last starts
        // failed.
        if (running.empty()) break;
        int status = 0;
        // WNOHANG keeps this from blocking, so the pause happens in Next, where a stop signal is
        // noticed too.
        const pid_t done = ::waitpid(-1, &status, WNOHANG);
        if (done < 0) break;
        if (done == 0) {
            if (const int signal = signals.Next()) {
                if (!stoppedBy)
                    std::cout << "balance: stopping on " << engine::SignalName(signal) << ", waiting for "
                              << running.size() << " runs" << std::endl;
                stoppedBy = signal;
                // A pid leaves `running` right after it is reaped, so the ones here cannot have
                // been reused by another process.
                for (const Child& c : running) ::kill(c.pid, signal);  // a second one ends them at once
            }
            continue;
        }
        const auto it =
            std::find_if(running.begin(), running.end(), [&](const Child& c) { return c.pid == done; });
        if (it == running.end()) continue;
        // The reference stays valid because `runs` no longer grows once the children start.
        RunSummary& run = runs[it->run];
        Collect(run, status, dirOf(it->run));
        // Rounding to tenths before Number lets 12.04 print as "12" instead of "12.0".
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
    if (stoppedBy) {
        std::fprintf(
            stderr,
            "voltrex: --balance-report stopped by %s; its runs were stopped and no report was written\n",
            engine::SignalName(stoppedBy));
        return Outcome::Stopped;
    }
    // Seeds that failed to start while others ran stay in the report with their problem, and make
    // the outcome SomeUnfinished.
    if (started == 0) {
        std::fprintf(stderr, "voltrex: --balance-report could not start any run\n");
        return Outcome::StartFailed;
    }

    std::string command = "voltrex --headless --balance-report " + request.reportPath + " --seeds " +
                          std::to_string(request.seedsFirst) + "-" + std::to_string(request.seedsLast);
    if (request.maxSeconds) command += " --max-seconds " + Number(*request.maxSeconds);
    const std::string plot = PlotPathFor(request.reportPath);
    std::string error;
    // The report links the plot by file name alone, which works because both lie in the same
    // folder. The plot is written only after the report succeeded.
    if (!engine::WriteOutputFile(request.reportPath,
                                 BalanceMarkdown(runs, fs::path(plot).filename().string(), command), error) ||
        !engine::WriteOutputFile(plot, BalanceSvg(runs), error)) {
        std::fprintf(stderr, "voltrex: %s\n", error.c_str());
        return Outcome::StartFailed;
    }
    std::cout << "balance: wrote " << request.reportPath << " and " << plot << std::endl;
    const bool allEnded =
        std::all_of(runs.begin(), runs.end(), [](const RunSummary& r) { return r.reachedEnd; });
    if (!allEnded) {
        std::fprintf(stderr, "voltrex: some balance runs did not reach the end (see the report)\n");
        return Outcome::SomeUnfinished;
    }
    return Outcome::AllEnded;
#endif
}

}  // namespace balance
