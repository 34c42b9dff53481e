// The state dump with a settings file of many remote-configuration keys: it must grow linearly.
#include <benchmark/benchmark.h>

#include <string>

#include "app/StateDump.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"

namespace {

// One dump of a headless engine with state.range(0) remote-configuration keys.
void BM_StateDumpRemoteConfig(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    const engine::Settings saved = engine::Settings::Current();
    auto& remote = engine::Settings::Current().remoteConfig;
    remote.clear();
    for (int64_t i = 0; i < state.range(0); ++i) remote["key" + std::to_string(i)] = std::to_string(i);
    engine::Engine engine;
    engine.RegisterScene("Empty", [](engine::Engine&) {});
    engine.LoadSceneNow("Empty");
    for (auto _ : state) benchmark::DoNotOptimize(app::StateDump::Build(engine));
    state.SetComplexityN(state.range(0));
    engine::Settings::Current() = saved;
}
BENCHMARK(BM_StateDumpRemoteConfig)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
