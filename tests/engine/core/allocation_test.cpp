// Steady game code that rewires its buttons or hides and shows panels every cycle allocates
// nothing once the lists involved have grown to size.
#include <gtest/gtest.h>

#include "engine/core/core.h"

#include "tests/support/allocation_counter.h"

using namespace engine;

namespace {

struct Listener : Component {
    int hits = 0;
    void Hit() { ++hits; }
    void OnEnable() override { ++hits; }
};

long long AllocationsDuring(auto&& work) {
    const long long before = alloc_count::Allocations();
    work();
    return alloc_count::Allocations() - before;
}

TEST(CoreAllocation, RewiringAnEventEveryCycleAllocatesNothing) {
    if (!alloc_count::kCountingAllocations) GTEST_SKIP() << "allocations are counted without the address sanitizer";
    World world;
    auto* owner = world.CreateGameObject("owner")->AddComponent<Listener>();
    Event<> click;
    click.AddPersistentListener(owner, &Listener::Hit);
    auto cycle = [&] {
        click.RemoveListener(owner, &Listener::Hit);
        click.AddListener(owner, &Listener::Hit);
        click.RemoveListener(owner, &Listener::Hit);  // nothing of this kind left: a no-op
        click.AddListener(owner, &Listener::Hit);
        click.Invoke();
    };
    cycle();  // the list grows to its size here
    owner->hits = 0;
    EXPECT_EQ(AllocationsDuring([&] {
                  for (int i = 0; i < 100; ++i) cycle();
              }),
              0);
    EXPECT_EQ(owner->hits, 100 * 2);  // the scene-bound listener and one run-time copy per cycle
    EXPECT_EQ(click.runtimeListenerCount(), 1);
}

TEST(CoreAllocation, HidingAndShowingATreeAllocatesNothing) {
    if (!alloc_count::kCountingAllocations) GTEST_SKIP() << "allocations are counted without the address sanitizer";
    World world;
    GameObject* panel = world.CreateGameObject("panel");
    Listener* leaf = nullptr;
    for (int i = 0; i < 8; ++i) {
        GameObject* row = world.CreateGameObject("row", panel->transform());
        leaf = world.CreateGameObject("label", row->transform())->AddComponent<Listener>();
    }
    world.Step(1.0f / 60);
    auto cycle = [&] {
        panel->SetActive(false);
        panel->SetActive(true);
        world.Step(1.0f / 60);
    };
    cycle();
    leaf->hits = 0;
    EXPECT_EQ(AllocationsDuring([&] {
                  for (int i = 0; i < 50; ++i) cycle();
              }),
              0);
    EXPECT_EQ(leaf->hits, 50);
}

}  // namespace
