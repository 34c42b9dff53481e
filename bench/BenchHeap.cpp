// The game's own heap (bench/HeapCount.hpp): the most bytes the benchmark process has had in use
// since it started. Painted art and other run-long caches stay for the whole process, so run each of
// these alone (`--benchmark_filter=BM_HeapStage1`): after another benchmark the figure would be that
// one's too. The whole program's resident memory (code, libraries, the GL driver) is the autoplay
// run's own figure, in its summary, and BM_Stage1HeadlessProcess's peakRssMiB.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HeapCount.hpp"
#include "Row110Fight.hpp"
#include "app/App.hpp"
#include "engine/Log.hpp"

namespace {

namespace fs = std::filesystem;

constexpr double kMiB = 1024.0 * 1024.0;

void ReportPeak(benchmark::State& state) {
    state.counters["heapPeakMiB"] = static_cast<double>(bench::HeapPeak()) / kMiB;
    state.counters["heapLeftMiB"] = static_cast<double>(bench::HeapInUse()) / kMiB;  // caches kept
}

// The built-in player from a fresh data directory, headless, with `extra` arguments and, when
// `script` is not empty, that script beside it.
void RunGame(benchmark::State& state, std::vector<std::string> extra, const std::string& script = "") {
    if (!bench::HeapCounting()) {
        state.SkipWithError("this build does not count the heap (a sanitizer build)");
        return;
    }
    const fs::path dir = fs::temp_directory_path() / ("voltrex_bench_heap_" + std::to_string(::getpid()));
    std::vector<std::string> args = {"--headless", "--autoplay", "--seed",
                                     "1",          "--data-dir", (dir / "data").string()};
    if (!script.empty()) extra.insert(extra.end(), {"--script", (dir / "script.txt").string()});
    args.insert(args.end(), extra.begin(), extra.end());
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (!script.empty()) std::ofstream(dir / "script.txt") << script;
        state.ResumeTiming();
        const int rc = app::RunApp(args);
        state.PauseTiming();
        ReportPeak(state);
        state.ResumeTiming();
        if (rc != 0) {
            state.SkipWithError("the run failed");
            break;
        }
    }
    fs::remove_all(dir);
}

// Stage 1 from the first launch (consent, intro, map, the battle in god mode, back to the map).
void BM_HeapStage1(benchmark::State& state) {
    RunGame(state, {},
            "wait-scene Map 30\nset gm.isGod true\nwait-scene Battle 30\nwait-scene Map 600\nquit\n");
}

// The built-in player through the whole game: seed 1 is in the last battle, past the finale, well
// before 40000 s of virtual time (about 100 s of wall time here).
void BM_HeapWholeGameAutoplay(benchmark::State& state) {
    RunGame(state, {"--max-seconds", "40000"});
}

// The busiest battle: the row-110 fight (BenchBattle) built and fought to its middle.
void BM_HeapRow110Fight(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    if (!bench::HeapCounting()) {
        state.SkipWithError("this build does not count the heap (a sanitizer build)");
        return;
    }
    for (auto _ : state) {
        {
            bench::Row110Fight fight;
            std::string error;
            if (!fight.Start(error)) {
                state.SkipWithError(error.c_str());
                break;
            }
            while (!fight.Spent()) fight.Frame();
        }
        ReportPeak(state);
    }
}

}  // namespace

BENCHMARK(BM_HeapStage1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HeapRow110Fight)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HeapWholeGameAutoplay)->Unit(benchmark::kSecond)->Iterations(1);
