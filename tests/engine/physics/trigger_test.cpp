#include <functional>

#include "physics_fixture.h"

namespace engine::test {
namespace {

class TriggerTest : public PhysicsFixture {
public:
    // Two static trigger zones, A at x = 0 and B at x = 20, and a body that floats.
    struct Scene {
        // These pointers are borrowed. The logs and the body live on game objects, so they must
        // not be read once their object has been destroyed.
        GameObject* zoneA = nullptr;
        GameObject* zoneB = nullptr;
        ContactLog* logA = nullptr;
        ContactLog* logB = nullptr;
        Rigidbody* body = nullptr;
        ContactLog* bodyLog = nullptr;
    };

    // Puts the new ContactLog into the caller's pointer and returns the object, so that a test can
    // both hide the zone and read its counts.
    GameObject* Zone(const std::string& name, float x, ContactLog** log) {
        GameObject* z = StaticBox(name, {x, 0, 0}, {2, 2, 2});
        z->GetComponent<BoxCollider>()->setIsTrigger(true);
        *log = z->AddComponent<ContactLog>();
        return z;
    }

    // Builds a fresh scene for one case. Gravity is off so that the body leaves a zone only when
    // the script moves it.
    Scene Build(float bodyX, bool bodyHidden = false) {
        Scene s;
        s.zoneA = Zone("zoneA", 0, &s.logA);
        s.zoneB = Zone("zoneB", 20, &s.logB);
        GameObject* go = Object("vehicle", {bodyX, 0, 0});
        // Hiding comes before the collider and the body are added, so a body that starts hidden
        // has no active moment that could count as an enter.
        if (bodyHidden) go->SetActive(false);
        AddBox(go, {1, 1, 1});
        s.body = go->AddComponent<Rigidbody>();
        s.body->setUseGravity(false);
        s.bodyLog = go->AddComponent<ContactLog>();
        return s;
    }
};

TEST_F(TriggerTest, EnterAndExitCountsFollowTheHideAndShowRule) {
    struct Case {
        const char* name;
        float startX;
        bool startHidden;
        // The lambdas capture nothing, so the fixture comes in as a parameter to give them Steps.
        std::function<void(TriggerTest&, Scene&)> script;
        // Totals for the whole script, not per step, so a re-entry shows up as 2 enters.
        int enterA, exitA, enterB, exitB;
    } cases[] = {
        {"crossing", -3, false,
         [](TriggerTest& t, Scene& s) {
             // At 10 m/s, 60 steps cover 12 m, which means 0.02 s a step. The end at x = 9 is well
             // short of zone B around x = 20.
             s.body->setVelocity({10, 0, 0});
             t.Steps(60);  // from -3 to 9, through A only
         },
         1, 1, 0, 0},
        {"hiding inside", 0, false,
         [](TriggerTest& t, Scene& s) {
             t.Steps(3);
             s.body->gameObject()->SetActive(false);
             t.Steps(3);
         },
         1, 0, 0, 0},
        {"hiding and showing inside", 0, false,
         [](TriggerTest& t, Scene& s) {
             t.Steps(3);
             // Hiding forgets the overlap silently. Showing the body in the same place then counts
             // as a second arrival, hence 2 enters and 0 exits.
             s.body->gameObject()->SetActive(false);
             t.Steps(2);
             s.body->gameObject()->SetActive(true);
             t.Steps(3);
         },
         2, 0, 0, 0},
        {"showing inside", 0, true,
         [](TriggerTest& t, Scene& s) {
             // These steps run with the body hidden inside the zone. If they counted, the total
             // after showing it would be 2 instead of 1.
             t.Steps(2);
             s.body->gameObject()->SetActive(true);
             t.Steps(3);
         },
         1, 0, 0, 0},
        {"teleporting while hidden", 0, false,
         [](TriggerTest& t, Scene& s) {
             t.Steps(3);
             s.body->gameObject()->SetActive(false);
             // Zone A hears no exit, because the overlap had already ended when the body was
             // hidden. Zone B gets its enter once the body is shown there.
             s.body->transform()->setPosition({20, 0, 0});
             t.Steps(1);
             s.body->gameObject()->SetActive(true);
             t.Steps(3);
             s.body->transform()->setPosition({40, 0, 0});  // a visible teleport is a plain move
             t.Steps(3);
         },
         1, 0, 1, 1},
        {"zone hidden and shown around the body", 0, false,
         [](TriggerTest& t, Scene& s) {
             t.Steps(3);
             // The same rule seen from the other side: hiding the zone rather than the visitor
             // also gives no exit and a second enter.
             s.zoneA->SetActive(false);
             t.Steps(2);
             s.zoneA->SetActive(true);
             t.Steps(3);
         },
         2, 0, 0, 0},
        {"destroyed inside", 0, false,
         [](TriggerTest& t, Scene& s) {
             t.Steps(3);
             Destroy(s.body->gameObject());
             t.Steps(3);
         },
         1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s = Build(c.startX, c.startHidden);
        c.script(*this, s);
        // The logs are new for this case, so the counts start from zero and need no subtraction.
        EXPECT_EQ(s.logA->triggerEnter, c.enterA);
        EXPECT_EQ(s.logA->triggerExit, c.exitA);
        EXPECT_EQ(s.logB->triggerEnter, c.enterB);
        EXPECT_EQ(s.logB->triggerExit, c.exitB);
        // Stay is checked loosely, since its count depends on how many steps the script spends
        // inside.
        if (s.logA->triggerEnter > 0) {
            EXPECT_GT(s.logA->triggerStay, 0);
        }
        // The body hears the same story from its side (while it exists).
        if (c.name != std::string("destroyed inside")) {
            // The body has one log for both zones, so it is compared with the sums. The teleport
            // case gives 1 + 1 = 2 enters and 0 + 1 = 1 exit.
            EXPECT_EQ(s.bodyLog->triggerEnter, c.enterA + c.enterB);
            EXPECT_EQ(s.bodyLog->triggerExit, c.exitA + c.exitB);
        }
        // Clear the stage for the next case.
        for (GameObject* go : {s.zoneA, s.zoneB}) DestroyImmediate(go);
        // The name is compared as a std::string, by content. In the skipped case the script has
        // already destroyed the body, so its pointer must not be used.
        if (c.name != std::string("destroyed inside")) DestroyImmediate(s.body->gameObject());
        Steps(1);
    }
}

TEST_F(TriggerTest, StaticZonesDoNotReportTheGroundTheyStandOn) {
    Ground();
    ContactLog* log = nullptr;
    Zone("zone", 0, &log);
    Steps(5);
    EXPECT_EQ(log->triggerEnter, 0);
    // The zone does exist as a trigger, so the zero above comes from the pair being static and not
    // from a missing trigger.
    EXPECT_EQ(physics().triggerCount(), 1);
}

// The collider sits on the child and the Rigidbody on the root. One overlap must reach the logs of
// both objects, once each.
TEST_F(TriggerTest, ChildColliderReportsToItsBodysObject) {
    ContactLog* zoneLog = nullptr;
    Zone("zone", 0, &zoneLog);
    GameObject* root = Object("bike", {0, 0, 0});
    auto* rb = root->AddComponent<Rigidbody>();
    rb->setUseGravity(false);
    auto* rootLog = root->AddComponent<ContactLog>();
    GameObject* child = Object("frame", {0, 0, 0}, root->transform());
    AddBox(child, {0.5f, 0.5f, 0.5f});
    auto* childLog = child->AddComponent<ContactLog>();
    Steps(2);
    EXPECT_EQ(rootLog->triggerEnter, 1);
    EXPECT_EQ(childLog->triggerEnter, 1);
    // One entry, not two: the zone hears about the collider once, although two objects on the
    // other side are notified. The assert also guards the index below.
    ASSERT_EQ(zoneLog->enteredBy.size(), 1u);
    EXPECT_EQ(zoneLog->enteredBy[0], "frame") << "the other collider is the child's";
}

TEST_F(TriggerTest, TriggerCarriedByABodyMovesWithIt) {
    // A mount zone on a bike: the trigger rides along and meets a static post.
    // Beside the bike's path: inside the zone's reach, clear of the bike's own box.
    GameObject* post = StaticBox("post", {5, 0, 0.8f}, {0.2f, 2, 0.2f});
    auto* postLog = post->AddComponent<ContactLog>();
    Rigidbody* bike = FreeBody("bike", {0, 0, 0});
    GameObject* zone = Object("mountZone", {0, 0, 0}, bike->transform());
    AddBox(zone, {2, 2, 2})->setIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    // At 0.1 m a step, the zone's front face (x + 1) reaches the post's near side at 4.9 when the
    // bike is at 3.9. Its rear face (x - 1) clears 5.1 when the bike is at 6.1, so 100 steps cover
    // both events.
    bike->setVelocity({5, 0, 0});
    Steps(100);  // 10 m: the zone (2 m wide) passes the post at 5 m
    EXPECT_EQ(zoneLog->triggerEnter, 1);
    EXPECT_EQ(postLog->triggerEnter, 1);
    EXPECT_EQ(zoneLog->triggerExit, 1) << "the bike passed the post";
    EXPECT_EQ(zoneLog->enteredBy[0], "post");
}

TEST_F(TriggerTest, AVisitorDestroyedMidFrameIsGoneAtOnce) {
    ContactLog* zoneLog = nullptr;
    Zone("zone", 0, &zoneLog);
    Rigidbody* visitor = FreeBody("visitor", {0, 0, 0});
    Steps(2);
    // Taken before the destroy, so any stay reported afterwards shows up as a difference.
    const int stays = zoneLog->triggerStay;
    Destroy(visitor->gameObject());
    world.Step(2 * kDt);  // two fixed steps before the deferred destroy runs
    EXPECT_EQ(zoneLog->triggerStay, stays);
    EXPECT_EQ(zoneLog->triggerExit, 0);
}

// Reacts to its first entry by hiding the visitor, destroying a bystander and spawning a clone
// of a template inside the zone.
class RudeZone : public Component {
public:
    GameObject* bystander = nullptr;
    GameObject* prefab = nullptr;
    GameObject* spawned = nullptr;
    bool acted = false;
    void OnTriggerEnter(Collider& other) override {
        // The flag is set before anything else happens. The second visitor and the spawned ball
        // enter too, and without this check each would trigger another round of hiding and
        // spawning.
        if (acted) return;
        acted = true;
        other.gameObject()->SetActive(false);
        Destroy(bystander);
        spawned = Instantiate(prefab, Vector3(0, 0, 0), Quaternion::identity());
    }
};

TEST_F(TriggerTest, CallbacksMayHideDestroyAndInstantiate) {
    ContactLog* zoneLog = nullptr;
    GameObject* zone = Zone("zone", 0, &zoneLog);
    auto* rude = zone->AddComponent<RudeZone>();
    // At x = 50 it is far outside the zone, so it adds nothing to the enter count.
    rude->bystander = FreeBody("bystander", {50, 0, 0})->gameObject();
    GameObject* prefab = world.CreateTemplate("ball");
    prefab->AddComponent<SphereCollider>()->setRadius(0.3f);
    prefab->AddComponent<Rigidbody>()->setUseGravity(false);
    rude->prefab = prefab;
    // Two visitors arrive in the same step: the first is hidden by the zone's callback.
    Rigidbody* v1 = FreeBody("visitor1", {0.2f, 0, 0});
    auto* log1 = v1->gameObject()->AddComponent<ContactLog>();
    Rigidbody* v2 = FreeBody("visitor2", {-0.2f, 0, 0});
    auto* log2 = v2->gameObject()->AddComponent<ContactLog>();
    Steps(1);
    ASSERT_NE(rude->spawned, nullptr);
    EXPECT_FALSE(v1->gameObject()->activeSelf());
    // The zone's callback for visitor1 runs before that visitor's own, which is then dropped. So
    // log1 holds 0 and log2 holds 1.
    EXPECT_EQ(log1->triggerEnter + log2->triggerEnter, 1) << "the hidden visitor hears nothing more";
    Steps(3);
    // The extra steps give the ball, spawned during a callback, time to be reported. Hiding
    // visitor1 adds no exit.
    EXPECT_EQ(zoneLog->triggerEnter, 3) << "two visitors and the spawned ball";
    EXPECT_EQ(zoneLog->triggerExit, 0);
    EXPECT_EQ(World::current().Find("bystander"), nullptr);
}

// A walker put just inside a zone's far side and then moved straight through it and out (a
// teleport) must leave at once, also in a world busy with other pairs, where the broadphase
// drops stale pairs only slowly.
TEST_F(TriggerTest, ABodyMovedStraightThroughAZoneLeavesItAtOnce) {
    Ground();
    for (int i = 0; i < 300; ++i) BoxBody("crate", {20.0f + (i % 20) * 1.5f, 0.5f, 20.0f + (i / 20) * 1.5f});
    GameObject* zone = StaticBox("zone", {0, 5, 0}, {3, 2, 3});
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    auto* log = zone->AddComponent<ContactLog>();
    GameObject* walker = Object("walker", {8, 5, 0});
    walker->AddComponent<CapsuleCollider>();
    auto* body = walker->AddComponent<Rigidbody>();
    body->setIsKinematic(true);
    auto teleport = [&](const Vector3& to) {
        walker->transform()->setPosition(to);
        body->setPosition(to);
    };
    Steps(3);
    teleport({1.2f, 5, 0});
    Steps(3);
    ASSERT_EQ(log->triggerEnter, 1);
    teleport({-9, 5, 0});
    Steps(2);
    EXPECT_EQ(log->triggerExit, 1);
    const int stays = log->triggerStay;
    Steps(10);
    EXPECT_EQ(log->triggerStay, stays) << "no stays once outside";
}

}  // namespace
}  // namespace engine::test
