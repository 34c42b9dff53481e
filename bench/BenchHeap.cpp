// The game's own heap (bench/HeapCount.hpp): the peak of the bytes in use while the game runs in
// this process, above what the process held before it started. The whole program's resident
// memory (code, libraries, the GL driver) is the autoplay run's own figure, in its summary.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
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

void ReportPeak(benchmark::State& state, size_t before) {
    const size_t peak = bench::HeapPeak();
    state.counters["heapPeakMiB"] = peak > before ? static_cast<double>(peak - before) / kMiB : 0;
    const size_t now = bench::HeapInUse();
    state.counters["heapLeftMiB"] = now > before ? static_cast<double>(now - before) / kMiB : 0;
}

// The built-in player from a fresh data directory, headless, for `seconds` of virtual time (or, with
// a script, as long as it says).
void RunGame(benchmark::State& state, const std::vector<std::string>& extra) {
    if (!bench::HeapCounting()) {
        state.SkipWithError("this build does not count the heap (a sanitizer build)");
        return;
    }
    const fs::path dir = fs::temp_directory_path() / ("voltrex_bench_heap_" + std::to_string(::getpid()));
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::vector<std::string> args = {"--headless", "--autoplay", "--seed", "1", "--data-dir", (dir / "data").string()};
        for (std::string a : extra) {
            const auto at = a.find("@DIR@");
            if (at != std::string::npos) a.replace(at, 5, dir.string());
            args.push_back(a);
        }
        if (auto script = std::find(args.begin(), args.end(), "--script"); script != args.end() && script + 1 != args.end()) {
            std::ofstream s(*(script + 1));
            s << "wait-scene Map 30\nset gm.isGod true\nwait-scene Battle 30\nwait-scene Map 600\nquit\n";
        }
        const size_t before = bench::HeapInUse();
        bench::ResetHeapPeak();
        state.ResumeTiming();
        const int rc = app::RunApp(args);
        state.PauseTiming();
        ReportPeak(state, before);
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
    RunGame(state, {"--script", "@DIR@/stage1.txt"});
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
        const size_t before = bench::HeapInUse();
        bench::ResetHeapPeak();
        {
            bench::Row110Fight fight;
            std::string error;
            if (!fight.Start(error)) {
                state.SkipWithError(error.c_str());
                break;
            }
            while (!fight.Spent()) fight.Frame();
        }
        ReportPeak(state, before);
    }
}

}  // namespace

BENCHMARK(BM_HeapStage1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HeapRow110Fight)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HeapWholeGameAutoplay)->Unit(benchmark::kSecond)->Iterations(1);
