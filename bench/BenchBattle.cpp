// Battle benchmarks: one frame in the middle of the heaviest fight the level tables hold (row 110),
// and stage 1 played headless, in-process and as the whole program.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Row110Fight.hpp"
#include "app/App.hpp"
#include "engine/Log.hpp"

extern char** environ;

using namespace engine;
using bench::FightCounts;
using bench::Row110Fight;

namespace {

// One simulated frame (no rendering) in the middle of the real row-110 fight: the battle scene with
// 200 enemies of the last map against the dinosaur, whose player presses every ready button; the
// nearest enemies in reach and attacking, shots, spells, scrap and damage numbers as the fight makes
// them. Every 1200 timed frames the fight is rebuilt from the same seed (untimed), so no frame is
// from its end. The counters are means over the timed frames.
void BM_BattleFrameRow110(benchmark::State& state) {
    Debug::SetEcho(false);
    Row110Fight fight;
    std::string error;
    if (!fight.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    FightCounts sum;
    int64_t frames = 0, outOfFight = 0;
    for (auto _ : state) {
        fight.Frame();
        state.PauseTiming();
        const FightCounts c = fight.Count();
        sum.enemiesAlive += c.enemiesAlive;
        sum.enemiesActive += c.enemiesActive;
        sum.inReach += c.inReach;
        sum.attacking += c.attacking;
        sum.shots += c.shots;
        sum.scrap += c.scrap;
        sum.numbers += c.numbers;
        sum.spells += c.spells;
        sum.objects += c.objects;
        ++frames;
        outOfFight += !fight.InFight();
        if (fight.Spent() && !fight.Start(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.ResumeTiming();
    }
    auto mean = [frames](int64_t total) { return frames ? static_cast<double>(total) / frames : 0.0; };
    state.counters["enemiesAlive"] = mean(sum.enemiesAlive);
    state.counters["enemiesActive"] = mean(sum.enemiesActive);
    state.counters["inReach"] = mean(sum.inReach);
    state.counters["attacking"] = mean(sum.attacking);
    state.counters["shots"] = mean(sum.shots);
    state.counters["spells"] = mean(sum.spells);
    state.counters["scrap"] = mean(sum.scrap);
    state.counters["numbers"] = mean(sum.numbers);
    state.counters["objects"] = mean(sum.objects);
    // Share of timed frames after which the fight was over or lost (0: every one was in the fight).
    state.counters["offFight"] = mean(outOfFight);
    state.counters["fightSeconds"] = fight.FightSeconds();
}

// ------------------------------------------------------------------ stage 1 headless

namespace fs = std::filesystem;

// Stage 1 from the map back to the map with the built-in player, in god mode so it always ends.
struct Stage1Run {
    fs::path dir = fs::temp_directory_path() / ("voltrex_bench_stage1_" + std::to_string(::getpid()));
    fs::path script = dir / "stage1.txt";
    fs::path dump = dir / "dump.json";

    // A fresh data directory (so every run starts with the consent and the intro) and the script.
    void Prepare() const {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream s(script);
        s << "wait-scene Map 30\nset gm.isGod true\nwait-scene Battle 30\nwait-scene Map 600\ndump "
          << dump.string() << "\nquit\n";
    }
    std::vector<std::string> Args() const {
        return {"--headless", "--data-dir", (dir / "data").string(),
                "--autoplay", "--script",   script.string()};
    }
    // Virtual seconds the run lasted, from its dump; 0 when there is none.
    double LoopTime() const {
        std::ifstream d(dump);
        std::string text((std::istreambuf_iterator<char>(d)), std::istreambuf_iterator<char>());
        const auto at = text.find("\"loopTime\":");
        return at == std::string::npos ? 0 : std::atof(text.c_str() + at + 11);
    }
    ~Stage1Run() { fs::remove_all(dir); }
};

// The run inside this process (app::RunApp): content, sounds and the frame loop, but none of the
// program's start-up (loading, dynamic linking) and with whatever this process has cached already.
// `speedup` is virtual seconds per wall-clock second.
void BM_Stage1Headless(benchmark::State& state) {
    Stage1Run run;
    double wall = 0, virt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        run.Prepare();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const int rc = app::RunApp(run.Args());
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (rc != 0) {
            state.SkipWithError("the stage run failed");
            break;
        }
        virt += run.LoopTime();
    }
    state.counters["speedup"] = wall > 0 ? virt / wall : 0;
}

// The whole program: ./voltrex started as a process (posix_spawn of the built binary) and timed
// from the spawn to its exit, start-up and shut-down included, as a player or a CI job runs it.
void BM_Stage1HeadlessProcess(benchmark::State& state) {
#ifdef VOLTREX_BINARY
    const std::string binary = VOLTREX_BINARY;
#else
    const std::string binary = "./voltrex";
#endif
    Stage1Run run;
    double wall = 0, virt = 0, peakKiB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        run.Prepare();
        std::vector<std::string> args = run.Args();
        args.insert(args.begin(), binary);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (::posix_spawn(&pid, binary.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError(("cannot start " + binary).c_str());
            break;
        }
        int status = 0;
        struct rusage usage {};
        ::wait4(pid, &status, 0, &usage);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        peakKiB = std::max(peakKiB, static_cast<double>(usage.ru_maxrss));
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the stage run failed");
            break;
        }
        virt += run.LoopTime();
    }
    state.counters["speedup"] = wall > 0 ? virt / wall : 0;
    state.counters["peakRssMiB"] = peakKiB / 1024;  // the program's resident set at its largest
}

}  // namespace

BENCHMARK(BM_BattleFrameRow110)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Stage1Headless)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Stage1HeadlessProcess)->Unit(benchmark::kMillisecond)->Iterations(1);
