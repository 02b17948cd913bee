/*
 * Checks how a Rigidbody answers forces, damping, direct velocity and transform writes, sleeping
 * and bad settings, with expected values worked out by hand from the 0.02 s step. Most tests take
 * a FreeBody from the fixture, act on it, step the world and read the velocity or pose back.
 * Forces wait for the next step while a written velocity can be read at once, so the order of
 * calls and steps is part of what is tested. Loops that reuse one spot deactivate the old body
 * before adding the next, so the two do not collide. The last test runs one scene in two separate
 * worlds and compares the results exactly.
 */
#include <cmath>

#include "engine/core/log.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, FreeFallMatchesGTimesTAfterOneSecond) {
    struct Case {
        float mass;
        bool gravity;
        float expectedVy;
    } cases[] = {{1.0f, true, -9.81f}, {80.0f, true, -9.81f}, {1.0f, false, 0.0f}};
    for (const Case& c : cases) {
        // Each case has a world of its own, so the three bodies can start from the same point
        // without meeting.
        World w;
        GameObject* go = w.CreateGameObject("faller");
        go->transform()->setPosition({0, 100, 0});
        go->AddComponent<SphereCollider>();
        auto* rb = go->AddComponent<Rigidbody>();
        rb->setMass(c.mass);
        rb->setUseGravity(c.gravity);
        // 50 steps of 0.02 s make one second.
        for (int i = 0; i < 50; ++i) w.Step(kDt);
        SCOPED_TRACE(::testing::Message() << "mass " << c.mass << " gravity " << c.gravity);
        // Allows 1% of g. The position check below uses 0.51 because each step updates the
        // velocity before it moves the body: the fall is g * 0.0004 * (1 + 2 + ... + 50) = 0.51 g,
        // where the exact motion gives 0.5 g.
        EXPECT_NEAR(rb->velocity().y, c.expectedVy, 0.01f * 9.81f);
        // The transform follows the body: about g t^2 / 2 down.
        EXPECT_NEAR(go->transform()->position().y, 100.0f + c.expectedVy * 0.51f, 0.1f);
    }
}

TEST_F(RigidbodyTest, LinearDampingFollowsTheEngineFormula) {
    // v <- v * max(0, 1 - c dt): 40 keeps 0.2 per step, 20 keeps 0.6, 100 stops at once.
    struct Case {
        // At 100 the factor would be 1 - 100 * 0.02 = -1; the clamp to 0 stops the body instead of
        // sending it backwards.
        float drag;
        float keptPerStep;
        // For drag 40 the speed is 0.016 after four steps and 0.0032 after five, hence 5. For drag
        // 20 it is 0.013 after 13 and 0.0078 after 14.
        int stepsToStop;  // first step whose speed is below 0.01 m/s; -1 never
    } cases[] = {{40, 0.2f, 5}, {20, 0.6f, 14}, {100, 0.0f, 1}, {0, 1.0f, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "drag " << c.drag);
        Rigidbody* rb = FreeBody("b" + std::to_string(static_cast<int>(c.drag)), {0, 0, 0});
        rb->setDrag(c.drag);
        rb->setVelocity({10, 0, 0});
        int stopped = -1;
        for (int step = 1; step <= 50; ++step) {
            Steps(1);
            const float expected = 10.0f * std::pow(c.keptPerStep, static_cast<float>(step));
            // The fixed part of the tolerance matters late in the run, when the expected speed,
            // and with it the relative part, has shrunk to almost nothing.
            ASSERT_NEAR(rb->velocity().x, expected, 1e-4f + expected * 1e-4f) << "step " << step;
            // Keeps the first step below the threshold, because later ones no longer find stopped
            // negative.
            if (stopped < 0 && rb->velocity().magnitude() < 0.01f) stopped = step;
        }
        EXPECT_EQ(stopped, c.stepsToStop);
        // Takes the body out of the simulation, since the next one starts at the same point.
        rb->gameObject()->SetActive(false);
    }
}

TEST_F(RigidbodyTest, AngularDampingUsesTheSameFormula) {
    Rigidbody* rb = FreeBody("spinner", {});
    rb->setAngularDrag(20);
    rb->setAngularVelocity({0, 2, 0});
    Steps(3);
    // Each step keeps 1 - 20 * 0.02 = 0.6, so three steps leave 0.432 of the original 2 rad/s.
    EXPECT_NEAR(rb->angularVelocity().y, 2.0f * 0.6f * 0.6f * 0.6f, 1e-4f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
    // One step of (10, 0, 0) in each mode on bodies of 2 kg and 50 kg.
    struct Case {
        ForceMode mode;
        float mass;
        // Force and Acceleration act over the step, Impulse and VelocityChange all at once, and
        // the mass divides Force and Impulse. For 2 kg that gives 0.1, 0.2, 5 and 10 m/s.
        float expectedVx;
    } cases[] = {
        {ForceMode::Force, 2, 10.0f / 2 * kDt},      {ForceMode::Force, 50, 10.0f / 50 * kDt},
        {ForceMode::Acceleration, 2, 10.0f * kDt},   {ForceMode::Acceleration, 50, 10.0f * kDt},
        {ForceMode::Impulse, 2, 10.0f / 2},          {ForceMode::Impulse, 50, 10.0f / 50},
        {ForceMode::VelocityChange, 2, 10.0f},       {ForceMode::VelocityChange, 50, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << " mass " << c.mass);
        Rigidbody* rb = FreeBody("m", {0, 0, 0}, c.mass);
        Steps(1);  // enters the world
        rb->AddForce({10, 0, 0}, c.mode);
        EXPECT_FLOAT_EQ(rb->velocity().x, 0.0f) << "forces wait for the step";
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-5f);
        rb->gameObject()->SetActive(false);
    }
}

TEST_F(RigidbodyTest, AccelerationsDoNotDependOnMass) {
    for (float mass : {0.5f, 50.0f, 2000.0f}) {
        Rigidbody* rb = FreeBody("m", {}, mass);
        // A push is used up by the step it precedes, so it is repeated. Ten steps of 0.02 s bring
        // 5 * 0.2 = 1 m/s and 3 * 0.2 = 0.6 rad/s for each mass.
        for (int i = 0; i < 10; ++i) {
            rb->AddForce({0, 0, 5}, ForceMode::Acceleration);
            rb->AddTorque({0, 3, 0}, ForceMode::Acceleration);
            Steps(1);
        }
        EXPECT_NEAR(rb->velocity().z, 5.0f * 10 * kDt, 1e-4f) << mass;
        EXPECT_NEAR(rb->angularVelocity().y, 3.0f * 10 * kDt, 1e-4f) << mass;
        rb->gameObject()->SetActive(false);
    }
}

TEST_F(RigidbodyTest, VelocityWriteTakesEffectAndForcesStillApply) {
    // Whether the acceleration is added before or after the write, the step ends at v + a dt.
    for (bool forceFirst : {false, true}) {
        Rigidbody* rb = FreeBody("w", {});
        // A starting velocity on all three axes, so the later write is seen to replace it and not
        // add to it.
        rb->setVelocity({1, 1, 1});
        Steps(1);
        if (forceFirst) rb->AddForce({0, 0, 2}, ForceMode::Acceleration);
        // The write must not throw away an acceleration that is already waiting: z has to reach 2
        // * 0.02 = 0.04 in both orders.
        rb->setVelocity({3, 0, 0});
        EXPECT_EQ(rb->velocity(), Vector3(3, 0, 0)) << "a write is visible at once";
        if (!forceFirst) rb->AddForce({0, 0, 2}, ForceMode::Acceleration);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-5f);
        EXPECT_NEAR(rb->velocity().z, 2.0f * kDt, 1e-5f);
        rb->gameObject()->SetActive(false);
    }
}

TEST_F(RigidbodyTest, ForceAtPositionOffTheCentreOfMassTurnsTheBody) {
    // Unit box of 1 kg: inertia 1/6 about every axis, so an impulse J at r spins at 6 (r x J).
    struct Case {
        // For r = (1, 0, 0) and J = (0, 0, 1), r x J is (0, -1, 0), which times 6 gives a spin of
        // -6 about y.
        Vector3 offset, impulse, expectedSpin;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 0, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, -6, 0}},
        {{0, 1, 0}, {0, 0, 1}, {6, 0, 0}},
    };
    for (const Case& c : cases) {
        // Away from the origin, so a lever arm taken from the world's origin instead of the centre
        // of mass would give a different spin.
        Rigidbody* rb = FreeBody("t", {5, 5, 5});
        Steps(1);
        rb->AddForceAtPosition(c.impulse, rb->worldCenterOfMass() + c.offset, ForceMode::Impulse);
        Steps(1);
        const Vector3 w = rb->angularVelocity();
        EXPECT_NEAR(w.x, c.expectedSpin.x, 1e-3f);
        EXPECT_NEAR(w.y, c.expectedSpin.y, 1e-3f);
        EXPECT_NEAR(w.z, c.expectedSpin.z, 1e-3f);
        EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-5f) << "the linear part is the same wherever it acts";
        rb->gameObject()->SetActive(false);
    }
}

TEST_F(RigidbodyTest, RelativeForceAndPointVelocityUseTheBodyFrame) {
    Rigidbody* rb = FreeBody("r", {});
    rb->transform()->setRotation(Quaternion::Euler(0, 90, 0));  // local forward is world +x
    Steps(1);
    rb->AddRelativeForce({0, 0, 2}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-4f);

    // Clears the travel, so the point's velocity below comes from the spin alone. Both writes can
    // be read without a step between them.
    rb->setVelocity({});
    rb->setAngularVelocity({0, 1, 0});
    const Vector3 v = rb->GetPointVelocity(rb->worldCenterOfMass() + Vector3(1, 0, 0));
    EXPECT_NEAR(v.z, -1.0f, 1e-5f);  // w x r = (0,1,0) x (1,0,0)
}

TEST_F(RigidbodyTest, FrozenAxesStayPut) {
    Rigidbody* rb = BoxBody("frozen", {0, 10, 0});
    rb->setConstraints(FreezePositionY | FreezeRotation);
    Steps(1);
    // Gives the frozen rotation something to refuse; without a torque the zero spin at the end
    // would prove nothing. The push along x shows that the free axis still moves.
    rb->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    rb->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    Steps(20);
    EXPECT_NEAR(rb->position().y, 10.0f, 1e-5f) << "gravity cannot move a frozen axis";
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
    EXPECT_EQ(rb->angularVelocity(), Vector3::zero());
}

TEST_F(RigidbodyTest, WritingTheTransformTeleportsAndKeepsTheVelocity) {
    Rigidbody* rb = FreeBody("t", {});
    rb->setVelocity({1, 0, 0});
    Steps(1);
    rb->transform()->setPosition({10, 2, 0});
    Steps(1);
    // The body starts the step from the new place and then moves on at its old 1 m/s, which adds
    // one step of 0.02 m.
    EXPECT_NEAR(rb->position().x, 10.0f + kDt, 1e-4f);
    EXPECT_NEAR(rb->position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, MovePositionTeleportsAtTheNextStep) {
    Rigidbody* rb = FreeBody("m", {});
    Steps(1);
    // Unlike a write to the transform, this is a request: the pose stays as it was until the next
    // step carries it out.
    rb->MovePosition({0, 3, 0});
    rb->MoveRotation(Quaternion::Euler(0, 45, 0));
    EXPECT_NEAR(rb->transform()->position().y, 0.0f, 1e-6f) << "not before the step";
    Steps(1);
    EXPECT_NEAR(rb->transform()->position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(rb->transform()->rotation(), Quaternion::Euler(0, 45, 0)), 0.0f, 0.1f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushes) {
    Ground();
    Rigidbody* pusher = BoxBody("pusher", {-2, 0.5f, 0});
    pusher->setIsKinematic(true);
    Rigidbody* box = BoxBody("box", {0, 0.5f, 0});
    // Lets the box settle on the ground before the pusher comes.
    Steps(5);
    for (int i = 0; i < 50; ++i) {
        // 0.05 m per step is 2.5 m/s. The front face starts at x -1.5 and the box's near face is
        // at -0.5, so they meet after about 20 of the 50 steps.
        pusher->transform()->setPosition({-2 + 0.05f * static_cast<float>(i), 0.5f, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->position().x, -2 + 0.05f * 49, 1e-4f) << "gravity and contacts leave it alone";
    EXPECT_GT(box->position().x, 0.3f) << "the swept body pushed the box";
}

TEST_F(RigidbodyTest, HiddenBodyComesBackAtItsTransformAndAtRest) {
    Rigidbody* rb = FreeBody("v", {});
    rb->setVelocity({5, 0, 0});
    rb->setAngularVelocity({0, 2, 0});
    Steps(3);
    rb->gameObject()->SetActive(false);
    // The body leaves the simulation as soon as its object is deactivated, without a step in
    // between.
    EXPECT_EQ(physics().bodyCount(), 0);
    // Moved while out of the simulation, so on return the body has to take its pose from the
    // transform and not from where it was last simulated.
    rb->transform()->SetPositionAndRotation({20, 1, 0}, Quaternion::Euler(0, 90, 0));
    Steps(2);
    rb->gameObject()->SetActive(true);
    Steps(1);
    EXPECT_EQ(physics().bodyCount(), 1);
    // The velocities from before the break, 5 m/s and 2 rad/s, must not come back with the body.
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    EXPECT_EQ(rb->angularVelocity(), Vector3::zero());
    EXPECT_NEAR(rb->position().x, 20.0f, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(rb->rotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.1f);
}

TEST_F(RigidbodyTest, SleepStopsTheBodyUntilSomethingWakesIt) {
    Rigidbody* rb = FreeBody("s", {});
    rb->setVelocity({1, 0, 0});
    Steps(1);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    // Read after Sleep, so any movement in the five steps that follow is the sleeping body's own.
    const float x = rb->position().x;
    Steps(5);
    EXPECT_FLOAT_EQ(rb->position().x, x);
    // Adding a force is enough to wake the body; the explicit WakeUp is tried separately below.
    rb->AddForce({0, 1, 0}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_NEAR(rb->velocity().y, 1.0f, 1e-5f);
    rb->Sleep();
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(RigidbodyTest, InterpolatedPoseBlendsTheLastTwoSteps) {
    Rigidbody* rb = FreeBody("i", {});
    rb->setInterpolation(RigidbodyInterpolation::Interpolate);
    rb->setVelocity({1, 0, 0});
    Steps(2);
    Vector3 p;
    Quaternion q;
    // After two steps at 1 m/s the body has been at 0.02 and 0.04, so halfway between them is
    // 0.03.
    rb->InterpolatedPose(0.5f, p, q);
    EXPECT_NEAR(p.x, 1.5f * kDt, 1e-5f);
    rb->setInterpolation(RigidbodyInterpolation::None);
    rb->InterpolatedPose(0.5f, p, q);
    // Without interpolation the blend factor is ignored and the latest pose, 0.04, comes back.
    EXPECT_NEAR(p.x, 2.0f * kDt, 1e-5f);
}

TEST_F(RigidbodyTest, AuthoredCentreOfMassAndInertia) {
    Rigidbody* rb = FreeBody("c", {1, 0, 0});
    // Given in the body's own frame. The spin axis through this point is vertical and also passes
    // through the object's origin, so turning about y must not move the origin.
    rb->setCenterOfMass({0, -0.5f, 0});
    rb->setInertiaTensor({2, 2, 2});
    Steps(1);
    EXPECT_NEAR(rb->worldCenterOfMass().y, -0.5f, 1e-5f);
    EXPECT_EQ(rb->inertiaTensor(), Vector3(2, 2, 2));
    rb->AddTorque({0, 4, 0}, ForceMode::Impulse);
    Steps(1);
    // An angular impulse of 4 on an inertia of 2 gives 2 rad/s. The box's natural inertia of 1/6
    // would give 24, so the authored value is clearly the one in use.
    EXPECT_NEAR(rb->angularVelocity().y, 2.0f, 1e-4f);
    EXPECT_NEAR(rb->position().x, 1.0f, 1e-4f) << "spinning about its centre of mass leaves the origin on the axis";
}

TEST_F(RigidbodyTest, BadSettingsAreRefusedWithALogLine) {
    Rigidbody* rb = FreeBody("bad", {});
    // Good values that differ from the bad ones, so a refused write can be seen to leave the old
    // setting in place.
    rb->setMass(3);
    rb->setDrag(1);
    LogCapture log;
    const bool echo = Log::Echo();
    Log::SetEcho(false);
    rb->setMass(-1);
    rb->setMass(std::nanf(""));
    rb->setDrag(-2);
    rb->setAngularDrag(-1);
    rb->setVelocity({std::nanf(""), 0, 0});
    // One zero component is enough to have the whole tensor refused.
    rb->setInertiaTensor({0, 1, 1});
    Log::SetEcho(echo);
    // Six bad calls and six log lines, so none is swallowed and none is reported twice.
    EXPECT_EQ(log.entries().size(), 6u);
    EXPECT_EQ(rb->mass(), 3.0f);
    EXPECT_EQ(rb->drag(), 1.0f);
    // A NaN that slipped through would spread in the simulation, so the velocity is looked at
    // again after a step.
    Steps(1);
    EXPECT_TRUE(std::isfinite(rb->velocity().x));
}

// Same scene, same inputs, two worlds: bit-identical poses.
std::vector<Vector3> RunScene() {
    // A new world for each run, so no simulation state carries over from one to the other.
    World w;
    GameObject* ground = w.CreateGameObject("ground");
    ground->transform()->setPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->setSize({50, 1, 50});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 6; ++i) {
        GameObject* go = w.CreateGameObject("b" + std::to_string(i));
        // The unit boxes are stacked 1.1 m apart, shifted sideways by turns, each tilted by 5
        // degrees and turned 17 degrees further than the one below. They fall into many uneven
        // contacts, where a difference in solving order would soon show.
        go->transform()->SetPositionAndRotation({0.3f * static_cast<float>(i % 2), 0.6f + 1.1f * static_cast<float>(i), 0},
                                                Quaternion::Euler(0, 17.0f * static_cast<float>(i), 5));
        go->AddComponent<BoxCollider>();
        bodies.push_back(go->AddComponent<Rigidbody>());
    }
    for (int i = 0; i < 120; ++i) {
        // Keeps pushing the lowest box during all 120 steps (2.4 s), so the pile is worked on to
        // the end.
        bodies[0]->AddForce({20, 0, 0});
        w.Step(0.02f);
    }
    std::vector<Vector3> out;
    // Positions are copied out in order of creation, because the bodies go away with the world
    // when the function returns.
    for (Rigidbody* rb : bodies) out.push_back(rb->position());
    return out;
}

TEST(RigidbodyDeterminism, SameInputsGiveTheSameTrajectory) {
    const std::vector<Vector3> a = RunScene();
    const std::vector<Vector3> b = RunScene();
    ASSERT_EQ(a.size(), b.size());
    // Two scenes in which nothing happened would be identical as well, so movement is checked
    // first.
    EXPECT_GT(a[0].x, 0.2f) << "the scene moves";
    for (size_t i = 0; i < a.size(); ++i) {
        // Compared with EXPECT_EQ and no tolerance, since the smallest difference would grow from
        // contact to contact.
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
        EXPECT_EQ(a[i].z, b[i].z);
    }
}

}  // namespace
}  // namespace engine::test
