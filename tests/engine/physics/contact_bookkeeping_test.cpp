// How contacts reach the listeners: both sides of a pair see the same points turned round,
// colliders destroyed at once from inside a callback are not reached again (the pairs hold plain
// pointers that clear themselves), and the material rules hold whether or not a pair needs the
// material callback.
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "physics_fixture.h"

namespace engine::test {
namespace {

// Keeps what the last collision callback showed, through both ways of reading the points.
class ContactRecorder : public Component {
public:
    std::vector<ContactPoint> listed, indexed;
    Collider* other = nullptr;
    int calls = 0;
    void OnCollisionEnter(const Collision& c) override { Record(c); }
    void OnCollisionStay(const Collision& c) override { Record(c); }

private:
    void Record(const Collision& c) {
        ++calls;
        other = c.collider;
        listed.assign(c.contacts().begin(), c.contacts().end());
        indexed.clear();
        for (int i = 0; i < c.contactCount(); ++i) indexed.push_back(c.GetContact(i));
    }
};

using ContactBookkeepingTest = PhysicsFixture;

TEST_F(ContactBookkeepingTest, BothSidesSeeTheSamePointsTurnedRound) {
    Ground();
    Rigidbody* lower = BoxBody("lower", {0, 0.5f, 0});
    Rigidbody* upper = BoxBody("upper", {0.2f, 1.5f, 0.1f});
    auto* a = lower->gameObject()->AddComponent<ContactRecorder>();
    auto* b = upper->gameObject()->AddComponent<ContactRecorder>();
    Steps(30);
    ASSERT_GT(b->calls, 0);
    Collider* lowerBox = lower->GetComponent<BoxCollider>();
    Collider* upperBox = upper->GetComponent<BoxCollider>();
    ASSERT_EQ(b->other, lowerBox);
    ASSERT_FALSE(b->listed.empty());
    EXPECT_EQ(b->listed.size(), b->indexed.size());
    // The lower box also touches the ground: pick out the points it shares with the upper one.
    std::vector<ContactPoint> shared;
    for (const ContactPoint& p : a->listed)
        if (p.otherCollider == upperBox) shared.push_back(p);
    if (a->other != upperBox) GTEST_SKIP() << "the lower box's last call was about the ground";
    ASSERT_EQ(shared.size(), b->listed.size());
    for (size_t i = 0; i < shared.size(); ++i) {
        SCOPED_TRACE(i);
        const ContactPoint& mine = b->listed[i];
        EXPECT_EQ(mine.point, shared[i].point);
        EXPECT_EQ(mine.normal, -shared[i].normal);
        EXPECT_EQ(mine.separation, shared[i].separation);
        EXPECT_EQ(mine.thisCollider, upperBox);
        EXPECT_EQ(mine.otherCollider, lowerBox);
        EXPECT_EQ(b->indexed[i].normal, mine.normal);
        EXPECT_EQ(b->indexed[i].thisCollider, mine.thisCollider);
        EXPECT_GT(mine.normal.y, 0.9f) << "the upper box is pushed up";
    }
}

// On its first contact, destroys another object at once; the step's later pairs must neither
// reach it nor its colliders.
class Destroyer : public Component {
public:
    GameObject* victim = nullptr;
    void OnCollisionEnter(const Collision&) override {
        if (!victim) return;
        GameObject* v = victim;
        victim = nullptr;
        DestroyImmediate(v);
    }
};

TEST_F(ContactBookkeepingTest, AColliderDestroyedInsideACallbackIsNotReachedAgain) {
    Ground();
    // Both land in the same step; whichever pair comes first, the other side is gone.
    Rigidbody* first = BoxBody("first", {0, 0.52f, 0});
    Rigidbody* second = BoxBody("second", {3, 0.52f, 0});
    auto* killer = first->gameObject()->AddComponent<Destroyer>();
    killer->victim = second->gameObject();
    auto* victimLog = second->gameObject()->AddComponent<ContactLog>();
    auto* log = first->gameObject()->AddComponent<ContactLog>();
    (void)victimLog;  // destroyed with its object: must not be called after that
    Steps(20);
    EXPECT_EQ(world.Find("second"), nullptr);
    EXPECT_EQ(log->collisionEnter, 1);
    EXPECT_GT(log->collisionStay, 5) << "the survivor goes on as before";
    // Destroyed while touching, between steps: the pair ends without an exit and nothing dangles.
    world.Destroy(first->gameObject());
    Steps(3);
    EXPECT_EQ(world.Find("first"), nullptr);
}

TEST_F(ContactBookkeepingTest, DefaultMaterialsNeedNoCallbackAndOthersStillCombine) {
    GameObject* ground = Ground();
    Rigidbody* box = BoxBody("box", {0, 0.5f, 0});
    Steps(10);
    btDispatcher* dispatcher = physics().dynamicsWorld()->getDispatcher();
    auto combined = [&]() -> float {
        for (int m = 0; m < dispatcher->getNumManifolds(); ++m) {
            const btPersistentManifold* man = dispatcher->getManifoldByIndexInternal(m);
            if (man->getNumContacts() > 0) return man->getContactPoint(0).m_combinedFriction;
        }
        return -1;
    };
    auto asksForCallback = [](const btCollisionObject* o) {
        return (o->getCollisionFlags() & btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK) != 0;
    };
    EXPECT_EQ(combined(), PhysicMaterial{}.dynamicFriction) << "Bullet's product of the square roots";
    EXPECT_FALSE(asksForCallback(box->bulletBody()));

    // A frictionless box on the default ground: the average rule, through the callback.
    PhysicMaterial ice;
    ice.dynamicFriction = 0;
    box->GetComponent<BoxCollider>()->setMaterial(ice);
    EXPECT_TRUE(asksForCallback(box->bulletBody()));
    Steps(2);
    EXPECT_FLOAT_EQ(combined(), 0.3f);
    // The strongest rule wins, whichever side has it.
    PhysicMaterial grippy;
    grippy.dynamicFriction = 1;
    grippy.frictionCombine = PhysicMaterialCombine::Maximum;
    ground->GetComponent<BoxCollider>()->setMaterial(grippy);
    Steps(2);
    EXPECT_FLOAT_EQ(combined(), 1.0f);
    // Back to the defaults on both: no callback again, the same friction as before.
    box->GetComponent<BoxCollider>()->setMaterial({});
    ground->GetComponent<BoxCollider>()->setMaterial({});
    EXPECT_FALSE(asksForCallback(box->bulletBody()));
    Steps(2);
    EXPECT_EQ(combined(), PhysicMaterial{}.dynamicFriction);
}

}  // namespace
}  // namespace engine::test
