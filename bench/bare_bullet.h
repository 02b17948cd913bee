#pragma once
// The yardstick the frame benches are read against: a scene's own Bullet world stepped with
// stepSimulation(0.02, 0) and nothing of our layer around it (no sync, no contacts passed on,
// no components). `makeScene()` returns a fresh copy of the ridden scene, brought to the state
// its bench times; its bodies then step on without our forces (a ridden bike coasts on).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>

#include "engine/physics/physics_world.h"
#include "tests/support/allocation_counter.h"

namespace bench_bare {

constexpr float kStep = 0.02f;

// Microseconds of one bare step: the best of five fresh copies, each stepped 500 times (10 s).
template <class MakeScene>
double BareStepMicroseconds(MakeScene&& makeScene) {
    double best = 0;
    for (int run = 0; run < 5; ++run) {
        auto scene = makeScene();
        btDiscreteDynamicsWorld* dw = scene->sim.world().template GetSystem<engine::PhysicsWorld>().dynamicsWorld();
        if (!dw) return 0;
        constexpr int kSteps = 500;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) dw->stepSimulation(kStep, 0, kStep);
        const auto end = std::chrono::steady_clock::now();
        const double us = std::chrono::duration<double, std::micro>(end - start).count() / kSteps;
        if (run == 0 || us < best) best = us;
    }
    return best;
}

// Times `scene.Frame()` once per iteration (one frame of `frameSeconds`) and sets the counters
// every ridden-frame bench reports: frame_us, allocs_per_frame, fixed_steps_per_frame and the
// frame against bare Bullet stepping a fresh copy of the same scene.
template <class Scene>
void TimeRiddenFrames(benchmark::State& state, Scene& scene, float frameSeconds) {
    const double fixedStart = scene.sim.world().time().fixedTime;
    const long long allocStart = alloc_count::Allocations();
    long long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.Frame();
        ++frames;
    }
    const auto end = std::chrono::steady_clock::now();
    // Read before any counter is set: the counters' map allocates its entries.
    const long long allocs = alloc_count::Allocations() - allocStart;
    const double n = static_cast<double>(frames);
    const double frameUs = std::chrono::duration<double, std::micro>(end - start).count() / n;
    state.counters["frame_us"] = frameUs;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
    state.counters["fixed_steps_per_frame"] = (scene.sim.world().time().fixedTime - fixedStart) / kStep / n;
    const double bareUs = BareStepMicroseconds([] { return std::make_unique<Scene>(); }) * (frameSeconds / kStep);
    state.counters["bare_bullet_us_per_frame"] = bareUs;
    state.counters["ratio_to_bare_bullet"] = bareUs > 0 ? frameUs / bareUs : 0;
}

}  // namespace bench_bare
