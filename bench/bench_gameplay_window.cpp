// "Gameplay" in a 1280x720 window while the equipped bike is ridden (gameplay_ride.h): whole
// frames per second (simulation, drawing, swap) with and without shadows, and the renderer's own
// processor time per frame. Needs a display: run under xvfb-run -a -s "-screen 0 1280x720x24".
// Under Mesa's llvmpipe the GPU work is also CPU work; read it beside bench_render's showcase.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/gameplay_ride.h"
#include "engine/graphics/graphics_system.h"
#include "engine/input/input_system.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "tests/support/allocation_counter.h"

using namespace engine;

namespace {

void Run(benchmark::State& state, bool shadows) {
    Window window;
    Renderer renderer;
    WindowOptions wo;
    wo.width = 1280;
    wo.height = 720;
    wo.resizable = false;
    RendererOptions ro;
    ro.shadows = shadows;
    if (!window.Open(wo) || !renderer.Init(window, ro)) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    {
        gameplay_bench::RiddenCity city([&](World& world) {
            world.GetSystem<InputSystem>().setScreenSize(static_cast<float>(window.drawableWidth()),
                                                         static_cast<float>(window.drawableHeight()));
            GraphicsSystem& g = world.GetSystem<GraphicsSystem>();
            g.setScreenSize(window.drawableWidth(), window.drawableHeight());
            g.setFrameRenderer(&renderer);
        });
        const auto frame = [&] {
            SDL_Event e;
            while (SDL_PollEvent(&e)) renderer.ProcessEvent(e);
            city.Frame();
            window.Swap();
        };
        for (int i = 0; i < 30; ++i) frame();  // uploads, first shadows, driver caches
        double renderMs = 0;
        long long frames = 0;
        const long long allocsBefore = alloc_count::Allocations();
        for (auto _ : state) {
            frame();
            renderMs += renderer.lastCpuMilliseconds();
            ++frames;
        }
        const double n = static_cast<double>(frames);
        state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
        state.counters["render_cpu_ms"] = renderMs / n;
        state.counters["draws"] = renderer.stats().drawCalls;
        state.counters["allocs_per_frame"] = static_cast<double>(alloc_count::Allocations() - allocsBefore) / n;
        state.counters["speed_m_s"] = city.bike ? city.bike->localBikeVelocity().magnitude() : 0;
        city.sim.world().GetSystem<GraphicsSystem>().setFrameRenderer(nullptr);
    }
    renderer.Shutdown();
    window.Close();
}

void BM_GameplayWindowFrame(benchmark::State& state) { Run(state, true); }
void BM_GameplayWindowFrameNoShadows(benchmark::State& state) { Run(state, false); }

}  // namespace

BENCHMARK(BM_GameplayWindowFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_GameplayWindowFrameNoShadows)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

BENCHMARK_MAIN();
