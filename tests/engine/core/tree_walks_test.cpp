// Walks over a tree of objects stay sound when the callbacks they make destroy parts of that
// tree, and none of them recurses by depth: a very deep chain runs on a small stack.
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/core.h"

using namespace engine;

namespace {

// Counts the callbacks a component receives, while Saboteur destroys part of the tree from inside
// one of them. Each case builds a fresh Tree, arms its saboteur with a moment and a victim, then
// starts the walk that triggers that callback. The tallies on surviving objects show whether the
// walk still reached them. A second test runs the same kinds of walk over a very deep chain on a
// thread with a small stack.
struct Tally : Component {
    int enables = 0, disables = 0, destroys = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void OnDestroy() override { ++destroys; }
};

enum class When { Enable, Disable, Destroy };

// Destroys its victim at once from one of its callbacks.
struct Saboteur : Component {
    When when = When::Enable;
    Ref<Object> victim;
    void Strike(When now) {
        // Adding the component to an active object already calls OnEnable, and when starts out as
        // Enable; the empty victim is what keeps that first call harmless.
        if (now != when || !victim) return;
        Object* v = victim.get();
        // Cleared before the destruction, which may call back into this component, so one victim
        // is struck only once. The victim may also be this component or an ancestor of its object,
        // so no member is touched after DestroyImmediate.
        victim = nullptr;
        world().DestroyImmediate(v);
    }
    void OnEnable() override { Strike(When::Enable); }
    void OnDisable() override { Strike(When::Disable); }
    void OnDestroy() override { Strike(When::Destroy); }
};

// root -> a (Saboteur, Tally) -> a1 (Tally); root -> b (Tally); root -> c (Tally)
struct Tree {
    World world;
    GameObject *root, *a, *a1, *b, *c;
    Saboteur* saboteur;
    Tree() {
        root = world.CreateGameObject("root");
        a = world.CreateGameObject("a", root->transform());
        a1 = world.CreateGameObject("a1", a->transform());
        b = world.CreateGameObject("b", root->transform());
        c = world.CreateGameObject("c", root->transform());
        // Added before the Tally, so on object a the saboteur is the earlier of the two
        // components.
        saboteur = a->AddComponent<Saboteur>();
        for (GameObject* go : {a, a1, b, c}) go->AddComponent<Tally>();
    }
    // Returns null for an unknown name, which would leave the saboteur without a victim.
    Object* Named(const std::string& what) {
        if (what == "root") return root;
        if (what == "a") return a;
        if (what == "a1") return a1;
        if (what == "b") return b;
        if (what == "b.Tally") return b->GetComponent<Tally>();
        if (what == "a.Tally") return a->GetComponent<Tally>();
        if (what == "saboteur") return saboteur;
        return nullptr;
    }
};

}  // namespace

TEST(TreeWalks, CallbacksThatDestroyPartsOfTheTreeBeingWalked) {
    const struct {
        When when;
        const char* victim;
    } cases[] = {
        {When::Enable, "b"},        {When::Enable, "a1"},       {When::Enable, "a"},
        {When::Enable, "root"},     {When::Enable, "b.Tally"},  {When::Enable, "a.Tally"},
        {When::Enable, "saboteur"}, {When::Disable, "b"},       {When::Disable, "a1"},
        {When::Disable, "a"},       {When::Disable, "root"},    {When::Disable, "a.Tally"},
        {When::Destroy, "b"},       {When::Destroy, "a1"},      {When::Destroy, "root"},
        {When::Destroy, "saboteur"}, {When::Destroy, "a.Tally"},
    };
    for (const auto& k : cases) {
        const std::string label = std::string(k.victim) + " at " + std::to_string(static_cast<int>(k.when));
        Tree t;
        // A Ref turns null when its object is destroyed, as c is whenever root is the victim; the
        // raw pointer t.c would dangle.
        Ref<GameObject> c = t.c;
        Ref<Object> victim = t.Named(k.victim);
        t.saboteur->when = k.when;
        if (k.when == When::Enable) {
            // The tree was built active, so it is switched off first to make the next activation a
            // real change. The victim is set only in between, so the strike falls inside the walk
            // under test.
            t.root->SetActive(false);
            t.saboteur->victim = victim;
            t.root->SetActive(true);
        } else {
            t.saboteur->victim = victim;
            if (k.when == When::Disable) t.root->SetActive(false);
            if (k.when == When::Destroy) t.world.DestroyImmediate(t.root);
        }
        EXPECT_FALSE(victim) << label;
        // Whatever was not destroyed was still reached by the walk.
        if (Tally* last = c ? c->GetComponent<Tally>() : nullptr) {
            if (k.when == When::Enable) {
                // One OnEnable came from AddComponent in the Tree constructor and the second from
                // reactivating root.
                EXPECT_EQ(last->enables, 2) << label;
            } else if (k.when == When::Disable) {
                EXPECT_EQ(last->disables, 1) << label;
            }
        }
        if (k.when == When::Destroy) {
            // Destroying root must take the whole tree along, even where a callback had already
            // destroyed part of it or root itself.
            EXPECT_TRUE(t.world.objects().empty()) << label;
        }
    }
}

namespace {

struct Probe : Component {};

// Runs `body` on a thread whose stack holds a few thousand frames at most.
void OnSmallStack(const std::function<void()>& body) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // 512 KiB spread over 50,000 levels leaves about 10 bytes a level, far too little for a call
    // frame, so a walk that recursed by depth would overflow.
    pthread_attr_setstacksize(&attr, 512 * 1024);
    pthread_t thread;
    // A lambda without captures converts to the plain function pointer pthread_create expects, so
    // the body travels through the void* argument instead.
    auto run = [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&body)), 0);
    // body belongs to the caller and is passed by address, so the thread has to finish before this
    // function returns.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

}  // namespace

TEST(TreeWalks, AChainFarDeeperThanTheStackIsWalkedWithoutRecursion) {
    constexpr int kDepth = 50000;
    OnSmallStack([] {
        World world;
        GameObject* root = world.CreateGameObject("root");
        GameObject* leaf = root;
        // Counting starts at 1 because root is the first level; 49,999 objects named "n" follow
        // it.
        for (int i = 1; i < kDepth; ++i) leaf = world.CreateGameObject("n", leaf->transform());
        leaf->AddComponent<Probe>();

        root->SetActive(false);
        EXPECT_FALSE(leaf->activeInHierarchy());
        root->SetActive(true);
        EXPECT_TRUE(leaf->activeInHierarchy());

        root->transform()->setPosition({1, 2, 3});
        leaf->transform()->setLocalPosition({0, 1, 0});
        // The objects between root and leaf have no offset of their own, so the sum is (1, 3, 3).
        EXPECT_EQ(leaf->transform()->position(), (Vector3{1, 2, 3} + Vector3{0, 1, 0}));
        root->transform()->Translate({1, 0, 0});
        // The leaf's position was read just before root moved, so a value kept from that read
        // would still give x = 1.
        EXPECT_EQ(leaf->transform()->position().x, 2.0f);

        EXPECT_EQ(root->GetComponentInChildren<Probe>(), leaf->GetComponent<Probe>());
        EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
        // The search upwards starts at the object itself, so the leaf finds its own transform and
        // not its parent's.
        EXPECT_EQ(leaf->GetComponentInParent<Transform>(), leaf->transform());
        // Each level below root adds the two characters "/n": 4 + 2 * 49,999 = 100,002.
        EXPECT_EQ(leaf->transform()->path().size(), std::string("root").size() + 2 * (kDepth - 1));

        GameObject* copy = world.Instantiate(root);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetComponentsInChildren<Probe>().size(), 1u);
        world.DestroyImmediate(copy);
        // Unlike the copy, which is destroyed at once, root goes through the queued Destroy and is
        // checked after the next step, so both ways are run at full depth.
        world.Destroy(root);
        world.Step(0.01f);
        EXPECT_TRUE(world.objects().empty());
    });
}
