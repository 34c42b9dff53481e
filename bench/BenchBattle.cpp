// Battle benchmarks: the heaviest frame the level tables allow, and a whole stage played headless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/App.hpp"
#include "battle/LevelManager.hpp"
#include "content/Content.hpp"
#include "content/GameManagerPrefab.hpp"
#include "content/SoundManagerPrefab.hpp"
#include "core/GameManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "player/Player.hpp"

using namespace engine;

namespace {

// One simulated frame (no rendering) of enData row 110: 200 enemies, all active, with scrap and
// damage numbers in the air from a steady trickle of hits.
void BM_BattleFrameRow110(benchmark::State& state) {
    Debug::SetEcho(false);
    Engine engine;
    content::RegisterContent(engine);
    engine.Instantiate(content::GameManagerPrefab());
    engine.Instantiate(content::SoundManagerPrefab());
    GameManager* gm = GameManager::instance;
    gm->Init_vars();
    gm->isGod = true;  // the dinosaur must survive 200 enemies
    engine.LoadSceneNow("Battle");
    engine.RunFrames(2);
    LevelManager* lm = gm->LM.get();
    if (!lm) {
        state.SkipWithError("no battle controller");
        return;
    }
    // Replace the level by row 110 and let the wave routine create all of it.
    lm->StopRoutine("CreateWave");
    for (auto& e : gm->enemyArr)
        if (e) engine.Destroy(&e->gameObject());
    gm->enemyArr.clear();
    // The dinosaur stands still, so all 200 stay alive for the whole measurement.
    if (auto* p = gm->player.get()) p->ChangeState("Wait");
    lm->level_id = 110;
    lm->GenerationLevel();
    for (int i = 0; i < 20000 && lm->curCreateId < lm->maxCreateId; ++i) engine.RunFrames(1);
    for (auto& e : gm->enemyArr)
        if (e) e->Activation();

    size_t hit = 0;
    for (auto _ : state) {
        // Two small hits a frame keep about 400 scraps and 100 numbers in flight.
        for (int k = 0; k < 2 && !gm->enemyArr.empty(); ++k, ++hit)
            if (auto* e = gm->enemyArr[hit % gm->enemyArr.size()].get()) e->Damage_Physical(0.001f, 0);
        engine.Frame(1.0 / 60);
    }
    state.counters["enemies"] = static_cast<double>(gm->enemyArr.size());
    state.counters["objects"] = static_cast<double>(engine.objects().size());
}

// Stage 1 from the map back to the map, headless, in god mode so it always ends. `speedup` is
// simulated seconds per wall-clock second.
void BM_Stage1Headless(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("voltrex_bench_stage1_" + std::to_string(::getpid()));
    const fs::path script = dir / "stage1.txt";
    const double simulated = 600;  // upper bound of the run in virtual seconds (the script quits earlier)
    double wall = 0, virt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            std::ofstream s(script);
            s << "wait-scene Map 30\nset gm.isGod true\nwait-scene Battle 30\nwait-scene Map " << simulated
              << "\ndump " << (dir / "dump.json").string() << "\nquit\n";
        }
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        int rc = app::RunApp({"--headless", "--data-dir", (dir / "data").string(), "--autoplay", "--script",
                              script.string()});
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (rc != 0) {
            state.SkipWithError("the stage run failed");
            break;
        }
        std::ifstream d(dir / "dump.json");
        std::string text((std::istreambuf_iterator<char>(d)), std::istreambuf_iterator<char>());
        auto at = text.find("\"loopTime\":");
        if (at != std::string::npos) virt += std::atof(text.c_str() + at + 11);
    }
    fs::remove_all(dir);
    state.counters["speedup"] = wall > 0 ? virt / wall : 0;
}

}  // namespace

BENCHMARK(BM_BattleFrameRow110)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Stage1Headless)->Unit(benchmark::kMillisecond)->Iterations(1);
