// Listener kinds, removal and the snapshot rule.
#include <gtest/gtest.h>

#include "engine/core/core.h"

using namespace engine;

namespace {

// The counter and the last value let a test tell how many calls arrived and with which argument.
// It needs no virtual callbacks, as the events call its methods directly.
struct Target : Component {
    int hits = 0;
    float last = 0;
    void Hit() { ++hits; }
    void Take(float v) { last = v; ++hits; }
};

TEST(Events, SceneBoundListenersSurviveRemoveAll) {
    World world;
    auto* t = world.CreateGameObject("t")->AddComponent<Target>();
    Event<> e;
    e.AddPersistentListener(t, &Target::Hit);
    e.AddListener(t, &Target::Hit);
    e.AddListener(t, &Target::Hit);
    // Adding 10 instead of 1 keeps this listener apart in the sum: one scene-bound call, two
    // run-time calls and the lambda give 1 + 2 + 10 = 13. After the removal below, 1 + 10 = 11
    // remain.
    e.AddListener([t] { t->hits += 10; });
    e.Invoke();
    EXPECT_EQ(t->hits, 13);
    e.RemoveListener(t, &Target::Hit);  // every run-time copy, not the scene-bound one
    t->hits = 0;
    e.Invoke();
    EXPECT_EQ(t->hits, 11);
    e.RemoveAllListeners();
    t->hits = 0;
    e.Invoke();
    EXPECT_EQ(t->hits, 1);
    EXPECT_EQ(e.GetPersistentEventCount(), 1);
}

TEST(Events, InvokeRunsASnapshot) {
    World world;
    auto* t = world.CreateGameObject("t")->AddComponent<Target>();
    Event<float> e;
    // Declared before the listener exists because the lambda captures it by reference and reads
    // the id only when it runs.
    ListenerId self = 0;
    self = e.AddListener([&](float) {
        e.RemoveListener(self);
        e.AddListener(t, &Target::Take);  // joins the next invoke, not this one
    });
    e.Invoke(1.5f);
    EXPECT_EQ(t->hits, 0);
    // The first listener removed itself, so only Take runs here, with 2.5. A hit count of 2 would
    // mean that it had also joined the first invoke.
    e.Invoke(2.5f);
    EXPECT_EQ(t->hits, 1);
    EXPECT_FLOAT_EQ(t->last, 2.5f);
}

TEST(Events, BoundCallbacksDoNothingOnceTheirComponentIsGone) {
    World world;
    GameObject* go = world.CreateGameObject("t");
    auto* t = go->AddComponent<Target>();
    int lambdaHits = 0;
    Event<> e;
    e.AddListener(t, &Target::Hit);
    // Passing the component along with the lambda ties the lambda to that component's life,
    // although the lambda itself doesn't use it.
    e.AddListener(t, [&] { ++lambdaHits; });
    world.DestroyImmediate(go);
    e.Invoke();  // would touch freed memory if the binding were raw
    EXPECT_EQ(lambdaHits, 0);
}

}  // namespace
