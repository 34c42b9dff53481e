#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "content/Content.hpp"
#include "content/GameManagerPrefab.hpp"
#include "core/GameManager.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/PrefsStore.hpp"

namespace {

// Shaped like the game's save: 60 counters and flags, 30 settings, and 30 per-item arrays kept as
// comma-separated texts.
void FillLikeAGameSave(engine::PrefsStore& store) {
    for (int i = 0; i < 60; ++i) store.SetInt("int_" + std::to_string(i), i * 37);
    for (int i = 0; i < 30; ++i) store.SetFloat("float_" + std::to_string(i), static_cast<float>(i) * 0.25f);
    for (int i = 0; i < 30; ++i) {
        std::string array;
        for (int j = 0; j < 40; ++j) array += (j > 0 ? "," : "") + std::to_string((i * j) % 7);
        store.SetString("array_" + std::to_string(i), array);
    }
}

// One Save() of a 120-key store to a real file, wall time (the write is I/O, not CPU).
void BM_PrefsSave(benchmark::State& state) {
    char dirTemplate[] = "/tmp/voltrex-bench-prefs-XXXXXX";
    if (mkdtemp(dirTemplate) == nullptr) {
        state.SkipWithError("cannot create a temporary directory");
        return;
    }
    const std::filesystem::path dir = dirTemplate;
    {
        engine::PrefsStore store((dir / "prefs.db").string());
        FillLikeAGameSave(store);
        int counter = 0;
        for (auto _ : state) {
            // Change values every time so each save writes new content.
            ++counter;
            store.SetInt("int_0", counter);
            store.SetString("array_0", std::to_string(counter) + ",0,1,0,2");
            if (!store.Save()) {
                state.SkipWithError("Save failed");
                break;
            }
        }
        state.counters["keys"] = static_cast<double>(store.Entries().size());
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// The game's own save: GameManager::SaveData() of a game in progress (every field and board cell
// written into the store, then the store written to prefs.db in one transaction), wall time.
void BM_GameSave(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    char dirTemplate[] = "/tmp/voltrex-bench-save-XXXXXX";
    if (mkdtemp(dirTemplate) == nullptr) {
        state.SkipWithError("cannot create a temporary directory");
        return;
    }
    const std::filesystem::path dir = dirTemplate;
    {
        engine::Engine engine;
        engine.SetPrefs(std::make_unique<engine::PrefsStore>((dir / "prefs.db").string()));
        content::RegisterContent(engine);
        engine.Instantiate(content::GameManagerPrefab());
        GameManager* gm = GameManager::instance;
        if (!gm) {
            state.SkipWithError("no game state");
        } else {
            gm->Init_vars();
            // Half-way through the game: stage 10, boards partly filled, some upgrades bought.
            gm->curStage = 10;
            gm->scrap = 123456;
            for (int i = 0; i < GameManager::kBoardCells; i += 2) gm->helmetArr[i] = gm->armorArr[i] = i % 12;
            gm->spell_levels_arr.fill(7);
            // The worst save counts as much as the typical one: a save in play that pays for
            // something else (a checkpoint of the log) is a dropped frame.
            double worst = 0;
            int overOneMs = 0;
            for (auto _ : state) {
                ++gm->scrap;  // new content every time
                const auto t0 = std::chrono::steady_clock::now();
                gm->SaveData();
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                worst = std::max(worst, ms);
                if (ms > 1.0) ++overOneMs;
            }
            state.counters["keys"] = static_cast<double>(engine.prefs().Entries().size());
            state.counters["worst_ms"] = worst;
            state.counters["over_1ms"] = overOneMs;
            if (!engine.prefs().saveError().empty()) state.SkipWithError(engine.prefs().saveError().c_str());
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace

BENCHMARK(BM_PrefsSave)->Unit(benchmark::kMicrosecond)->UseRealTime();
// 5000 saves in one scene: the worst of them is the figure.
BENCHMARK(BM_GameSave)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(5000);
