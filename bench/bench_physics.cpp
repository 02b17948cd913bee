// Physics costs: one fixed step of a 50-body scene through our layer and through bare Bullet,
// their ratio, and a batch of 500 rays through both.
//
// Method: 50 unit boxes dropped in a 5 x 10 grid of staggered columns onto a static ground, the
// bodies reset to their start every 150 steps (outside the timing) so the pile keeps falling,
// landing and settling instead of going to sleep. The bare scene builds the same shapes, masses
// and poses straight in a btDiscreteDynamicsWorld and calls stepSimulation(dt, 0), which is
// what our step calls too. Read the ratio, not the microseconds.
//
// Rays: 500 downward rays over the settled pile, through Physics::Raycast (with the transform
// sync before each query on, the default, and off) and, as the baseline, through the bare
// scene's Bullet broadphase walk meeting each shape with the same closed-form ray test our
// narrow phase uses (detail::RayTest with Bullet's ClosestRayResultCallback). Both do the same
// geometric work; the difference is our layer: the world's look-up, the sync check, filtering,
// the start-inside rule and the hit record. (Bullet's own rayTest meets a box with an
// iterative convex cast instead, which is other and slower work: not a fair yardstick.)
// BM_500Rays_Overhead times the two in alternation over the same batches: read its ratio.
//
// Figures, rays (release, a busy 15-core machine, two alternating runs of each build, ratio =
// ours / bare in the same process; before = the engine with a hashed system look-up and a full
// transform sync before every query, after = a per-type system slot and the sync skipped while
// nothing moved):
//   500 rays, sync on    before 2.50x, 2.50x    after 1.01x, 0.97x
//   500 rays, sync off   before 1.19x, 1.25x    after 0.99x, 0.98x
//
// Figures, 50-body step: instructions under callgrind (a loaded machine does not disturb them),
// BM_Step50Bodies_Overhead run with --benchmark_min_time=30, the layer's OnFixedStep against the
// bare world's stepSimulation over the same 4,000-odd steps, the older build and this one in turn:
//   before 1.266 M / 1.132 M Ir a step = 1.119x (the layer's own work 134 k Ir: contact
//          dispatch 56 k, contact collection 35 k, the material callback 15 k, write-back 12 k)
//   after  1.206 M / 1.137 M Ir a step = 1.061x (69 k: collection 25 k, dispatch 21 k,
//          write-back 9 k, forces and damping 5 k, sync 2 k, Bullet's own extra 6 k)
// In time, the two builds in turn three times under a load of about 13: 1.15-1.18x -> 1.10-1.11x.
// before = contact pairs holding handles (atomic counts) and delivering with a handle per call, a
// material callback on every contact point, two write-back passes; after = plain pointers that a
// destroyed collider clears, listeners found once per side, the turned contacts made only when
// read, default-material pairs met by Bullet's own friction rule (no callback), one write-back
// pass. What is left is mostly building the contact points and pairs every step for listeners.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

using namespace engine;

constexpr float kDt = 0.02f;
constexpr int kBodies = 50;
// 150 steps of 0.02 s make rounds of 3 s.
constexpr int kResetEvery = 150;

// Five columns by ten levels, with odd levels shifted by 0.3 so the boxes don't sit squarely on
// each other. Box 7 is column 2, level 1, at (3.5, 1.8, 0.4). Levels are 1.2 apart for boxes 1
// high, so each starts with a gap of 0.2 and nothing overlaps at the start.
Vector3 StartPosition(int i) {
    const int column = i % 5, level = i / 5;
    return {1.6f * static_cast<float>(column) + 0.3f * static_cast<float>(level % 2), 0.6f + 1.2f * static_cast<float>(level),
            0.2f * static_cast<float>(column)};
}

// A game-like listener: the bike and ragdoll components look at collisions.
class CollisionCounter : public Component {
public:
    // Adding up the contact counts makes the callbacks read the collision they are given.
    int contacts = 0;
    void OnCollisionEnter(const Collision& c) override { contacts += c.contactCount(); }
    void OnCollisionStay(const Collision& c) override { contacts += c.contactCount(); }
};

struct LayerScene {
    World world;
    PhysicsWorld* physics = nullptr;
    std::vector<Rigidbody*> bodies;
    int steps = 0;

    LayerScene() {
        GameObject* ground = world.CreateGameObject("ground");
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->setSize({100, 1, 100});
        for (int i = 0; i < kBodies; ++i) {
            GameObject* go = world.CreateGameObject("box");
            go->transform()->setPosition(StartPosition(i));
            go->AddComponent<BoxCollider>();
            bodies.push_back(go->AddComponent<Rigidbody>());
            go->AddComponent<CollisionCounter>();
        }
        physics = &world.GetSystem<PhysicsWorld>();
        // Brings the physics world up to date with the poses set above while still in the
        // constructor, outside the timed loop.
        physics->SyncTransforms();
    }
    // Velocities are cleared along with the poses; leftover speed would make each round fall
    // differently from the one before.
    void Reset() {
        for (int i = 0; i < kBodies; ++i) {
            bodies[static_cast<size_t>(i)]->transform()->SetPositionAndRotation(StartPosition(i), Quaternion::identity());
            bodies[static_cast<size_t>(i)]->setVelocity({});
            bodies[static_cast<size_t>(i)]->setAngularVelocity({});
        }
        steps = 0;
    }
    void Step() {
        // Steps physics directly instead of through World::Step, so the rest of the engine's frame
        // isn't measured.
        physics->OnFixedStep(kDt);
        ++steps;
    }
};

struct BareScene {
    // The order of these members matters. The Bullet world keeps pointers to the four objects
    // above it, and members are destroyed in reverse order, so the world goes before them. The
    // shapes stand before the bodies that point to them for the same reason.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet takes half extents, so this is the same 100 x 1 x 100 ground as in LayerScene.
    btBoxShape groundShape{btVector3(50, 0.5f, 50)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::unique_ptr<btRigidBody> ground;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    int steps = 0;

    BareScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // A mass of 0 makes a body static in Bullet. Without a motion state the start pose has to
        // be set in the construction info.
        btRigidBody::btRigidBodyConstructionInfo gi(0, nullptr, &groundShape);
        gi.m_startWorldTransform.setOrigin(btVector3(0, -0.5f, 0));
        ground = std::make_unique<btRigidBody>(gi);
        world.addRigidBody(ground.get());
        btVector3 inertia;
        // One inertia serves all the boxes, since they share a shape and a mass of 1. Left at
        // zero, it would keep them from turning.
        boxShape.calculateLocalInertia(1, inertia);
        for (int i = 0; i < kBodies; ++i) {
            btRigidBody::btRigidBodyConstructionInfo bi(1, nullptr, &boxShape, inertia);
            // Bullet's own default is 0, which would let the boxes spin without damping.
            bi.m_angularDamping = 0.05f;
            bodies.push_back(std::make_unique<btRigidBody>(bi));
            world.addRigidBody(bodies.back().get());
        }
        // Up to here all the boxes lie at the origin; this moves them to their places before the
        // first step.
        Reset();
    }
    ~BareScene() {
        // The bodies are declared after the world and so are destroyed before it. Taking them out
        // first keeps the world from holding pointers to freed bodies.
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeRigidBody(ground.get());
    }
    void Reset() {
        for (int i = 0; i < kBodies; ++i) {
            const Vector3 p = StartPosition(i);
            btTransform t(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            btRigidBody* b = bodies[static_cast<size_t>(i)].get();
            b->setWorldTransform(t);
            // setWorldTransform changes only the current pose; the copy used for interpolation
            // would stay at the old one.
            b->setInterpolationWorldTransform(t);
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
            // A body that has gone to sleep is left out of the step, and a new pose doesn't wake
            // it.
            b->activate(true);
        }
        steps = 0;
    }
    void Step() {
        // With 0 substeps Bullet takes exactly one step of the given length. Its default would cut
        // the time into steps of 1/60 s and carry the rest over, so the number of steps per call
        // would vary.
        world.stepSimulation(kDt, 0);
        ++steps;
    }
};

// Takes any scene that has steps, Reset and Step. The reset is checked before the step, so a round
// is exactly 150 steps and the next one begins from the start poses.
template <class Scene>
void StepLoop(benchmark::State& state, Scene& scene) {
    for (auto _ : state) {
        if (scene.steps == kResetEvery) {
            state.PauseTiming();
            scene.Reset();
            state.ResumeTiming();
        }
        scene.Step();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Step50Bodies_Layer(benchmark::State& state) {
    LayerScene scene;
    StepLoop(state, scene);
}
BENCHMARK(BM_Step50Bodies_Layer)->Unit(benchmark::kMicrosecond);

void BM_Step50Bodies_BareBullet(benchmark::State& state) {
    BareScene scene;
    StepLoop(state, scene);
}
BENCHMARK(BM_Step50Bodies_BareBullet)->Unit(benchmark::kMicrosecond);

// Both scenes stepped in alternation over the same phases of the fall: the overhead ratio.
void BM_Step50Bodies_Overhead(benchmark::State& state) {
    LayerScene layer;
    BareScene bare;
    using Clock = std::chrono::steady_clock;
    Clock::duration layerTime{}, bareTime{};
    for (auto _ : state) {
        // One counter is enough for both scenes: each is stepped once per iteration, so they stay
        // in the same phase.
        if (layer.steps == kResetEvery) {
            layer.Reset();
            bare.Reset();
        }
        // The three readings split the iteration in two, with t1 ending the first part and
        // starting the second. A reset happens before t0, so the counters leave it out, although
        // the benchmark's own time includes it.
        const auto t0 = Clock::now();
        layer.Step();
        const auto t1 = Clock::now();
        bare.Step();
        const auto t2 = Clock::now();
        layerTime += t1 - t0;
        bareTime += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["layer_us"] = std::chrono::duration<double, std::micro>(layerTime).count() / n;
    state.counters["bare_us"] = std::chrono::duration<double, std::micro>(bareTime).count() / n;
    // The units cancel out. A ratio of 1.2 means the layer's step took 20 percent longer than the
    // bare one.
    state.counters["ratio"] = static_cast<double>(layerTime.count()) / static_cast<double>(bareTime.count());
}
BENCHMARK(BM_Step50Bodies_Overhead)->Unit(benchmark::kMicrosecond);

Vector3 RayOrigin(int i) {
    return {-2.0f + 0.5f * static_cast<float>(i % 25), 12.0f, -2.0f + 0.25f * static_cast<float>(i / 25)};
}

int LayerRays(int count) {
    int hits = 0;
    for (int i = 0; i < count; ++i) {
        RaycastHit hit;
        hits += Physics::Raycast(RayOrigin(i), Vector3::down(), hit, 20.0f) ? 1 : 0;
    }
    return hits;
}

int BareRays(BareScene& scene, int count) {
    int hits = 0;
    for (int i = 0; i < count; ++i) {
        const Vector3 o = RayOrigin(i);
        const btVector3 from(o.x, o.y, o.z);
        const btVector3 to = from - btVector3(0, 20, 0);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        detail::RayTest(scene.broadphase, from, to, cb);
        hits += cb.hasHit() ? 1 : 0;
    }
    return hits;
}

// 500 downward rays (wheel probes, ground checks) over the settled scene, per batch.
void BM_500Rays(benchmark::State& state) {
    LayerScene scene;
    for (int i = 0; i < 100; ++i) scene.Step();
    Physics::setAutoSyncTransforms(state.range(0) != 0);
    int hits = 0;
    for (auto _ : state) {
        const int batch = LayerRays(500);
        hits += batch;
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * 500);
    state.counters["hit_share"] = static_cast<double>(hits) / (static_cast<double>(state.iterations()) * 500.0);
}
BENCHMARK(BM_500Rays)->Arg(1)->Arg(0)->ArgName("autosync")->Unit(benchmark::kMicrosecond);

// The same rays through Bullet's broadphase and the same closed-form shape test.
void BM_500Rays_BareBullet(benchmark::State& state) {
    BareScene scene;
    for (int i = 0; i < 100; ++i) scene.Step();
    int hits = 0;
    for (auto _ : state) hits += BareRays(scene, 500);
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * 500);
    state.counters["hit_share"] = static_cast<double>(hits) / (static_cast<double>(state.iterations()) * 500.0);
}
BENCHMARK(BM_500Rays_BareBullet)->Unit(benchmark::kMicrosecond);

// Layer and bare batches in alternation: the ray overhead ratio, sync on and off.
void BM_500Rays_Overhead(benchmark::State& state) {
    LayerScene layer;
    BareScene bare;
    for (int i = 0; i < 100; ++i) {
        layer.Step();
        bare.Step();
    }
    Physics::setAutoSyncTransforms(state.range(0) != 0);
    using Clock = std::chrono::steady_clock;
    Clock::duration layerTime{}, bareTime{};
    int hits = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        hits += LayerRays(500);
        const auto t1 = Clock::now();
        hits += BareRays(bare, 500);
        const auto t2 = Clock::now();
        layerTime += t1 - t0;
        bareTime += t2 - t1;
    }
    benchmark::DoNotOptimize(hits);
    const double n = static_cast<double>(state.iterations());
    state.counters["layer_us"] = std::chrono::duration<double, std::micro>(layerTime).count() / n;
    state.counters["bare_us"] = std::chrono::duration<double, std::micro>(bareTime).count() / n;
    state.counters["ratio"] = static_cast<double>(layerTime.count()) / static_cast<double>(bareTime.count());
}
BENCHMARK(BM_500Rays_Overhead)->Arg(1)->Arg(0)->ArgName("autosync")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
