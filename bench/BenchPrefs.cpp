#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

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

}  // namespace

BENCHMARK(BM_PrefsSave)->Unit(benchmark::kMicrosecond)->UseRealTime();
