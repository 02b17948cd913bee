/*
 * Drops, slides, teleports and hides simple bodies to pin down when contact callbacks arrive, what
 * they carry, and how layers and materials change the outcome. ContactLog components count the
 * enter, stay and exit calls and keep the details of an enter, and the tests read them after
 * stepping. Tests that loop over cases build a new World for each one, so bodies and contacts do
 * not carry over.
 */
#include <cmath>

#include "physics_fixture.h"

namespace engine::test {
namespace {

using CollisionTest = PhysicsFixture;

TEST_F(CollisionTest, DroppedBoxEntersWithAnImpulseOfMassTimesSpeed) {
    struct Case {
        float mass, height;
    } cases[] = {{1, 5}, {10, 5}, {50, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mass " << c.mass << " height " << c.height);
        World w;
        GameObject* ground = w.CreateGameObject("ground");
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->setSize({20, 1, 20});
        auto* groundLog = ground->AddComponent<ContactLog>();
        GameObject* box = w.CreateGameObject("box");
        // The box is 1 high and the ground's top is at y = 0, so the added 0.5 makes height the
        // free gap under the box.
        box->transform()->setPosition({0, 0.5f + c.height, 0});
        box->AddComponent<BoxCollider>();
        auto* rb = box->AddComponent<Rigidbody>();
        rb->setMass(c.mass);
        auto* log = box->AddComponent<ContactLog>();
        float lastSpeed = 0;
        for (int i = 0; i < 200 && log->collisionEnter == 0; ++i) {
            // Read before the step, because the step that reports the contact has already taken
            // the speed away. The sample can miss one step of gravity, which the 5% tolerance
            // absorbs: mass 10 at speed 10 expects 100, give or take 5.
            lastSpeed = -rb->velocity().y;
            w.Step(kDt);
        }
        ASSERT_EQ(log->collisionEnter, 1);
        const float expected = c.mass * lastSpeed;
        EXPECT_NEAR(log->enterImpulse.magnitude(), expected, 0.05f * expected);
        EXPECT_GT(log->enterImpulse.y, 0) << "the ground pushes the box up";
        EXPECT_NEAR(log->enterRelativeVelocity.y, lastSpeed, 0.05f * lastSpeed) << "the ground approaches from below";
        EXPECT_GT(log->enterContacts, 0);
        EXPECT_NEAR(log->enterNormal.y, 1.0f, 1e-3f) << "from the other collider toward this one";
        EXPECT_EQ(log->enterBody, nullptr) << "the ground is static";
        // The ground hears the same collision, mirrored.
        ASSERT_EQ(groundLog->collisionEnter, 1);
        // Both sides see one impulse with opposite signs, and each normal points toward the
        // collider that receives the callback.
        EXPECT_NEAR(groundLog->enterImpulse.y, -log->enterImpulse.y, 1e-4f);
        EXPECT_NEAR(groundLog->enterNormal.y, -1.0f, 1e-3f);
        EXPECT_EQ(groundLog->enterBody, rb);
    }
}

TEST_F(CollisionTest, StayWhileTouchingAndExitWhenLifted) {
    Ground();
    Rigidbody* rb = BoxBody("box", {0, 0.5f, 0});
    auto* log = rb->gameObject()->AddComponent<ContactLog>();
    Steps(10);
    EXPECT_EQ(log->collisionEnter, 1);
    // The box starts in contact, so the first of ten steps can give the enter and up to nine can
    // give a stay; 8 leaves room for one.
    EXPECT_GE(log->collisionStay, 8);
    EXPECT_EQ(log->collisionExit, 0);
    // A jump through the transform must end the contact just as a physical separation would.
    rb->transform()->setPosition({0, 5, 0});
    Steps(2);
    EXPECT_EQ(log->collisionExit, 1);
    EXPECT_EQ(log->collisionEnter, 1);
}

TEST_F(CollisionTest, HidingAToucherDropsTheContactWithoutAnExit) {
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<ContactLog>();
    Rigidbody* rb = BoxBody("box", {0, 0.5f, 0});
    Steps(3);
    rb->gameObject()->SetActive(false);
    Steps(2);
    EXPECT_EQ(groundLog->collisionExit, 0);
    // Hiding forgets the contact silently, so coming back counts as a new touch and brings the
    // enter count to 2.
    rb->gameObject()->SetActive(true);
    Steps(2);
    EXPECT_EQ(groundLog->collisionEnter, 2);
}

TEST_F(CollisionTest, LayerMatrixLetsIgnoredLayersPass) {
    for (bool ignore : {false, true}) {
        World w;
        Physics::IgnoreLayerCollision(8, 9, ignore);
        // Set as (8, 9) and read as (9, 8): the order of the two layers must not matter.
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(9, 8), ignore);
        GameObject* ground = w.CreateGameObject("ground");
        ground->setLayer(9);
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->setSize({20, 1, 20});
        GameObject* box = w.CreateGameObject("box");
        box->setLayer(8);
        box->transform()->setPosition({0, 1, 0});
        box->AddComponent<BoxCollider>();
        auto* rb = box->AddComponent<Rigidbody>();
        for (int i = 0; i < 50; ++i) w.Step(kDt);
        if (ignore) {
            EXPECT_LT(rb->position().y, -2.0f);
        } else {
            EXPECT_NEAR(rb->position().y, 0.5f, 0.05f);
        }
    }
}

TEST_F(CollisionTest, MaterialsCombineFrictionAndBounce) {
    struct Case {
        const char* name;
        PhysicMaterial box, ground;
        Vector3 kick;
        float minVx, maxVx, minVy;  // after the run
    } cases[] = {
        {"no friction slides on", {0, 0, 0}, {0, 0, 0}, {4, 0, 0}, 3.9f, 4.1f, -1},
        {"friction stops it", {1, 1, 0}, {1, 1, 0}, {4, 0, 0}, -0.01f, 0.01f, -1},
        {"bouncy leaves the ground again", {0.5f, 0.5f, 1}, {0.5f, 0.5f, 1}, {0, 0, 0}, -0.1f, 0.1f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        GameObject* ground = w.CreateGameObject("ground");
        ground->transform()->setPosition({0, -0.5f, 0});
        auto* gc = ground->AddComponent<BoxCollider>();
        gc->setSize({200, 1, 200});
        gc->setMaterial(c.ground);
        GameObject* go = w.CreateGameObject("body");
        // minVy also selects the setup. A positive value means a sphere dropped from above; the -1
        // in the other rows only marks a box that starts on the ground and is never compared with
        // a speed.
        const bool drop = c.minVy > 0;
        go->transform()->setPosition({0, drop ? 3.0f : 0.5f, 0});
        auto* bc = go->AddComponent<SphereCollider>();
        bc->setMaterial(c.box);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->setAngularDrag(0);
        if (!drop) {
            // A box slides (a sphere would roll).
            DestroyImmediate(bc);
            go->AddComponent<BoxCollider>()->setMaterial(c.box);
        }
        w.Step(kDt);
        rb->setVelocity(c.kick);
        float maxUp = 0;
        for (int i = 0; i < 60; ++i) {
            w.Step(kDt);
            // Keeps the peak upward speed, since gravity may have turned the rebound around again
            // by the last step.
            maxUp = std::max(maxUp, rb->velocity().y);
        }
        EXPECT_GE(rb->velocity().x, c.minVx);
        EXPECT_LE(rb->velocity().x, c.maxVx);
        if (drop) {
            // The bouncy row has minVy 1, so the rebound must reach at least 5 m/s.
            EXPECT_GE(maxUp, c.minVy * 5.0f) << "rebounds with most of its landing speed (7.7 m/s)";
        }
    }
}

}  // namespace
}  // namespace engine::test
