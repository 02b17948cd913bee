// Cost of one frame of the "BikeTest" scene while the bike is ridden, against the bare Bullet
// step of the same bodies, and the heap allocations per frame of steady riding (target: 0).
//
// Method: the scene is loaded in a headless Simulation, the bike is put on open ground away
// from the ramps and walls and ridden with the right steering key held and the throttle worked
// like a rider keeping 15 to 17 m/s, so after 3 s it circles steadily (gear 1, both wheels
// down) and every frame does the same work. One iteration is one 1/60 s frame:
// input, 0 to 2 fixed steps of 0.02 s (5 in 6 frames on average) with the controller's
// physics step, the engine's body sync and Bullet, then the frame work of every component
// (wheel probes, surface frame, steering, lean, wheelie, wheel spin, the input provider, the
// camera rig), audio mixing into the null output and the rest of the frame.
//
// The bare baseline is a second copy of the scene ridden to the same state, whose Bullet world
// is then stepped directly with stepSimulation(0.02, 0): the same bodies, shapes and contacts
// with none of our layer. It is reported per frame (times 50/60 steps). Read the ratio, not the
// microseconds. Allocations are counted with a replaced operator new over the timed frames.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>

#include "engine/core/core.h"
#include "engine/physics/physics_world.h"
#include "engine/sim/simulation.h"
#include "game/bike/bike_input_provider.h"
#include "game/bike/torvik_bike_controller_pro.h"
#include "scenes/bike_test/bike_sounds.h"
#include "scenes/bike_test/bike_test_scene.h"
#include "tests/support/allocation_counter.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
// Clear of the ramps, walls and crates; the ground reaches 80 m further every way.
const Vector3 kOpenGround{-70, 0, 60};

struct RiddenScene {
    Simulation sim;
    Torvik_Pro::TorvikBikeControllerPro* bike = nullptr;
    bool throttle = false;
    int resets = 0;

    RiddenScene() {
        scenes::RegisterBikeTestScene(sim.world().scenes());
        sim.world().scenes().LoadNow(scenes::kBikeTestSceneName);
        if (GameObject* go = sim.world().Find(scenes::kBikeTestBikeName)) {
            bike = go->GetComponent<Torvik_Pro::TorvikBikeControllerPro>();
            go->transform()->setPosition(kOpenGround);
        }
        sim.Seconds(1);
        sim.KeyDown(KeyCode::D);
        for (int i = 0; i < 180; ++i) Frame();
    }
    // One frame, with the throttle worked to hold the speed. The circle drifts slowly; a bike
    // that wandered 40 m off is put back (rarely: once in many minutes of riding).
    void Frame() {
        if (bike && Vector3::Distance(bike->transform()->position(), kOpenGround) > 40) {
            ++resets;
            bike->transform()->setPosition(kOpenGround);
        }
        const float v = bike ? bike->localBikeVelocity().z : 0;
        if (!throttle && v < 15) {
            sim.KeyDown(KeyCode::W);
            throttle = true;
        } else if (throttle && v > 17) {
            sim.KeyUp(KeyCode::W);
            throttle = false;
        }
        sim.world().Step(kFrame);
    }
};

// Microseconds of one bare Bullet step of the ridden scene's bodies: the best of five runs of
// 500 steps (10 s, in which the bike, now without our forces, coasts on over the ground).
double BareStepMicroseconds() {
    double best = 0;
    for (int run = 0; run < 5; ++run) {
        RiddenScene scene;
        btDiscreteDynamicsWorld* dw = scene.sim.world().GetSystem<PhysicsWorld>().dynamicsWorld();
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

void BM_BikeTestRidingFrame(benchmark::State& state) {
    RiddenScene scene;
    World& world = scene.sim.world();
    const double fixedStart = world.time().fixedTime;
    const long long allocStart = alloc_count::Allocations();
    long long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.Frame();
        ++frames;
    }
    const auto end = std::chrono::steady_clock::now();
    const double n = static_cast<double>(frames);
    const double frameUs = std::chrono::duration<double, std::micro>(end - start).count() / n;
    const double allocs = static_cast<double>(alloc_count::Allocations() - allocStart) / n;

    const double bareUs = BareStepMicroseconds() * (kFrame / kStep);
    state.counters["allocs_per_frame"] = allocs;
    state.counters["fixed_steps_per_frame"] = (world.time().fixedTime - fixedStart) / kStep / n;
    state.counters["frame_us"] = frameUs;
    state.counters["bare_bullet_us_per_frame"] = bareUs;
    state.counters["ratio_to_bare_bullet"] = bareUs > 0 ? frameUs / bareUs : 0;
    state.counters["speed_m_s"] = scene.bike ? scene.bike->localBikeVelocity().magnitude() : 0;
    state.counters["grounded"] = scene.bike && scene.bike->bikeIsGrounded ? 1 : 0;
    state.counters["gear"] = scene.bike ? scene.bike->currentGear : 0;
    state.counters["resets"] = scene.resets;
}
BENCHMARK(BM_BikeTestRidingFrame)->MinTime(2.0);

// The same scene and state with the bike's controller and input provider switched off: what
// the rest of the frame costs (the bike then coasts without its own forces). The difference to
// the riding frame is the bike's own work.
void BM_BikeTestFrameWithoutBikeWork(benchmark::State& state) {
    RiddenScene scene;
    if (scene.bike) {
        scene.bike->setEnabled(false);
        if (Component* input = scene.bike->GetComponent<Torvik_Pro::BikeInputProvider>()) input->setEnabled(false);
    }
    World& world = scene.sim.world();
    const long long allocStart = alloc_count::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        world.Step(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(alloc_count::Allocations() - allocStart) / static_cast<double>(frames);
}
BENCHMARK(BM_BikeTestFrameWithoutBikeWork)->MinTime(1.0);

// Loading the scene into a fresh headless world: the ground, three bikes with their riders,
// ragdoll and wreck templates and the HUD built, and every component created. Making and
// tearing down the world are left out. What a builder's authoring helpers cost shows here.
void BM_BikeTestSceneBuild(benchmark::State& state) {
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto sim = std::make_unique<Simulation>();
        scenes::RegisterBikeTestScene(sim->world().scenes());
        state.ResumeTiming();
        sim->world().scenes().LoadNow(scenes::kBikeTestSceneName);
        state.PauseTiming();
        objects = sim->world().objects().size();
        sim.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_BikeTestSceneBuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The part of the build that synthesises the bikes' sounds.
void BM_BikeSounds(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(scenes::bike_test::MakeBikeClips());
}
BENCHMARK(BM_BikeSounds)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
