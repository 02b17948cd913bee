// Steady game code that rewires its buttons or hides and shows panels every cycle allocates
// nothing once the lists involved have grown to size.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/core.h"

#include "tests/support/allocation_counter.h"

using namespace engine;

namespace {

struct Listener : Component {
    int hits = 0;
    void Hit() { ++hits; }
    void OnEnable() override { ++hits; }
};

struct Starter : Component {
    static inline int starts = 0;
    void Start() override { ++starts; }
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

TEST(CoreAllocation, StartingComponentsShownForTheFirstTimeAllocatesNothing) {
    if (!alloc_count::kCountingAllocations) GTEST_SKIP() << "allocations are counted without the address sanitizer";
    World world;
    // Ten hidden groups of four, built up front; each is shown once, so its components start.
    std::vector<GameObject*> groups;
    for (int g = 0; g < 10; ++g) {
        GameObject* group = world.CreateGameObject("group");
        group->SetActive(false);
        for (int i = 0; i < 4; ++i) world.CreateGameObject("member", group->transform())->AddComponent<Starter>();
        groups.push_back(group);
    }
    world.Step(1.0f / 60);
    auto show = [&](int g) {
        groups[static_cast<size_t>(g)]->SetActive(true);
        world.Step(1.0f / 60);
    };
    show(0);
    Starter::starts = 0;
    EXPECT_EQ(AllocationsDuring([&] {
                  for (int g = 1; g < 10; ++g) show(g);
              }),
              0);
    EXPECT_EQ(Starter::starts, 9 * 4);
}

}  // namespace
