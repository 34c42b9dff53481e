// Start-up: the real program from its launch to the end of its first frame in "Loader" (all
// content registered, the single instances made, the sound bank ready), then its normal end. Run
// with an empty sound cache (the first start after an install or an update: the bank is
// synthesized and written) and with the cache of an earlier start (every start after that), headless
// and in a window. The window runs on the display SDL finds, or on SDL's offscreen driver where there
// is none, with SDL's dummy sound driver unless SDL_AUDIODRIVER says otherwise: probing for a sound
// card that is not there (ALSA's timeouts) is the machine's, not the game's.
// The art is painted when its pixels or size are first needed, off the loader's first frame;
// BM_EveryPicturePainted measures all of it at once: every scene built and every numbered picture
// and scenery material painted, in a fresh engine.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Content.hpp"
#include "core/ArtPaths.hpp"
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"
#include "engine/Log.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

#ifdef VOLTREX_BINARY
const std::string kBinary = VOLTREX_BINARY;
#else
const std::string kBinary = "./voltrex";
#endif

bool HasEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

struct StartupRun {
    fs::path dir = fs::temp_directory_path() / ("voltrex_bench_startup_" + std::to_string(::getpid()));
    fs::path cache = dir / "cache";

    StartupRun() { fs::create_directories(dir); }
    ~StartupRun() { fs::remove_all(dir); }

    // Seconds from the spawn to the exit of one start that runs a single frame; -1 on failure.
    double Once(bool window) const {
        fs::remove_all(dir / "data");  // every start is a first launch: the consent waits in the loader
        std::vector<std::string> args = {kBinary, "--data-dir", (dir / "data").string(), "--max-seconds",
                                         "0.001"};
        if (!window) args.insert(args.begin() + 1, "--headless");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> vars;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("XDG_CACHE_HOME=", 0) != 0) vars.push_back(*e);
        vars.push_back("XDG_CACHE_HOME=" + cache.string());
        if (window) {
            if (!HasEnv("SDL_AUDIODRIVER")) vars.push_back("SDL_AUDIODRIVER=dummy");
            if (!HasEnv("SDL_VIDEODRIVER") && !HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY"))
                vars.push_back("SDL_VIDEODRIVER=offscreen");
        }
        std::vector<char*> envp;
        for (std::string& v : vars) envp.push_back(v.data());
        envp.push_back(nullptr);

        const auto t0 = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (::posix_spawn(&pid, kBinary.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
        int status = 0;
        ::waitpid(pid, &status, 0);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
    }
};

void Run(benchmark::State& state, bool warm, bool window) {
    StartupRun run;
    if (warm && run.Once(window) < 0) {  // fills the cache
        state.SkipWithError(("cannot start " + kBinary).c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!warm) fs::remove_all(run.cache);
        state.ResumeTiming();
        const double seconds = run.Once(window);
        if (seconds < 0) {
            state.SkipWithError(window ? "the start in a window failed (no video driver?)"
                                       : "the start failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_StartupToFirstLoaderFrameColdCache(benchmark::State& state) {
    Run(state, false, false);
}
void BM_StartupToFirstLoaderFrameWarmCache(benchmark::State& state) {
    Run(state, true, false);
}
void BM_StartupToFirstLoaderFrameWindowColdCache(benchmark::State& state) {
    Run(state, false, true);
}
void BM_StartupToFirstLoaderFrameWindowWarmCache(benchmark::State& state) {
    Run(state, true, true);
}

void BM_EveryPicturePainted(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    size_t sprites = 0;
    for (auto _ : state) {
        engine::Engine e;
        content::RegisterContent(e);
        for (const char* scene :
             {"Loader", "Intro", "Map", "Upgrade", "Boxes", "Craft", "Battle", "LastBattle", "Final"}) {
            e.LoadSceneNow(scene);
            e.RunFrames(1);
        }
        auto& res = e.Sys<engine::Resources>();
        // Asking for the texture paints a picture that is still only known by its painter.
        for (const std::string& path : art::NumberedSprites()) {
            if (auto sprite = res.LoadSprite(path)) benchmark::DoNotOptimize(sprite->texture());
        }
        for (const std::string& path : art::SceneryMaterials()) {
            if (auto material = res.LoadMaterial(path)) benchmark::DoNotOptimize(material->texture());
        }
        sprites = res.requestedSprites().size();
    }
    state.counters["sprites"] = static_cast<double>(sprites);
}

}  // namespace

BENCHMARK(BM_EveryPicturePainted)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartupToFirstLoaderFrameColdCache)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK(BM_StartupToFirstLoaderFrameWarmCache)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);
BENCHMARK(BM_StartupToFirstLoaderFrameWindowColdCache)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK(BM_StartupToFirstLoaderFrameWindowWarmCache)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);
