// Whole window frames at 1280x720 (input events, the world's step with its render, the swap)
// of each scene, with shadows and without, against a floor measured in the same window.
//
// Method: every iteration draws two frames of the same world, one after the other: first the
// forward renderer's, then one whose 3D part is the plain pass (PlainScenePass: every mesh
// renderer drawn in turn with one lit shader, no shadows, sky, fog, culling or sorting; the
// canvas and the swap as in the real frame). Pairing frame by frame keeps the ratio honest on
// a machine whose speed drifts, and under Mesa's llvmpipe, where the GPU work is CPU work too,
// the ratio `vs_plain` (our frame time over the plain one) is the figure to read; `fps` is
// ours alone. The time column is our frame's wall time. `draws` and `casters` are the forward
// renderer's draw calls and shadow casters of the last frame, `plain_draws` the plain pass's.
//
// Scenes: Showcase and BikeTest from the build list, "Gameplay" when the build list has it,
// BikeTest again "riding" (throttle held from the first frame, so the camera and the light's
// box move every frame and the kept shadow map is never used), and StandInCity, a city made
// here only to measure scaling: a grid of blocks with hundreds of buildings, trees and street
// lights, vehicles that drive every frame and a HUD of many elements.
//
// Measured under xvfb (llvmpipe) on the 15-core build machine under a load of about 50, the
// older renderer and this one in turn in one session, twice; vs_plain with shadows / without:
//   Showcase     4.7-4.8 / 2.6-2.9   ->  2.7-2.8 / 1.7-1.9
//   BikeTest     3.9     / 1.8-2.0   ->  2.2-2.3 / 1.3
//   Gameplay     3.4-3.5 / 1.7-1.8   ->  2.0-2.2 / 1.3
//   StandInCity  1.9-2.2 / 1.2-1.3   ->  1.4     / 1.0
// (BikeTest 12 -> 16-22 fps with shadows, the plain floor itself 35-50 fps on the loaded
// machine.) Levers, each measured on BikeTest with shadows: a program per switch in place of
// branches on uniforms, the sky drawn last where nothing covers it, the 3x3 filter in four
// taps and a 16-bit map (together 3.9 -> 2.3 with 2048 texels); a 1024 map in place of 2048
// (about -0.1 to -0.5 across scenes, and it looks the same through the filter); receivers
// outside the light's box drawn without shadows. One hardware tap would save another 0.25 or
// so but shows jagged edges, so it is not used. What is left with shadows is mostly the four
// comparison taps per pixel.
//
// Keeping the still casters' part of the shadow map (RR_BENCH_NO_SHADOW_CACHE=1 turns it off),
// both in one session on the loaded machine, three runs each, median vs_plain with shadows:
// BikeTest 2.34-2.38 -> 2.15-2.20 (20 of 57 casters kept: the standing bike and its rider
// still move by bits every frame), Gameplay 2.11-2.21 -> 1.82-1.98 (42-61 of 107 kept: the
// walking people move). It pays while the camera stands; a moving camera moves the light's
// box, and then every caster is drawn afresh as before.
//
// Where the rest goes, and what does not take it away (one session on the loaded machine,
// shader or renderer switches built in for the measurement only, each variant run twice in
// turn; median vs_plain with shadows, BikeTest / Gameplay). Today's frame 2.1-2.3 / 1.6-1.8;
// the same frame with the shadowed program but no lookups at all 1.4-1.5 / 1.2-1.3, so the
// four filtered taps are about 0.7 / 0.45 of the floor; one hardware tap alone 1.8 / 1.5.
// llvmpipe does not skip work a whole block of pixels leaves out: a branch around the taps
// that every pixel takes (2.1-2.2), a loop of no trips (2.2), a discard before them (2.3, and
// early depth is lost) cost what the taps cost. Other ways to the same filter cost as much or
// more: four gathers of comparisons with the weights in the shader 2.1-2.2 / 1.8-2.0, sixteen
// plain fetches 2.9-3.1 / 2.0-2.1, a 24- or 32-bit map no change. The one skip it does make is
// a failed early stencil test: receivers drawn first without lookups, then again with them
// only where a caster's reach (its light-space box, extruded away from the light) covers the
// stencil, counted by depth fail. That is exact, but the marking alone costs 0.75 of the floor
// and the ground's own reach covers almost every pixel: 3.5 / 2.6. Tighter (each caster's box
// swept along the light only down to the receivers under it, sheets that face the light and so
// never reach the map left out, marked by a plain fill) it leaves a third of BikeTest's road
// unmarked and still comes to 2.7-2.8 / 2.7 against 2.2 / 1.7-1.8: the second draw of the
// receivers costs more than the taps it saves. Neither is used. Drawing no moving caster at
// all (an upper bound for that part of the map) gives 1.8 / 1.55; copying back and redrawing
// only the moving casters' texels in place of the whole map gave no change (A/B in one run:
// 2.06-2.36 / 1.68-1.96 against 2.06-2.23 / 1.64-1.77). Riding BikeTest, where the kept map
// is never used (45 casters drawn afresh each frame), measured 2.14-2.25 against 2.18-2.24
// standing in the same runs: a kept map that survives a moving camera would take little here.
// Frame rates swing with the machine's load far more than with any of these: BikeTest with
// shadows 27-118 fps in these runs, its plain floor 55-300 fps.
//
// Needs a display: xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_render
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_system.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/input/input_system.h"
#include "engine/render/plain_scene_pass.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scenes/build_list.h"
#include "tests/support/allocation_counter.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kStandInCity = "StandInCity";

// ---- the stand-in city ---------------------------------------------------------------------

constexpr int kBlocks = 8;          // per side
constexpr float kBlockPitch = 40;   // metres from one block's centre to the next
constexpr float kBlockSize = 28;    // the pavement slab; the rest is street
constexpr int kVehicles = 9;

struct Lcg {
    unsigned state = 12345;
    float Next() {  // 0..1
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

GameObject* Shape(World& world, const char* name, MeshPtr mesh, const MaterialPtr& material, const Vector3& position,
                  Transform* parent = nullptr) {
    GameObject* go = world.CreateGameObject(name, parent);
    go->transform()->setLocalPosition(position);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(material);
    return go;
}

float BlockCentre(int i) { return (static_cast<float>(i) - (kBlocks - 1) * 0.5f) * kBlockPitch; }

void BuildBlock(World& world, float cx, float cz, Lcg& rng, const std::vector<MaterialPtr>& walls,
                const MaterialPtr& pavement, const MaterialPtr& trunk, const MaterialPtr& leaves,
                const MaterialPtr& pole, const MaterialPtr& lamp) {
    Shape(world, "Pavement", MakeBoxMesh({kBlockSize, 0.2f, kBlockSize}), pavement, {cx, 0.1f, cz});
    for (int i = 0; i < 4; ++i) {
        const float h = 6 + rng.Next() * 24;
        const float w = 9 + rng.Next() * 3;
        const Vector3 at{cx + (i % 2 ? 6.5f : -6.5f), 0.2f + h * 0.5f, cz + (i / 2 ? 6.5f : -6.5f)};
        Shape(world, "Building", MakeBoxMesh({w, h, w}), walls[static_cast<size_t>(rng.Next() * 5.99f)], at);
    }
    const float edge = kBlockSize * 0.5f - 1;
    for (int i = 0; i < 4; ++i) {
        const float x = cx + (i % 2 ? edge : -edge), z = cz + (i / 2 ? edge : -edge);
        Shape(world, "Trunk", MakeCylinderMesh(0.18f, 3, 10), trunk, {x, 1.7f, z});
        Shape(world, "Crown", MakeSphereMesh(1.4f, 12, 8), leaves, {x, 3.8f, z});
    }
    for (int i = 0; i < 2; ++i) {
        const float x = cx + (i ? edge : -edge), z = cz;
        Shape(world, "LampPost", MakeCylinderMesh(0.08f, 5, 8), pole, {x, 2.7f, z});
        Shape(world, "Lamp", MakeBoxMesh({0.5f, 0.25f, 0.5f}), lamp, {x, 5.3f, z});
    }
}

void BuildCityHud(World& world) {
    GameObject* root = world.CreateGameObject("HUD");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->setSortingOrder(10);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->setUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({1280, 720});
    // A top bar of counters, a column of order cards and a row of buttons: 40 panels, each an
    // image with a label.
    for (int i = 0; i < 40; ++i) {
        GameObject* go = world.CreateGameObject("Panel", root->transform());
        RectLayout v;
        v.anchorMin = v.anchorMax = v.pivot = {0, 0};
        if (i < 10) v.anchoredPosition = {20.0f + static_cast<float>(i) * 124, 660};
        else if (i < 25) v.anchoredPosition = {20, 120.0f + static_cast<float>(i - 10) * 34};
        else v.anchoredPosition = {200.0f + static_cast<float>(i - 25) * 70, 20};
        v.sizeDelta = i < 10 ? Vector2{116, 44} : i < 25 ? Vector2{220, 30} : Vector2{64, 64};
        go->AddComponent<RectTransform>()->setValues(v);
        go->AddComponent<Image>()->setColor(Color(0.1f, 0.12f, 0.16f, 0.6f));
        GameObject* label = world.CreateGameObject("Label", go->transform());
        label->AddComponent<RectTransform>()->StretchToParent();
        auto* t = label->AddComponent<Text>();
        t->setText(i < 10 ? "Coins 1500" : i < 25 ? "Order: burger to 5th street" : "Go");
        t->setFontSize(18);
        t->setColor(Color(1, 1, 1, 0.9f));
        t->setAlignment(TextAnchor::MiddleCenter);
        t->setRaycastTarget(false);
    }
}

void BuildStandInCity(World& world) {
    RenderSettings& rs = world.GetSystem<GraphicsSystem>().renderSettings();
    rs.fog = true;
    rs.fogStartDistance = 60;
    rs.fogEndDistance = 220;
    GameObject* sun = world.CreateGameObject("Sun");
    sun->transform()->setRotation(Quaternion::Euler(50, -35, 0));
    Light* light = sun->AddComponent<Light>();
    light->shadows = LightShadows::Soft;
    light->shadowStrength = 0.6f;

    std::vector<MaterialPtr> walls;
    for (const Color& c : {Color(0.75f, 0.7f, 0.62f, 1), Color(0.6f, 0.35f, 0.28f, 1), Color(0.5f, 0.55f, 0.6f, 1),
                           Color(0.85f, 0.82f, 0.75f, 1), Color(0.4f, 0.45f, 0.5f, 1), Color(0.7f, 0.6f, 0.4f, 1)})
        walls.push_back(Material::Lit(c, "Wall"));
    const MaterialPtr pavement = Material::Lit(Color(0.55f, 0.55f, 0.53f, 1), "Pavement");
    const MaterialPtr asphalt = Material::Lit(Color(0.22f, 0.22f, 0.24f, 1), "Asphalt");
    const MaterialPtr trunk = Material::Lit(Color(0.4f, 0.28f, 0.18f, 1), "Trunk");
    const MaterialPtr leaves = Material::Lit(Color(0.25f, 0.5f, 0.22f, 1), "Leaves");
    const MaterialPtr pole = Material::Lit(Color(0.3f, 0.3f, 0.32f, 1), "Pole");
    const MaterialPtr lamp = Material::Lit(Color(1, 0.95f, 0.7f, 1), "Lamp");
    const MaterialPtr paint = Material::Lit(Color(0.8f, 0.15f, 0.1f, 1), "Paint");
    const MaterialPtr tyre = Material::Lit(Color(0.08f, 0.08f, 0.08f, 1), "Tyre");

    const float extent = kBlocks * kBlockPitch;
    Shape(world, "Ground", MakePlaneMesh(extent + 80, extent + 80, 4, 4), asphalt, {0, 0, 0});
    Lcg rng;
    for (int bx = 0; bx < kBlocks; ++bx)
        for (int bz = 0; bz < kBlocks; ++bz)
            BuildBlock(world, BlockCentre(bx), BlockCentre(bz), rng, walls, pavement, trunk, leaves, pole, lamp);

    for (int i = 0; i < kVehicles; ++i) {
        GameObject* car = Shape(world, "Vehicle", MakeBoxMesh({1.8f, 1.4f, 4}), paint, {0, 0.9f, 0});
        for (float z : {-1.3f, 1.3f})
            Shape(world, "Wheels", MakeCylinderMesh(0.35f, 2, 12), tyre, {0, -0.5f, z}, car->transform())
                ->transform()
                ->setLocalRotation(Quaternion::Euler(0, 0, 90));
    }

    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->setTag("MainCamera");
    const float street = BlockCentre(2) + kBlockPitch * 0.5f;
    cam->transform()->setPosition({street, 3, BlockCentre(0) - 14});
    cam->transform()->LookAt(Vector3(street, 1.5f, BlockCentre(3)));
    Camera* camera = cam->AddComponent<Camera>();
    camera->farClipPlane = 400;
    BuildCityHud(world);
}

std::vector<Transform*> FindVehicles(World& world) {
    std::vector<Transform*> cars;
    for (MeshRenderer* r : world.GetSystem<GraphicsSystem>().meshRenderers())
        if (r->gameObject()->name() == "Vehicle") cars.push_back(r->transform());
    return cars;
}

// The vehicles drive up and down the streets, so shadows and culling see moving objects.
void DriveVehicles(const std::vector<Transform*>& cars, int frame) {
    const float span = kBlocks * kBlockPitch;
    for (size_t i = 0; i < cars.size(); ++i) {
        const int n = static_cast<int>(i);
        const float street = BlockCentre(n % kBlocks) + kBlockPitch * 0.5f;
        const float travelled = static_cast<float>(frame) * kDt * 12 + static_cast<float>(n) * 37;
        const float z = travelled - span * static_cast<float>(static_cast<int>(travelled / span)) - span * 0.5f;
        cars[i]->setPosition({street + (n % 2 ? 2.0f : -2.0f), 0.9f, z});
    }
}

// ---- one window, two ways of drawing it ----------------------------------------------------

double ProcessCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

struct SceneWindow {
    Window window;
    Renderer renderer;
    PlainScenePass plain;
    std::unique_ptr<World> world;
    std::vector<Transform*> vehicles;  // the stand-in city's, driven by the bench
    int frame = 0;
    bool ok = false;

    SceneWindow(const std::string& scene, bool shadows) {
        WindowOptions wo;
        wo.width = 1280;
        wo.height = 720;
        wo.resizable = false;
        if (!window.Open(wo)) return;
        RendererOptions ro;
        ro.shadows = shadows;
        // RR_BENCH_NO_SHADOW_CACHE=1: every caster drawn into the map every frame, to measure
        // what keeping the still casters' part pays.
        if (const char* off = std::getenv("RR_BENCH_NO_SHADOW_CACHE")) ro.cacheStillShadows = std::atoi(off) == 0;
        if (!renderer.Init(window, ro) || !plain.Init()) return;
        world = std::make_unique<World>();
        scenes::RegisterScenes(world->scenes());
        world->scenes().Add(kStandInCity, BuildStandInCity);
        if (!world->scenes().LoadNow(scene)) return;
        if (scene == kStandInCity) vehicles = FindVehicles(*world);
        world->GetSystem<InputSystem>().setScreenSize(static_cast<float>(window.drawableWidth()),
                                                      static_cast<float>(window.drawableHeight()));
        GraphicsSystem& g = world->GetSystem<GraphicsSystem>();
        g.setScreenSize(window.drawableWidth(), window.drawableHeight());
        g.setFrameRenderer(&renderer);
        ok = true;
    }
    ~SceneWindow() {
        if (world) world->GetSystem<GraphicsSystem>().setFrameRenderer(nullptr);
        world.reset();
        plain.Shutdown();
        renderer.Shutdown();
        window.Close();
    }
    struct Cost {
        double wallMs = 0, cpuMs = 0;
    };
    // One whole frame: its wall time, and the processor time of every thread of the process
    // (llvmpipe shades on worker threads), which the machine's other load disturbs far less.
    Cost Frame(bool plainPass) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ProcessCpuMs();
        renderer.setPlainScenePass(plainPass ? &plain : nullptr);
        SDL_Event e;
        while (SDL_PollEvent(&e)) renderer.ProcessEvent(e);
        DriveVehicles(vehicles, frame);
        world->Step(kDt);
        window.Swap();
        ++frame;
        return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                ProcessCpuMs() - cpuStart};
    }
};

void Run(benchmark::State& state, const std::string& scene, bool shadows, bool riding) {
    SceneWindow sw(scene, shadows);
    if (!sw.ok) {
        state.SkipWithError("no display (run under xvfb-run) or no such scene");
        return;
    }
    // Throttle held from the first frame: the camera follows the bike down the road, so the
    // light's box moves every frame.
    if (riding) sw.world->GetSystem<InputSystem>().QueueKeyDown(KeyCode::W);
    // Warm: uploads, first particles, driver caches, and a standing bike settled (while it
    // settles the light's box moves, and the shadow casters are tracked only once it stands).
    for (int i = 0; i < 120; ++i) sw.Frame(i % 2 == 1);
    SceneWindow::Cost ours, plain;
    std::vector<double> ratios;  // per pair: robust against bursts of other load
    ratios.reserve(1 << 16);
    long long pairs = 0;
    long long allocs = 0;
    for (auto _ : state) {
        const long long before = alloc_count::Allocations();
        const SceneWindow::Cost a = sw.Frame(false);
        allocs += alloc_count::Allocations() - before;
        state.SetIterationTime(a.wallMs / 1000.0);
        const SceneWindow::Cost b = sw.Frame(true);
        ours.wallMs += a.wallMs;
        ours.cpuMs += a.cpuMs;
        plain.wallMs += b.wallMs;
        plain.cpuMs += b.cpuMs;
        if (ratios.size() < ratios.capacity()) ratios.push_back(a.wallMs / b.wallMs);
        ++pairs;
    }
    const double n = static_cast<double>(pairs);
    state.counters["fps"] = benchmark::Counter(1000.0 * n / ours.wallMs);
    state.counters["plain_fps"] = benchmark::Counter(1000.0 * n / plain.wallMs);
    state.counters["vs_plain"] = benchmark::Counter(ours.wallMs / plain.wallMs);
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
    state.counters["median_vs_plain"] = benchmark::Counter(ratios.empty() ? 0 : ratios[ratios.size() / 2]);
    state.counters["cpu_ms"] = benchmark::Counter(ours.cpuMs / n);
    state.counters["plain_cpu_ms"] = benchmark::Counter(plain.cpuMs / n);
    state.counters["cpu_vs_plain"] = benchmark::Counter(ours.cpuMs / plain.cpuMs);
    state.counters["draws"] = benchmark::Counter(sw.renderer.stats().drawCalls);
    state.counters["casters"] = benchmark::Counter(sw.renderer.stats().shadowCasters);
    state.counters["casters_kept"] = benchmark::Counter(sw.renderer.stats().shadowCastersReused);
    sw.Frame(true);
    state.counters["plain_draws"] = benchmark::Counter(sw.plain.drawCalls());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / n);
}

bool InBuildList(const char* scene) {
    World world;
    scenes::RegisterScenes(world.scenes());
    return world.scenes().IndexOf(scene) >= 0;
}

void Register(const std::string& scene, bool riding = false) {
    for (bool shadows : {true, false}) {
        const std::string name =
            "BM_Frame/" + scene + (shadows ? "/shadows" : "/no_shadows") + (riding ? "/riding" : "");
        auto* b = benchmark::RegisterBenchmark(
            name.c_str(), [scene, shadows, riding](benchmark::State& s) { Run(s, scene, shadows, riding); });
        b->Unit(benchmark::kMillisecond)->UseManualTime();
        // RR_BENCH_FRAMES=N: exactly N frame pairs, for counting work with an outside profiler.
        if (const char* n = std::getenv("RR_BENCH_FRAMES")) b->Iterations(std::max(1, std::atoi(n)));
        else b->MinTime(3.0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (const char* scene : {"Showcase", "BikeTest", "Gameplay"})
        if (InBuildList(scene)) Register(scene);
    if (InBuildList("BikeTest")) Register("BikeTest", true);
    Register(kStandInCity);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
