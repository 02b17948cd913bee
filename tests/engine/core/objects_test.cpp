// Handles, destroy, instantiate, find, transforms.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/core.h"

using namespace engine;

namespace {

// Carries the kinds of field that cloning has to treat differently: references that may point
// inside or outside the copied tree, a plain value, and an event whose listener is bound to a
// component.
struct Holder : Component {
    Ref<Transform> target;
    Ref<Holder> peer;
    int value = 0;
    Event<> onPing;
    int pings = 0;
    void Ping() { ++pings; }
};

struct Counter : Component {
    // Static, so it can still be read after the component is gone. It also carries over from one
    // test to the next, so a test that checks it sets it to zero first.
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

TEST(Objects, HandlesReadNullAfterDeferredDestroy) {
    World world;
    GameObject* go = world.CreateGameObject("a");
    Ref<GameObject> ref = go;
    Ref<Transform> t = go->transform();
    Ref<Counter> c = go->AddComponent<Counter>();
    Counter::destroyed = 0;
    Destroy(go);
    EXPECT_TRUE(ref) << "destroy waits for the end of the frame";
    world.Step(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(t);
    EXPECT_FALSE(c);
    EXPECT_EQ(Counter::destroyed, 1);
    // Null handles alone would not show this: the object must also have left the world's own list.
    EXPECT_EQ(world.objects().size(), 0u);
}

TEST(Objects, DestroyingAComponentLeavesTheObject) {
    World world;
    GameObject* go = world.CreateGameObject("a");
    Ref<Counter> c = go->AddComponent<Counter>();
    // Passing the component rather than its object limits the destruction to that component, so
    // the raw pointer go stays usable after the step.
    Destroy(c.get());
    world.Step(0.01f);
    EXPECT_FALSE(c);
    EXPECT_EQ(go->GetComponent<Counter>(), nullptr);
    EXPECT_EQ(GameObject::Find("a"), go);
}

TEST(Objects, DelayedDestroyCountsScaledTime) {
    World world;
    Ref<GameObject> go = world.CreateGameObject("a");
    Destroy(go.get(), 0.1f);
    world.Step(0.05f);
    EXPECT_TRUE(go);
    // At scale 0 the half-second step adds nothing to the 0.05 already counted. Back at scale 1,
    // 0.06 more gives 0.11, which passes the 0.1 delay. Without setting the scale back, the last
    // step would count as zero too.
    Time::setTimeScale(0);
    world.Step(0.5f);
    EXPECT_TRUE(go);
    Time::setTimeScale(1);
    world.Step(0.06f);
    EXPECT_FALSE(go);
}

TEST(Objects, InstantiateRemapsInternalReferencesAndKeepsExternalOnes) {
    World world;
    GameObject* outside = world.CreateGameObject("outside");
    GameObject* tmpl = world.CreateTemplate("bike");
    GameObject* wheel = world.CreateGameObject("wheel", tmpl->transform());
    wheel->transform()->setLocalPosition({0, 0, 1});
    auto* h = tmpl->AddComponent<Holder>();
    auto* peer = wheel->AddComponent<Holder>();
    // Two references stay inside the tree (target and peer both lead to the wheel) and one leaves
    // it (the wheel's holder points at outside). The clone must redirect the first kind and keep
    // the second.
    h->target = wheel->transform();
    h->peer = peer;
    h->value = 7;
    peer->target = outside->transform();
    h->onPing.AddPersistentListener(h, &Holder::Ping);
    EXPECT_FALSE(tmpl->activeInHierarchy());

    // Given a component, Instantiate copies the whole object tree and returns the matching
    // component of the copy, so the result can be compared with h field by field.
    auto* clone = Instantiate(h, Vector3{5, 0, 0}, Quaternion::identity());
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, h);
    EXPECT_EQ(clone->gameObject()->name(), "bike(Clone)");
    EXPECT_TRUE(clone->gameObject()->activeInHierarchy());
    EXPECT_EQ(clone->value, 7);
    ASSERT_TRUE(clone->target);
    EXPECT_NE(clone->target.get(), wheel->transform());
    EXPECT_EQ(clone->target->gameObject()->name(), "wheel");
    EXPECT_TRUE(clone->target->IsChildOf(clone->transform()));
    // The cloned root stands at (5, 0, 0) unrotated and the wheel keeps its local (0, 0, 1), so
    // the cloned wheel must be at x 5, z 1.
    EXPECT_NEAR(clone->target->position().x, 5, 1e-5);
    EXPECT_NEAR(clone->target->position().z, 1, 1e-5);
    EXPECT_EQ(clone->peer->target.get(), outside->transform()) << "references out of the tree stay";
    clone->onPing.Invoke();
    EXPECT_EQ(clone->pings, 1);
    EXPECT_EQ(h->pings, 0) << "the clone's bound listener calls the clone";
}

TEST(Objects, InstantiateThreeForms) {
    World world;
    GameObject* src = world.CreateGameObject("src");
    src->transform()->SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 90, 0));
    GameObject* parent = world.CreateGameObject("parent");
    parent->transform()->setPosition({10, 0, 0});

    GameObject* a = Instantiate(src);
    EXPECT_NEAR(Vector3::Distance(a->transform()->position(), {1, 2, 3}), 0, 1e-5);
    // With only a parent given, the source's values are taken as local ones: (10, 0, 0) + (1, 2,
    // 3) = (11, 2, 3).
    GameObject* b = Instantiate(src, parent->transform());
    EXPECT_EQ(b->transform()->parent(), parent->transform());
    EXPECT_NEAR(Vector3::Distance(b->transform()->position(), {11, 2, 3}), 0, 1e-5);
    // The true flag keeps the world pose instead, so the copy stays at (1, 2, 3) although its
    // parent is at x 10.
    GameObject* b2 = Instantiate(src, parent->transform(), true);
    EXPECT_NEAR(Vector3::Distance(b2->transform()->position(), {1, 2, 3}), 0, 1e-5);
    // An explicit position is in world space even with a parent: the result is (0, 5, 0), not (10,
    // 5, 0).
    GameObject* c = Instantiate(src, Vector3{0, 5, 0}, Quaternion::identity(), parent->transform());
    EXPECT_NEAR(Vector3::Distance(c->transform()->position(), {0, 5, 0}), 0, 1e-5);
}

TEST(Objects, InstantiateOfADestroyedObjectIsRefused) {
    World world;
    LogCapture log;
    Ref<GameObject> src = world.CreateGameObject("src");
    // Takes effect without a Step, unlike Destroy, so the next call already has to refuse the
    // source.
    world.DestroyImmediate(src.get());
    EXPECT_EQ(Instantiate(src.get()), nullptr);
}

TEST(Objects, FindSkipsInactiveAndTemplatesAndFollowsPaths) {
    World world;
    GameObject* root = world.CreateGameObject("root");
    GameObject* child = world.CreateGameObject("child", root->transform());
    world.CreateGameObject("leaf", child->transform());
    world.CreateTemplate("tmpl");
    GameObject* hidden = world.CreateGameObject("hidden");
    hidden->SetActive(false);
    hidden->setTag("Player");
    EXPECT_EQ(GameObject::Find("tmpl"), nullptr);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    // GameObject::Find takes a path that begins with the root's own name, while Transform::Find
    // starts below the transform it is called on, so "root" is left out there.
    ASSERT_NE(GameObject::Find("root/child/leaf"), nullptr);
    EXPECT_EQ(root->transform()->Find("child/leaf")->gameObject()->name(), "leaf");
    EXPECT_EQ(root->transform()->Find("child/nope"), nullptr);
    LogCapture log;
    // The root has one child, so 0 is the only valid index. A bad index gives null and a warning.
    EXPECT_EQ(root->transform()->GetChild(3), nullptr);
    EXPECT_TRUE(log.Contains("out of range", LogLevel::Warning));
    // The search includes the object it starts from: root, child and leaf make 3.
    EXPECT_EQ(root->GetComponentsInChildren<Transform>().size(), 3u);
}

TEST(Objects, TransformHierarchyTable) {
    World world;
    GameObject* p = world.CreateGameObject("p");
    GameObject* c = world.CreateGameObject("c", p->transform());
    p->transform()->SetPositionAndRotation({1, 0, 0}, Quaternion::Euler(0, 90, 0));
    p->transform()->setLocalScale({2, 2, 2});
    c->transform()->setLocalPosition({0, 0, 1});
    // Parent turned +90 about y: its forward is world right; scale 2 doubles the offset.
    EXPECT_NEAR(Vector3::Distance(c->transform()->position(), {3, 0, 0}), 0, 1e-5);
    EXPECT_NEAR(Vector3::Distance(c->transform()->forward(), {1, 0, 0}), 0, 1e-5);
    // The reverse of the position check: (3, 0, 0) less the parent's (1, 0, 0) is (2, 0, 0),
    // turned back it is (0, 0, 2), and divided by scale 2 it is (0, 0, 1).
    EXPECT_NEAR(Vector3::Distance(p->transform()->InverseTransformPoint({3, 0, 0}), {0, 0, 1}), 0, 1e-5);
    // A direction is only rotated and keeps length 1. A vector, in the next check, is scaled as
    // well and comes out with length 2.
    EXPECT_NEAR(Vector3::Distance(p->transform()->TransformDirection({0, 0, 1}), {1, 0, 0}), 0, 1e-5);
    EXPECT_NEAR(Vector3::Distance(p->transform()->TransformVector({0, 0, 1}), {2, 0, 0}), 0, 1e-5);

    c->transform()->SetParent(nullptr, true);  // keeps the world pose
    EXPECT_NEAR(Vector3::Distance(c->transform()->position(), {3, 0, 0}), 0, 1e-5);
    // Keeping the world pose moves the lost parent's scale into the child: 1 * 2 = 2.
    EXPECT_NEAR(c->transform()->localScale().x, 2, 1e-5);
    c->transform()->SetParent(p->transform(), false);  // keeps the local values
    EXPECT_NEAR(Vector3::Distance(c->transform()->localPosition(), {3, 0, 0}), 0, 1e-5);

    GameObject* r = world.CreateGameObject("r");
    r->transform()->setPosition({1, 0, 0});
    r->transform()->RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    EXPECT_NEAR(Vector3::Distance(r->transform()->position(), {0, 0, -1}), 0, 1e-5);
    r->transform()->Rotate({0, 0, 90}, Space::Self);
    r->transform()->Rotate({0, 1, 0}, 10, Space::World);
    // The self turn about z tips up into the horizontal plane, and a turn about world y cannot
    // lift it out again, so the angle stays 90.
    EXPECT_NEAR(Vector3::Angle(r->transform()->up(), Vector3::up()), 90, 1e-3);

    LogCapture log;
    // c is a child of p again at this point, so this would close a loop. It must be logged and
    // leave p without a parent.
    p->transform()->SetParent(c->transform());
    EXPECT_TRUE(log.Contains("own descendant"));
    EXPECT_EQ(p->transform()->parent(), nullptr);
}

// World poses are cached and marked stale lazily (marking stops at a transform already stale),
// so interleave writes, reads and re-parenting at random and check every read against the pose
// composed afresh from the local values.
TEST(Objects, WorldPosesFollowEveryWriteWhateverWasReadBetween) {
    World world;
    std::vector<Transform*> nodes;
    for (int i = 0; i < 24; ++i) {
        Transform* parent = i == 0 ? nullptr : nodes[static_cast<size_t>((i * 7) % i)];
        nodes.push_back(world.CreateGameObject("n" + std::to_string(i), parent)->transform());
    }
    // Computes the world pose without touching the cache: collects the chain up to the root, then
    // applies it from the root down. Each position uses the rotation and scale of the ancestors
    // only, so p must be updated before q and s take in the node's own values.
    auto composed = [](const Transform* t) {
        std::vector<const Transform*> chain;
        for (; t; t = t->parent()) chain.push_back(t);
        Vector3 p = Vector3::zero(), s = Vector3::one();
        Quaternion q = Quaternion::identity();
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            p = p + q * Vector3::Scale(s, (*it)->localPosition());
            q = q * (*it)->localRotation();
            s = Vector3::Scale(s, (*it)->localScale());
        }
        return std::pair{p, q};
    };
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        // A fixed seed makes a failing step repeatable. The low 8 bits are dropped because in a
        // generator that wraps at a power of two they repeat after short cycles.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    // Pose versions change exactly for what was written and everything below it.
    std::vector<uint64_t> seen;
    for (const Transform* n : nodes) seen.push_back(n->poseVersion());
    for (int step = 0; step < 4000; ++step) {
        Transform* t = nodes[next(static_cast<uint32_t>(nodes.size()))];
        // Gives -5.0 to 4.9 in steps of 0.1, so the scale written below stays between about 0.75
        // and 1.25 and never reaches zero.
        const float a = static_cast<float>(next(100)) * 0.1f - 5.0f;
        bool wrote = true;
        switch (next(5)) {
            case 0: t->setLocalPosition({a, 1.0f, -a}); break;
            case 1: t->setLocalRotation(Quaternion::Euler(a * 10, a * 3, 0)); break;
            case 2: t->setLocalScale({1.0f + a * 0.05f, 1.0f, 1.0f}); break;
            case 3: {
                const Transform* before = t->parent();
                t->SetParent(nodes[next(static_cast<uint32_t>(nodes.size()))], next(2) == 0);
                // A changed parent counts as a write even when the world pose was kept.
                wrote = t->parent() != before;  // the same parent, or one below it, is refused
                break;
            }
            default: {
                // Reading must not change a version, yet it refreshes part of the tree, so later
                // writes meet a mix of fresh and stale transforms.
                wrote = false;
                const auto [p, q] = composed(t);
                ASSERT_NEAR(Vector3::Distance(t->position(), p), 0, 1e-3) << "step " << step;
                ASSERT_NEAR(Quaternion::Angle(t->rotation(), q), 0, 0.05) << "step " << step;
            }
        }
        for (size_t i = 0; i < nodes.size(); ++i) {
            // Runs after the switch, so it follows the hierarchy as it is after any re-parenting.
            // IsChildOf must count t as its own child here, because t's version changes too.
            const bool moved = wrote && nodes[i]->IsChildOf(t);
            const uint64_t version = nodes[i]->poseVersion();
            ASSERT_EQ(version != seen[i], moved) << "step " << step << ", node " << i;
            seen[i] = version;
        }
    }
}

// Rotations are only normalised when they need it: whatever comes in or builds up, what is read
// back is a unit rotation, and a zero one reads as no rotation.
TEST(Objects, RotationsReadBackAsUnitWhateverWasWritten) {
    World world;
    GameObject* p = world.CreateGameObject("p");
    GameObject* c = world.CreateGameObject("c", p->transform());
    // {0, 3, 0, 3} scales down to about {0, 0.707, 0, 0.707}, a quarter turn about y. The last
    // case is barely off, but its squared length of about 1.00002 already misses the 1e-5
    // tolerance below, so it needs normalising too.
    const struct {
        Quaternion written;
        Quaternion expected;
    } cases[] = {
        {{0, 0, 0, 2}, Quaternion::identity()},
        {{0, 0, 0, 0}, Quaternion::identity()},
        {{0, 3, 0, 3}, Quaternion::Euler(0, 90, 0)},
        {{0, 0, 0, 1.00001f}, Quaternion::identity()},
    };
    for (const auto& k : cases) {
        c->transform()->setLocalRotation(k.written);
        EXPECT_NEAR(Quaternion::Dot(c->transform()->localRotation(), c->transform()->localRotation()), 1, 1e-5);
        EXPECT_NEAR(Quaternion::Angle(c->transform()->localRotation(), k.expected), 0, 1e-3);
    }
    // Many small turns of a child under a turned parent: no drift builds up.
    p->transform()->setRotation(Quaternion::Euler(10, 20, 30));
    // Each turn multiplies onto the previous result, so a tiny length error per product would
    // compound over 100000 of them. The world rotation is checked as well, since it is a further
    // product with the parent's.
    for (int i = 0; i < 100000; ++i) c->transform()->Rotate({0.37f, 0.11f, 0.05f}, Space::Self);
    const Quaternion w = c->transform()->rotation();
    EXPECT_NEAR(Quaternion::Dot(w, w), 1, 1e-5);
    EXPECT_NEAR(Quaternion::Dot(c->transform()->localRotation(), c->transform()->localRotation()), 1, 1e-5);
}

}  // namespace
