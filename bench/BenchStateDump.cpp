// The state dump with a settings file of many remote-configuration keys, or of many long keys that
// share their first 1000 bytes (each cut to the same text and numbered): it must grow linearly.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "app/StateDump.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"

namespace {

// Dumps of a headless engine whose settings hold `remote` as their remote-configuration keys.
void BenchDumpWith(benchmark::State& state, std::map<std::string, std::string> remote) {
    engine::Debug::SetEcho(false);
    const engine::Settings saved = engine::Settings::Current();
    engine::Settings::Current().remoteConfig = std::move(remote);
    engine::Engine engine;
    engine.RegisterScene("Empty", [](engine::Engine&) {});
    engine.LoadSceneNow("Empty");
    for (auto _ : state) benchmark::DoNotOptimize(app::StateDump::Build(engine));
    state.SetComplexityN(state.range(0));
    engine::Settings::Current() = saved;
}

// state.range(0) remote-configuration keys.
void BM_StateDumpRemoteConfig(benchmark::State& state) {
    std::map<std::string, std::string> remote;
    for (int64_t i = 0; i < state.range(0); ++i) remote["key" + std::to_string(i)] = std::to_string(i);
    BenchDumpWith(state, std::move(remote));
}
BENCHMARK(BM_StateDumpRemoteConfig)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// state.range(0) keys of 1100 bytes alike in their first 1000.
void BM_StateDumpLongKeysAlike(benchmark::State& state) {
    std::map<std::string, std::string> remote;
    for (int64_t i = 0; i < state.range(0); ++i) {
        std::string key(1100, 'k');
        key.replace(key.size() - 8, 8, std::to_string(10'000'000 + i));
        remote[key] = "1";
    }
    BenchDumpWith(state, std::move(remote));
}
BENCHMARK(BM_StateDumpLongKeysAlike)
    ->RangeMultiplier(4)
    ->Range(250, 4000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
