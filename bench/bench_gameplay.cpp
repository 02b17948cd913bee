// Cost of one frame of the "Gameplay" city while the equipped bike is ridden (gameplay_ride.h),
// to read beside bench_bike's BikeTest figure, and the heap allocations per frame of steady
// riding (target: 0). One iteration is one 1/60 s frame of everything the scene runs headless:
// HUD, hub, the bike and its rider, cameras, minimap, audio mixing into the null output, and
// the order cycle offering its orders meanwhile (its panels shown and hidden count too).
//
// Read against the city's own bodies stepped bare (bench/bare_bullet.h, as bench_bike does):
// a fresh copy ridden to the same state, its Bullet world then stepped with stepSimulation(0.02,
// 0) and nothing of our layer, reported per frame (times 50/60 steps). Read the ratio.
// Timing starts once the first order has been offered (gameplay_ride.h), so the outline shells
// built on the offer panel's first show count as start-up, not as a frame.
//
// Measured on the 15-core build machine (load 7-12), main before the change and this build in
// turn, pinned to one core, three pairs: 26.9-31.7 us, 5.5-6.1x bare Bullet (4.9-5.2 us a
// frame) -> 21.6-26.8 us, 4.3-5.2x; allocations 4.4e-3 a frame -> 1.0-1.2e-5 (the order cycle
// rewired its buttons through a copied listener list each time and the start queue gave up its
// buffer; what is left is a ray query's hit list growing, about once in 190,000 frames: the
// figure above also counted an entry of the bench's own counters, which is now read after the
// allocation count).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include <memory>

#include "bench/bare_bullet.h"
#include "bench/gameplay_ride.h"
#include "tests/support/allocation_counter.h"

namespace {

using namespace engine;
using gameplay_bench::RiddenCity;

void BM_GameplayRidingFrame(benchmark::State& state) {
    RiddenCity city;
    bench_bare::TimeRiddenFrames(state, city, gameplay_bench::kFrame);
    Torvik_Pro::TorvikBikeControllerPro* bike = city.bike;
    state.counters["speed_m_s"] = bike ? bike->localBikeVelocity().magnitude() : 0;
    state.counters["grounded"] = bike && bike->bikeIsGrounded ? 1 : 0;
    state.counters["lane_offset_m"] = bike ? std::abs(bike->transform()->position().z - gameplay_bench::kLaneZ) : 0;
    state.counters["wraps"] = city.wraps;
    state.counters["objects"] = static_cast<double>(city.sim.world().objects().size());
}
BENCHMARK(BM_GameplayRidingFrame)->MinTime(3.0);

// Loading the city into a fresh headless world: ground, blocks, places, nine vehicles with
// their riders and templates, the player, the HUD and every component created.
void BM_GameplaySceneBuild(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto sim = std::make_unique<Simulation>();
        scenes::RegisterScenes(sim->world().scenes());
        state.ResumeTiming();
        sim->world().scenes().LoadNow(scenes::kGameplaySceneName);
        state.PauseTiming();
        sim.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameplaySceneBuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
