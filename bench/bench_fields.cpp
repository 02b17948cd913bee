// Cost of reading every component's field description in a scene of the build list (the
// argument is its build index; 0 is "BikeTest"): the JSON dump of the whole world, and the
// required-reference check over the same objects.
//
// Method: the scene is loaded in a headless Simulation and stepped one second so every
// component has started; one iteration is one DumpWorld (JSON built, not serialised) or one
// FindUnsetReferences over the world. Compare builds by running this file against both in one
// call (farm-bench, or the same machine back to back); read the ratio, not the microseconds.
#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#if __has_include("engine/core/required_references.h")
#include "engine/core/required_references.h"
#define RR_HAS_REQUIRED_CHECK 1
#endif
#include "engine/sim/json_inspector.h"
#include "engine/sim/simulation.h"
#include "scenes/build_list.h"

namespace {

struct LoadedScene {
    engine::Simulation sim;
    bool loaded = false;
    explicit LoadedScene(benchmark::State& state) {
        scenes::RegisterScenes(sim.world().scenes());
        loaded = sim.world().scenes().LoadNow(static_cast<int>(state.range(0)));
        if (!loaded) {
            state.SkipWithError("no scene at this build index");
            return;
        }
        state.SetLabel(sim.world().scenes().activeSceneName());
        sim.Seconds(1.0);
    }
};

void BM_DumpWorld(benchmark::State& state) {
    LoadedScene scene(state);
    if (!scene.loaded) return;
    for (auto _ : state) benchmark::DoNotOptimize(engine::DumpWorld(scene.sim.world()));
}
BENCHMARK(BM_DumpWorld)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

#ifdef RR_HAS_REQUIRED_CHECK
void BM_RequiredReferenceCheck(benchmark::State& state) {
    LoadedScene scene(state);
    if (!scene.loaded) return;
    for (auto _ : state) benchmark::DoNotOptimize(engine::FindUnsetReferences(scene.sim.world()));
}
BENCHMARK(BM_RequiredReferenceCheck)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
