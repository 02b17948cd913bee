// One frame in the contract's order: systems, starts, fixed steps, Update, routines, delayed
// calls, LateUpdate, render, destroys and a pending scene load; and the application events.
#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/core/world_detail.h"

namespace engine {

template <class Fn>
void World::ForEachStarted(BehaviourList& list, Fn&& fn) {
    list.ForEach([&fn](Component* c) {
        if (c->started_ && c->isActiveAndEnabled()) fn(c);
    });
}

// ---- systems -------------------------------------------------------------------------------

void World::AddSystem(WorldSystem* system) {
    if (systemsIterating_ > 0) {
        // A callback made the first component of a new kind: the system joins after this loop.
        pendingSystems_.push_back(system);
        return;
    }
    systems_.push_back(system);
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const WorldSystem* a, const WorldSystem* b) { return a->order() < b->order(); });
}

// ---- frame ---------------------------------------------------------------------------------

void World::Step(float unscaledDt) {
    if (!std::isfinite(unscaledDt) || unscaledDt < 0) unscaledDt = 0;
    unscaledDt = std::min(unscaledDt, 1.0f);
    World* previous = current_;
    current_ = this;
    inFrame_ = true;

    time_.unscaledDeltaTime = unscaledDt;
    time_.deltaTime = unscaledDt * time_.timeScale;
    time_.unscaledTime += unscaledDt;
    time_.realtimeSinceStartup += unscaledDt;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    ForEachSystem([](WorldSystem* s) { s->OnFrameStart(); });
    RunStarts();
    RunFixedSteps();
    RunStarts();
    ForEachStarted(updates_, [](Component* c) { c->Update(); });
    RunRoutines();
    RunInvokes();
    ForEachSystem([](WorldSystem* s) { s->OnAfterRoutines(); });
    ForEachStarted(lateUpdates_, [](Component* c) { c->LateUpdate(); });
    ForEachSystem([](WorldSystem* s) { s->OnAfterLateUpdate(); });
    ForEachSystem([](WorldSystem* s) { s->OnRender(); });
    RunDeferredDestroys();
    ForEachSystem([](WorldSystem* s) { s->OnEndOfFrame(); });
    scenes_.RunPendingLoad();

    inFrame_ = false;
    current_ = previous ? previous : this;
}

void World::RunFixedSteps() {
    const float step = time_.fixedDeltaTime;
    if (step <= 0) return;
    time_.fixedAccumulator += time_.deltaTime;
    int steps = 0;
    // A small tolerance keeps a frame of exactly one step from slipping to the next frame.
    while (time_.fixedAccumulator + 1e-5f >= step && steps < time_.maxFixedStepsPerFrame) {
        time_.inFixedStep = true;
        time_.fixedTime += step;
        ForEachStarted(fixedUpdates_, [](Component* c) { c->FixedUpdate(); });
        ForEachSystem([step](WorldSystem* s) { s->OnFixedStep(step); });
        time_.inFixedStep = false;
        time_.fixedAccumulator -= step;
        ++steps;
    }
    // A long frame drops what it could not simulate instead of spiralling.
    if (time_.fixedAccumulator >= step) time_.fixedAccumulator = 0;
    if (time_.fixedAccumulator < 0) time_.fixedAccumulator = 0;
}

// ---- application events --------------------------------------------------------------------

void World::SendApplicationFocus(bool hasFocus) {
    Application::NotifyFocus(hasFocus);
    ForEachAwake([hasFocus](Component* c) { c->OnApplicationFocus(hasFocus); });
    Prefs().OnApplicationFocus(hasFocus);
}

void World::SendApplicationPause(bool paused) {
    Application::NotifyPause(paused);
    ForEachAwake([paused](Component* c) { c->OnApplicationPause(paused); });
    Prefs().OnApplicationPause(paused);
}

void World::SendApplicationQuit() {
    Application::NotifyQuit();
    ForEachAwake([](Component* c) { c->OnApplicationQuit(); });
    Prefs().OnApplicationQuit();
}

template <class Fn>
void World::ForEachAwake(Fn&& fn) {
    behaviours_.ForEach([&fn](Component* c) {
        if (c->awoken_ && c->isActiveAndEnabled()) fn(c);
    });
}

}  // namespace engine
