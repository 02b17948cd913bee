// Cost of the engine's frame loop itself: lifecycle calls, transform writes, routines.
#include <benchmark/benchmark.h>

#include "tests/support/allocation_counter.h"
#include "engine/core/core.h"

using namespace engine;

namespace {

// Writes its rotation every frame, so the cost of a changed transform is part of each measured
// frame.
struct Spinner : Component {
    float angle = 0;
    void Update() override {
        angle += 90.0f * Time::deltaTime();
        transform()->setLocalRotation(Quaternion::Euler(0, angle, 0));
    }
};

// The wait of 0.05 s is three frames of 1/60 s, so the routine resumes on roughly every third
// frame and is only waiting in between.
struct Ticker : Component {
    int ticks = 0;
    Routine Loop() {
        for (;;) {
            ++ticks;
            co_await WaitForSeconds{0.05f};
        }
    }
    void Start() override { StartRoutine(Loop()); }
};

void BM_FrameWithComponents(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject* root = world.CreateGameObject("root");
        root->AddComponent<Spinner>();
        GameObject* child = world.CreateGameObject("child", root->transform());
        child->AddComponent<Ticker>();
    }
    // Warm-up before the allocation count is read: starting the routines and other first-frame
    // work stay out of allocs_per_frame.
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60);
    const long long before = alloc_count::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        world.Step(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(alloc_count::Allocations() - before) / static_cast<double>(frames));
    state.counters["components"] = 2.0 * n;
}
// The argument counts pairs of objects: 100 builds 200 objects with one component each.
BENCHMARK(BM_FrameWithComponents)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
