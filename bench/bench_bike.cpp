// Cost of one frame of the "BikeTest" scene while the bike is ridden, against the bare Bullet
// step of the same bodies, and the heap allocations per frame of steady riding (target: 0).
//
// Method: the scene is loaded in a headless Simulation, the bike is put on open ground away
// from the ramps and walls and ridden with the right steering key held and the throttle worked
// like a rider keeping 12 to 14 m/s, so after 3 s it circles steadily (gear 1, both wheels
// down) and every frame does the same work. One iteration is one 1/60 s frame:
// input, 0 to 2 fixed steps of 0.02 s (5 in 6 frames on average) with the controller's
// physics step, the engine's body sync and Bullet, then the frame work of every component
// (wheel probes, surface frame, steering, lean, wheelie, wheel spin, the input provider, the
// camera rig), audio mixing into the null output and the rest of the frame.
//
// The bare baseline (bench/bare_bullet.h, shared with bench_gameplay) is a fresh copy of the
// scene ridden to the same state, whose Bullet world is then stepped directly with
// stepSimulation(0.02, 0): the same bodies, shapes and contacts with none of our layer. It is
// reported per frame (times 50/60 steps). Read the ratio, not the microseconds. Allocations are
// counted with a replaced operator new over the timed frames. `--end-pose` also folds every
// object's world pose into one hash, so two builds can be shown to pose the scene bit for bit
// alike.
//
// Measured on the 15-core build machine under a load of about 50 (other builds running), the
// older build and this one taken in turn in one session, twice; the spread between the two
// runs is the noise to allow for:
//   ridden frame         55-57 us, 50x bare Bullet  ->  21-32 us, 19-28x; 0 allocations both
//                        (the skid marks now send only the slots written since the last upload;
//                        most of the rest is engine overhead walked per component per frame)
//   controller step      1.29-1.50 us: 1.35-1.83x the stand-in straight on Bullet, 1.17-1.28x
//                        Bullet's raycast vehicle (two ray tests and the engine's transform sync
//                        before them are most of the gap). In instructions (callgrind, the two
//                        builds in turn): 10.8 k Ir a tick against the stand-in's 6.7 k = 1.62x
//                        -> 9.8 k = 1.47x (queries pass over the bike's own body whole instead of
//                        meeting its capsule, Bullet's mesh test gets its ray poses once, the sync
//                        reads kept transforms; the sync itself, 0.5 k a ray, is what is left).
//                        In time, the two builds in turn three times under a load of about 13,
//                        blocks interleaved: 1.75-1.87x -> 1.60-1.68x the stand-in. Both
//                        wheels then placed after both probes, so the second probe's sync
//                        finds nothing moved (the same poses bit for bit), the two builds in
//                        turn twice, pinned to one core, load about 3: 1.63-1.65x -> 1.44-1.52x
//   scene build          9.6 ms -> 2.8-3.0 ms, of which the bikes' sounds 1.0 ms (they were
//                        about 7 ms of it with a sine call per partial sample). In instructions:
//                        30.3 M Ir a build, sounds 11.6 M of it (38%) -> 18.9 M, sounds 0 (the
//                        clips kept from the process's first build); that first build pays
//                        5.9 M for them (24% of its 24.8 M: vector lanes, phasors for the blip)
//   frame overhead       (main before the change and this build in turn, each pinned to one
//                        core, four pairs): ridden frame 12.7-13.2 us, 11.5-12.0x bare Bullet
//                        -> 10.8-11.9 us, 9.8-10.9x; the frame without the bike's work
//                        7.2-7.6 us -> 6.1-6.9 us; 0 allocations both. In instructions
//                        (callgrind over `--end-pose`'s 1380 steady frames): 84.7 k Ir a frame
//                        -> 78.4 k (-7.4%): the rig 23.4 k -> 21.3 k, the rider's pose easing
//                        9.2 k -> 7.2 k, dirty marking 3.9 k -> 2.2 k; the world-pose hash is
//                        the same in both. Bullet's own step is 22 k Ir a step inside the frame
//                        against about 10 k bare, so the yardstick is also doing less work than
//                        Bullet does here (see the physics layer's sync and contacts).
// Goals: the frame within 5x bare Bullet, the controller within 1.5x its stand-in, the sounds
// a small part of the build.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "bench/bare_bullet.h"
#include "bench/bike_stand_ins.h"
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
        if (!throttle && v < 12) {
            sim.KeyDown(KeyCode::W);
            throttle = true;
        } else if (throttle && v > 14) {
            sim.KeyUp(KeyCode::W);
            throttle = false;
        }
        sim.world().Step(kFrame);
    }
};

void BM_BikeTestRidingFrame(benchmark::State& state) {
    RiddenScene scene;
    bench_bare::TimeRiddenFrames(state, scene, kFrame);
    state.counters["speed_m_s"] = scene.bike ? scene.bike->localBikeVelocity().magnitude() : 0;
    state.counters["grounded"] = scene.bike && scene.bike->bikeIsGrounded ? 1 : 0;
    state.counters["gear"] = scene.bike ? scene.bike->currentGear : 0;
    state.counters["resets"] = scene.resets;
}
BENCHMARK(BM_BikeTestRidingFrame)->MinTime(2.0);

// The same scene and state with the bike's controller and input provider switched off: what
// the rest of the frame costs (the bike then hovers at rest without its own forces). The
// difference to the riding frame is the bike's own work.
void BM_BikeTestFrameWithoutBikeWork(benchmark::State& state) {
    RiddenScene scene;
    if (scene.bike) {
        // At rest where it circled: without its own forces it would coast on for minutes
        // of benchmark time, into a barrier.
        scene.bike->bikeReferences.BikeRb->setVelocity(Vector3::zero());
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

// ---- the controller's own work against the same work straight on Bullet -----------------------
//
// One tick is one frame's two wheel probes and one physics step of the controller (gravity,
// suspension, friction, drive, burnout and gear), called directly on the ridden bike with the
// throttle held; Bullet is not stepped, so every tick meets the same state. The yardsticks tick
// on the same body in the same world: BulletBikeStandIn does that work straight on Bullet
// (bench/bike_stand_ins.h), and Bullet's raycast vehicle does its own version of it. Each
// figure is the best of twenty blocks of 2,000 ticks, the three taken in turn block by block in
// one process (earlier: the best of five runs of 20,000 ticks, one after the other). On a busy
// machine read the instructions instead (valgrind --tool=callgrind with
// --benchmark_filter=BM_BikeControllerStepAgainstBullet): PlaceWheelOnGround and FixedUpdate
// per tick against the stand-in's two rayTest calls and Step per tick.

// Microseconds a tick of each, from rounds of kBlock ticks of the three in turn: each figure is
// its best block, so a burst of load from the rest of the machine meets all three alike.
template <class... Ticks>
std::array<double, sizeof...(Ticks)> InterleavedBestMicroseconds(Ticks&&... ticks) {
    constexpr int kRounds = 20, kBlock = 2000;
    std::array<double, sizeof...(Ticks)> best{};
    for (int round = 0; round < kRounds; ++round) {
        size_t k = 0;
        auto time = [&](auto& tick) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kBlock; ++i) tick();
            const auto end = std::chrono::steady_clock::now();
            const double us = std::chrono::duration<double, std::micro>(end - start).count() / kBlock;
            if (round == 0 || us < best[k]) best[k] = us;
            ++k;
        };
        (time(ticks), ...);
    }
    return best;
}

bench_bike::StandInTuning TuningOf(const Torvik_Pro::TorvikBikeControllerPro& bike) {
    bench_bike::StandInTuning t;
    const auto& r = bike.bikeReferences;
    const Transform* rotator = r.Rotator.get();
    const Vector3 origin = bike.transform()->position();
    const Vector3 front = rotator->InverseTransformDirection(r.FrontWheelParent->position() - origin);
    const Vector3 rear = rotator->InverseTransformDirection(r.RearWheelParent->position() - origin);
    t.frontMount = btVector3(front.x, front.y, front.z);
    t.rearMount = btVector3(rear.x, rear.y, rear.z);
    t.radius = bike.bikeGeometry.RearWheelRadius;
    t.frontProbe = bike.maxFrontRaycastDistance;
    t.rearProbe = bike.maxRearRaycastDistance;
    t.spring = bike.bikeSuspension.SpringForce;
    t.damper = bike.bikeSuspension.DamperForce;
    t.groundStick = bike.bikeSuspension.groundStickFactor;
    t.friction = bike.bikeSettings.frictionCoefficient;
    t.maxSpeed = bike.bikeSettings.maxSpeed;
    t.acceleration = bike.bikeSettings.acceleration;
    t.gravity = bike.bikeSettings.gravity;
    t.leanDegrees = bike.currentLeanAngle();
    t.accelerationCurve = bike.bikeCurves.AccelerationCurve;
    t.frictionCurve = bike.bikeCurves.FrictionCurve;
    t.gearSpeeds = bike.gearSpeeds;
    return t;
}

void BM_BikeControllerStepAgainstBullet(benchmark::State& state) {
    RiddenScene scene;
    Torvik_Pro::TorvikBikeControllerPro* bike = scene.bike;
    PhysicsWorld& physics = scene.sim.world().GetSystem<PhysicsWorld>();
    btDiscreteDynamicsWorld* dw = physics.dynamicsWorld();
    Rigidbody* rb = bike ? bike->bikeReferences.BikeRb.get() : nullptr;
    btRigidBody* body = rb ? rb->bulletBody() : nullptr;
    if (!bike || !dw || !body) {
        state.SkipWithError("the ridden scene has no bike body");
        return;
    }
    bike->bikeInput.Accelerate = 1;
    const auto& r = bike->bikeReferences;
    auto controllerTick = [&] {
        bike->ProbeWheels();
        bike->FixedUpdate();
    };
    const long long allocStart = alloc_count::Allocations();
    long long ticks = 0;
    for (auto _ : state) {
        controllerTick();
        ++ticks;
    }
    state.counters["allocs_per_tick"] =
        static_cast<double>(alloc_count::Allocations() - allocStart) / static_cast<double>(std::max(1LL, ticks));

    const Quaternion q = r.Rotator->rotation();
    const Vector3 com = rb->centerOfMass();
    bench_bike::StandInTuning tuning = TuningOf(*bike);
    bench_bike::BulletBikeStandIn standIn(dw, body, btQuaternion(q.x, q.y, q.z, q.w), tuning);
    standIn.setCenterOfMass(btVector3(com.x, com.y, com.z));
    bench_bike::BulletRaycastVehicle vehicle(dw, body, tuning, btVector3(com.x, com.y, com.z));
    const btVector3 riding = body->getLinearVelocity();

    auto standInTick = [&] { standIn.Tick(kStep, 1); };
    auto vehicleTick = [&] {
        vehicle.Tick(kStep);
        body->setLinearVelocity(riding);  // its impulses would otherwise pile up tick after tick
    };
    const auto [controllerUs, standInUs, vehicleUs] =
        InterleavedBestMicroseconds(controllerTick, standInTick, vehicleTick);
    body->setLinearVelocity(riding);
    state.counters["controller_us"] = controllerUs;
    state.counters["stand_in_us"] = standInUs;
    state.counters["ratio_to_stand_in"] = standInUs > 0 ? controllerUs / standInUs : 0;
    state.counters["raycast_vehicle_us"] = vehicleUs;
    state.counters["ratio_to_raycast_vehicle"] = vehicleUs > 0 ? controllerUs / vehicleUs : 0;
    state.counters["stand_in_grounded"] = standIn.grounded() ? 1 : 0;
    state.counters["grounded"] = bike->bikeIsGrounded ? 1 : 0;
}
BENCHMARK(BM_BikeControllerStepAgainstBullet)->MinTime(1.0);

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

// The part of the build that synthesises the bikes' sounds: what the first build in a process
// pays (the cache bypassed), then what every later build pays (the kept clips handed out).
// Measured, the two builds in turn under a load of about 20: 0.94-1.28 ms -> 0.58-0.60 ms
// (11.6 M -> 5.9 M Ir under callgrind); kept clips 0.36-0.43 us.
void BM_BikeSounds(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(scenes::bike_test::SynthesizeBikeClips());
}
BENCHMARK(BM_BikeSounds)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_BikeSoundsKept(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(scenes::bike_test::MakeBikeClips());
}
BENCHMARK(BM_BikeSoundsKept)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// `bench_bike --end-pose`: the bike's pose after exactly 1200 ridden frames, printed in full,
// so two builds of the engine can be shown to ride the same (a faster frame must not change
// where the bike ends up).
int PrintEndPose() {
    RiddenScene scene;
    for (int i = 0; i < 1200; ++i) scene.Frame();
    if (!scene.bike) return 1;
    const Vector3 p = scene.bike->transform()->position();
    const Quaternion q = scene.bike->transform()->rotation();
    const Vector3 v = scene.bike->localBikeVelocity();
    std::printf("end pose: position %.9g %.9g %.9g rotation %.9g %.9g %.9g %.9g velocity %.9g %.9g %.9g resets %d\n",
                p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z, scene.resets);
    // Every object's world pose, bit for bit (the rider's bones and targets among them), folded
    // into one number: equal in two builds means they posed the whole scene the same.
    uint64_t hash = 1469598103934665603ull;
    auto fold = [&hash](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    };
    size_t objects = 0;
    for (const auto& go : scene.sim.world().objects()) {
        const Vector3 wp = go->transform()->position();
        const Quaternion wr = go->transform()->rotation();
        for (float f : {wp.x, wp.y, wp.z, wr.x, wr.y, wr.z, wr.w}) fold(f);
        ++objects;
    }
    std::printf("world poses: %zu objects, hash %016llx\n", objects, static_cast<unsigned long long>(hash));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--end-pose") return PrintEndPose();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
