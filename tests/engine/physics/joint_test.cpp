/*
 * Checks the joint components by letting a small world run and measuring where the jointed bodies
 * end up. The limb tests share one path: HangingLimb builds a box under an anchor point,
 * LimitedJoint ties its top to the world, and SwingDegrees reads how far it has turned from
 * straight down. The bodies are driven by gravity, torque, forces or a written velocity, and
 * extremes are gathered step by step where an overshoot would otherwise go unseen. Where a
 * velocity kicks a jointed body built in the test itself, one step comes first so that body and
 * joint are already in the world.
 */
#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/joints.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

using JointTest = PhysicsFixture;

// A limb 1 m long hanging from a world anchor at its top, kicked sideways.
struct Limb {
    // Borrowed from its game object, so it must not be used once that object is destroyed.
    Rigidbody* body;
    Vector3 top;
};

// The box is 1 m high and centred half a metre below top, so its local point (0, 0.5, 0) lies on
// top. With top at (0, 5, 0) the centre is at y 4.5. The joints below use that local point as
// their anchor.
Limb HangingLimb(PhysicsFixture& f, const Vector3& top) {
    GameObject* go = f.Object("limb", top - Vector3(0, 0.5f, 0));
    f.AddBox(go, {0.2f, 1, 0.2f});
    auto* rb = go->AddComponent<Rigidbody>();
    // With no angular drag to slow the swing, the joint's limit is what has to stop it.
    rb->setAngularDrag(0);
    return {rb, top};
}

// Angle between the limb's own down and the world's down: 0 when it hangs straight. It is
// unsigned, so left and right look alike, and a twist about the limb's length does not show in it.
float SwingDegrees(const Limb& l) {
    const Vector3 down = l.body->transform()->rotation() * Vector3::down();
    return Vector3::Angle(down, Vector3::down());
}

// No connected body is set, so the limb is held by the world itself. The twist axis (0, -1, 0)
// crossed with the swing axis (1, 0, 0) gives (0, 0, 1), which makes z the axis of the second
// swing limit.
CharacterJoint* LimitedJoint(Rigidbody* body, float swing1, float swing2) {
    auto* joint = body->gameObject()->AddComponent<CharacterJoint>();
    joint->setAnchor({0, 0.5f, 0});
    joint->setAxis({0, -1, 0});  // twist along the limb
    joint->setSwingAxis({1, 0, 0});
    joint->setSwing1Limit({swing1, 0, 0});
    joint->setSwing2Limit({swing2, 0, 0});
    return joint;
}

TEST_F(JointTest, CharacterJointHoldsItsSwingLimit) {
    // Gravity turned sideways presses the limb against its limit; a kick throws it there.
    struct Case {
        // The uneven pairs 20/50 and 50/20 tell the two limits apart: if they were swapped, the
        // equal pairs would still pass. A pull along x swings the limb in the xy plane, about z,
        // so 20/50 must rest at 50.
        float swing1, swing2;  // degrees about the swing axis (x) and about axis x swingAxis (z)
        Vector3 pull;          // sideways gravity
        float expected;        // where it comes to rest
    } cases[] = {
        {20, 20, {9.81f, 0, 0}, 20},   // swings about z: the second limit
        {45, 45, {9.81f, 0, 0}, 45},
        {20, 50, {9.81f, 0, 0}, 50},
        {20, 50, {0, 0, 9.81f}, 20},   // swings about x: the first limit
        {50, 20, {9.81f, 0, 0}, 20},
        {50, 20, {0, 0, 9.81f}, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "limits " << c.swing1 << "/" << c.swing2 << " pull " << c.pull.x);
        // This replaces the downward pull altogether. A free limb would be drawn towards the pull,
        // 90 degrees from where it started, so resting at 20, 45 or 50 degrees means the limit
        // carries it.
        Physics::setGravity(c.pull);
        Limb limb = HangingLimb(*this, {0, 5, 0});
        LimitedJoint(limb.body, c.swing1, c.swing2);
        float maxDrift = 0;
        for (int i = 0; i < 150; ++i) {
            // Stepping singly lets the drift be taken after each of the 150 steps (3 s), so a
            // joint that gives way for a moment and recovers is still caught.
            Steps(1);
            const Vector3 top = limb.body->transform()->TransformPoint({0, 0.5f, 0});
            maxDrift = std::max(maxDrift, Vector3::Distance(top, limb.top));
        }
        EXPECT_NEAR(SwingDegrees(limb), c.expected, 2.0f) << SwingDegrees(limb);
        EXPECT_LT(maxDrift, 0.05f) << "the anchor holds";
        // The next case hangs its limb in the same place, so this one has to be gone first.
        DestroyImmediate(limb.body->gameObject());
    }
    // Gravity is set through a static call, so it is put back for whatever runs next. The checks
    // above are EXPECTs, which do not leave the function, so a failed case still gets here.
    Physics::setGravity({0, -9.81f, 0});
}

TEST_F(JointTest, CharacterJointTwistStopsAtItsLowAndHighLimits) {
    // Default twist limits -20 and 70 about the limb's axis; a steady twist in either sense.
    for (float sense : {1.0f, -1.0f}) {
        // The limb is rebuilt for each sense, so the second twist starts from zero and not from
        // the first one's stop.
        Limb limb = HangingLimb(*this, {0, 5, 0});
        LimitedJoint(limb.body, 30, 30);
        // The same direction as the joint's twist axis, so a positive torque drives towards the
        // high limit.
        const Vector3 axis{0, -1, 0};
        for (int i = 0; i < 150; ++i) {
            // Acceleration mode makes this 20 rad/s2 whatever the limb's inertia. Unchecked for 3
            // s it would turn about 90 radians, so the torque is still pressing against the stop
            // when the angle is read.
            limb.body->AddTorque(axis * (20.0f * sense), ForceMode::Acceleration);
            Steps(1);
        }
        const Vector3 right = limb.body->transform()->right();
        // Measured about the twist axis, so its sign matches the torque's. Gravity keeps the limb
        // hanging, which leaves its right vector close to the horizontal plane, where this angle
        // is the twist.
        const float twist = Vector3::SignedAngle(Vector3::right(), right, axis);
        // The limits differ in size, so a joint that mixed up its low and high ends would stop at
        // the wrong angle in both passes.
        EXPECT_NEAR(twist, sense > 0 ? 70.0f : -20.0f, 3.0f) << "sense " << sense;
        DestroyImmediate(limb.body->gameObject());
    }
}

TEST_F(JointTest, KickedLimbOvershootsItsLimitByLessThanAStep) {
    Limb limb = HangingLimb(*this, {0, 5, 0});
    LimitedJoint(limb.body, 30, 30);
    Steps(1);
    // 4 rad/s times 0.02 s is 0.08 rad, or 4.6 degrees, the furthest the limb can turn in one step
    // at this speed.
    const Vector3 w{0, 0, 4};  // 4.6 degrees per step
    limb.body->setAngularVelocity(w);
    // The centre lies 0.5 m below the anchor, so a turn about the anchor needs v = w x r = (2, 0,
    // 0). Without it spin and travel would disagree, and the joint would alter the kick in the
    // first step.
    limb.body->setVelocity(Vector3::Cross(w, Vector3(0, -0.5f, 0)));
    float maxSwing = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        maxSwing = std::max(maxSwing, SwingDegrees(limb));
    }
    // The kick is strong enough to get there: the centre has to rise 0.5 (1 - cos 30) = 0.067 m,
    // which takes 0.66 J per kg, while its travel alone brings 2. The lower bound keeps the upper
    // one from passing on a limb that hardly moved.
    EXPECT_GT(maxSwing, 28.0f);
    EXPECT_LT(maxSwing, 30.0f + 4.6f);
}

TEST_F(JointTest, CharacterJointBetweenTwoBodies) {
    // An upper and a lower arm: the lower one swings on the upper, which is held kinematic.
    GameObject* upper = Object("upper", {0, 5, 0});
    AddBox(upper, {0.2f, 1, 0.2f});
    auto* upperBody = upper->AddComponent<Rigidbody>();
    // With the upper arm fixed and upright, the swing measured against the world's down is also
    // the swing between the two arms.
    upperBody->setIsKinematic(true);
    // The upper box spans y 4.5 to 5.5, so the lower limb's top meets its bottom end.
    Limb lower = HangingLimb(*this, {0, 4.5f, 0});
    auto* joint = lower.body->gameObject()->AddComponent<CharacterJoint>();
    joint->setConnectedBody(upperBody);
    joint->setAnchor({0, 0.5f, 0});
    joint->setAxis({0, -1, 0});
    // No swing axis is set here. Both limits are 25, so it makes no difference which of them the
    // kick runs into.
    joint->setSwing1Limit({25, 0, 0});
    joint->setSwing2Limit({25, 0, 0});
    Steps(1);
    // Spin and travel agree for a turn about the joint: 8 rad/s at 0.5 m is 4 m/s.
    lower.body->setAngularVelocity({0, 0, 8});
    lower.body->setVelocity({4, 0, 0});
    float maxSwing = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        maxSwing = std::max(maxSwing, SwingDegrees(lower));
    }
    // Four degrees either side of 25: the limb must reach its limit and must not go far through
    // it.
    EXPECT_LE(maxSwing, 29.0f);
    EXPECT_GE(maxSwing, 21.0f);
}

TEST_F(JointTest, HingeStaysWithinItsLimits) {
    // A door on a vertical hinge at its edge, pushed open past its 60 degree stop.
    GameObject* door = Object("door", {0.5f, 1, 0});
    AddBox(door, {1, 2, 0.1f});
    auto* rb = door->AddComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setAngularDrag(0);
    auto* hinge = door->AddComponent<HingeJoint>();
    // The door is 1 m wide and centred at x 0.5, so this local point puts the hinge line on the
    // world's y axis.
    hinge->setAnchor({-0.5f, 0, 0});
    hinge->setAxis({0, 1, 0});
    hinge->setUseLimits(true);
    hinge->setLimits({-10, 60, 0});
    Steps(1);
    // Just the spin is written. Turning about the edge also needs the centre to move at 6 * 0.5 =
    // 3 m/s, so the joint has to bring the two into agreement over the following steps.
    rb->setAngularVelocity({0, 6, 0});
    float lo = 0, hi = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        lo = std::min(lo, hinge->angle());
        hi = std::max(hi, hinge->angle());
        const Vector3 up = rb->transform()->up();
        // Falling below 0.999 means a tilt of more than about 2.6 degrees. The ASSERT ends the
        // test at the first such step, since the angles after it would mean little.
        ASSERT_GT(up.y, 0.999f) << "turns about its axis only";
    }
    // Taking the larger magnitude leaves open which way angle() counts. The door must still have
    // gone to its 60 degree side, because stopping at the 10 degree side would fail the first
    // check.
    EXPECT_GT(std::max(std::abs(lo), std::abs(hi)), 50.0f);
    EXPECT_LE(std::max(std::abs(lo), std::abs(hi)), 64.0f);
}

TEST_F(JointTest, FixedJointHoldsTheRelativePose) {
    Rigidbody* a = FreeBody("a", {0, 10, 0});
    Rigidbody* b = FreeBody("b", {1.5f, 10, 0});
    auto* joint = b->gameObject()->AddComponent<FixedJoint>();
    joint->setConnectedBody(a);
    Steps(1);
    // Pushing half a metre above the centre adds a turning impulse of 0.5 * 3 = 1.5 about x, so
    // the joint has to pass on rotation as well as travel. The pair weighs 2 kg, so its common
    // centre moves off at 1.5 m/s.
    a->AddForceAtPosition({0, 0, 3}, a->worldCenterOfMass() + Vector3(0, 0.5f, 0), ForceMode::Impulse);
    Steps(50);
    // Checked first because two bodies at rest would pass the distance and angle checks below
    // without the joint doing anything.
    EXPECT_GT(Quaternion::Angle(a->rotation(), Quaternion::identity()), 10.0f) << "the pair tumbles";
    EXPECT_NEAR(Vector3::Distance(a->position(), b->position()), 1.5f, 0.02f);
    EXPECT_LT(Quaternion::Angle(a->rotation(), b->rotation()), 2.0f);
    EXPECT_GT(b->velocity().z, 0.5f) << "the push carried the other body along";
}

TEST_F(JointTest, JointBreaksAboveItsBreakForce) {
    const bool echo = Log::Echo();
    Log::SetEcho(false);  // "Joint broke: ..."
    // One value well below the load and one well above it, so both outcomes are seen with the same
    // pull.
    for (float breakForce : {50.0f, 5000.0f}) {
        Rigidbody* a = FreeBody("a", {0, 10, 0});
        Rigidbody* b = FreeBody("b", {1.5f, 10, 0});
        auto* joint = b->gameObject()->AddComponent<FixedJoint>();
        joint->setConnectedBody(a);
        joint->setBreakForce(breakForce);
        Steps(1);
        for (int i = 0; i < 10; ++i) {
            // A force lasts for one step, so it is added again before each. With two equal bodies
            // about half of it, 100 N, passes through the joint, which is above 50 and far below
            // 5000.
            b->AddForce({200, 0, 0});  // 200 N pulling them apart
            Steps(1);
        }
        EXPECT_EQ(joint->broken(), breakForce < 200) << breakForce;
        // Once free, b gains 4 m/s in each pushed step and soon leaves the 1.5 m spacing behind.
        // The intact joint must keep the pair within 1.6 m.
        EXPECT_EQ(Vector3::Distance(a->position(), b->position()) > 1.6f, breakForce < 200) << breakForce;
        DestroyImmediate(a->gameObject());
        DestroyImmediate(b->gameObject());
    }
    Log::SetEcho(echo);
}

TEST_F(JointTest, InstantiatedRagdollKeepsItsJointsWithinTheCopy) {
    GameObject* prefab = world.CreateTemplate("ragdoll");
    prefab->AddComponent<BoxCollider>()->setSize({0.4f, 0.4f, 0.4f});
    auto* hips = prefab->AddComponent<Rigidbody>();
    hips->setIsKinematic(true);
    GameObject* leg = world.CreateGameObject("leg", prefab->transform());
    // The leg's top ends up at -0.7 + 0.5 = -0.2, level with the bottom of the 0.4 m hips box.
    leg->transform()->setLocalPosition({0, -0.7f, 0});
    leg->AddComponent<BoxCollider>()->setSize({0.2f, 1, 0.2f});
    leg->AddComponent<Rigidbody>();
    auto* joint = leg->AddComponent<CharacterJoint>();
    // The reference points inside the template. Instantiate has to turn it into a reference to the
    // copy's hips, or the copied leg would stay tied to the original.
    joint->setConnectedBody(hips);
    joint->setAnchor({0, 0.5f, 0});
    joint->setAxis({0, -1, 0});

    GameObject* copy = Instantiate(prefab, Vector3(3, 5, 0), Quaternion::identity());
    // Thrown at once, before it ever stepped: the velocity waits for the body to enter.
    Rigidbody* legBody = copy->GetComponentInChildren<CharacterJoint>()->GetComponent<Rigidbody>();
    legBody->setVelocity({0, 0, 2});
    EXPECT_EQ(legBody->velocity(), Vector3(0, 0, 2));
    Steps(1);
    // The joint takes part of the 2 m/s as it turns the straight push into a swing, so the bound
    // just asks that the throw was not lost.
    EXPECT_GT(legBody->velocity().z, 0.5f);
    Steps(50);
    auto* copyJoint = copy->GetComponentInChildren<CharacterJoint>();
    ASSERT_NE(copyJoint, nullptr);
    EXPECT_EQ(copyJoint->connectedBody(), copy->GetComponent<Rigidbody>()) << "the copy's own hips";
    const Vector3 legTop = copyJoint->transform()->TransformPoint({0, 0.5f, 0});
    // The copy's hips are kinematic at y 5, so the leg's top belongs at 5 - 0.7 + 0.5 = 4.8, still
    // so after 51 steps.
    EXPECT_NEAR(Vector3::Distance(legTop, {3, 4.8f, 0}), 0.0f, 0.05f) << "the leg hangs from the copy's hips";
}

}  // namespace
}  // namespace engine::test
