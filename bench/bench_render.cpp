// The showcase in a 1280x720 window: whole frames per second (simulation, drawing, swap) and the
// renderer's own processor time per frame (3D, canvas and inspector up to the driver's queue;
// render_wall_ms adds what it waited for the driver).
// Needs a display: run under xvfb-run -a -s "-screen 0 1280x720x24". Under Mesa's llvmpipe the
// GPU work is also CPU work, so read the ratio of the two, not the absolute numbers.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "tests/support/allocation_counter.h"
#include "engine/core/world.h"
#include "engine/graphics/graphics_system.h"
#include "engine/input/input_system.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "scenes/showcase/showcase_scene.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct ShowcaseWindow {
    Window window;
    Renderer renderer;
    std::unique_ptr<World> world;
    bool ok = false;

    ShowcaseWindow(bool shadows) {
        WindowOptions wo;
        wo.width = 1280;
        wo.height = 720;
        wo.resizable = false;
        if (!window.Open(wo)) return;
        RendererOptions ro;
        ro.shadows = shadows;
        if (!renderer.Init(window, ro)) return;
        world = std::make_unique<World>();
        scenes::RegisterShowcaseScene(world->scenes());
        world->scenes().LoadNow(scenes::kShowcaseSceneName);
        world->GetSystem<InputSystem>().setScreenSize(static_cast<float>(window.drawableWidth()),
                                                      static_cast<float>(window.drawableHeight()));
        GraphicsSystem& g = world->GetSystem<GraphicsSystem>();
        g.setScreenSize(window.drawableWidth(), window.drawableHeight());
        g.setFrameRenderer(&renderer);
        ok = true;
    }
    ~ShowcaseWindow() {
        if (world) world->GetSystem<GraphicsSystem>().setFrameRenderer(nullptr);
        world.reset();
        renderer.Shutdown();
        window.Close();
    }
    void Frame() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) renderer.ProcessEvent(e);
        world->Step(kDt);
        window.Swap();
    }
};

void Run(benchmark::State& state, bool shadows) {
    ShowcaseWindow sw(shadows);
    if (!sw.ok) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    for (int i = 0; i < 30; ++i) sw.Frame();  // warm: uploads, first particles, driver caches
    double renderMs = 0, renderWallMs = 0;
    long long frames = 0;
    const long long allocsBefore = alloc_count::Allocations();
    for (auto _ : state) {
        sw.Frame();
        renderMs += sw.renderer.lastCpuMilliseconds();
        renderWallMs += sw.renderer.lastWallMilliseconds();
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["render_cpu_ms"] = benchmark::Counter(renderMs / static_cast<double>(frames));
    state.counters["render_wall_ms"] = benchmark::Counter(renderWallMs / static_cast<double>(frames));
    state.counters["draws"] = benchmark::Counter(sw.renderer.stats().drawCalls);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(alloc_count::Allocations() - allocsBefore) / static_cast<double>(frames));
}

void BM_ShowcaseFrame(benchmark::State& state) { Run(state, true); }
void BM_ShowcaseFrameNoShadows(benchmark::State& state) { Run(state, false); }

}  // namespace

BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_ShowcaseFrameNoShadows)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

BENCHMARK_MAIN();
