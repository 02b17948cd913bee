#pragma once
// The yardstick the frame benches are read against: a scene's own Bullet world stepped with
// stepSimulation(0.02, 0) and nothing of our layer around it (no sync, no contacts passed on,
// no components). `makeScene()` returns a fresh copy of the ridden scene, brought to the state
// its bench times; its bodies then step on without our forces (a ridden bike coasts on).
#include <btBulletDynamicsCommon.h>

#include <chrono>

#include "engine/physics/physics_world.h"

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

}  // namespace bench_bare
