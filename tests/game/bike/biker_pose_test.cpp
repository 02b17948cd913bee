// The rider's pose targets: which pose point each body part follows, the easing rates, the
// lean offsets, the knees and the backward walk.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/core.h"
#include "game/bike/biker_animation_controller.h"
#include "game/bike/torvik_bike_controller_pro.h"

using namespace engine;
using Torvik_Pro::BikerAnimationController;
using Torvik_Pro::BikerRideState;
using Torvik_Pro::TorvikBikeControllerPro;

namespace {

// Compares by distance, so tol is the radius of a sphere around p and not a limit per axis. The
// message prints where the transform really is, because a distance alone would not tell which pose
// point it went to.
void ExpectAt(const Transform* t, const Vector3& p, float tol, const std::string& what) {
    EXPECT_NEAR(Vector3::Distance(t->position(), p), 0, tol)
        << what << ": at (" << t->position().x << ", " << t->position().y << ", " << t->position().z << ")";
}

// Every pose point sits somewhere of its own and turned its own way, so the point a target
// went to can be told from its pose alone.
struct PoseFixture : ::testing::Test {
    // The pointers below are borrowed from objects created through this world. gtest builds a new
    // fixture for each test, so no rig state carries over from one test to the next.
    World world;
    GameObject* bikeObject = nullptr;
    TorvikBikeControllerPro* bike = nullptr;
    BikerAnimationController* pose = nullptr;
    // Common parent of the pose points and of the rig targets that move between them, so both have
    // their local positions in the same frame.
    Transform* points = nullptr;
    int made = 0;

    // Raises made before using it, so even the first point is turned: it sits at (0.1, 1.05,
    // -0.07) with 3 and 5 degrees. The eleventh, hipIdle, sits at (1.1, 1.55, -0.77) with 33 and
    // 55. Neighbours lie about 0.13 apart, far beyond the position tolerances used below, so a
    // target at a neighbouring point fails.
    Transform* Point(const char* name) {
        ++made;
        Transform* t = world.CreateGameObject(name, points)->transform();
        t->SetLocalPositionAndRotation(Vector3(0.1f * made, 1 + 0.05f * made, -0.07f * made),
                                       Quaternion::Euler(3.0f * made, 5.0f * made, 0));
        return t;
    }

    // Wires the whole rig before a test takes its first world.Step, because that step snaps the
    // targets to the idle points and records the initial local positions of the knee hints and
    // walking points.
    void SetUp() override {
        Log::SetEcho(false);  // the bare bike warns about its missing templates
        bikeObject = world.CreateGameObject("Torvik_ProTest");
        bike = bikeObject->AddComponent<TorvikBikeControllerPro>();
        bike->setEnabled(false);  // its state is written by the tests, not by its own steps
        points = world.CreateGameObject("Points")->transform();
        pose = world.CreateGameObject("Rider")->AddComponent<BikerAnimationController>();
        // The rider is a root object of its own here, so this reference is its link to the bike.
        pose->bikeController = bike;
        // The _rig transforms are the ones the controller moves, and the points from hipIdleTarget
        // on are where it sends them. The rig targets get start poses of their own too, so one
        // that is not driven shows up as a mismatch.
        pose->hipTarget_rig = Point("hipTarget_rig");
        pose->spineRootTarget_rig = Point("spineRootTarget_rig");
        pose->spineTipTarget_rig = Point("spineTipTarget_rig");
        pose->rightLegTarget_rig = Point("rightLegTarget_rig");
        pose->rightLegHint_rig = Point("rightLegHint_rig");
        pose->leftLegTarget_rig = Point("leftLegTarget_rig");
        pose->leftLegHint_rig = Point("leftLegHint_rig");
        pose->rightHandTarget_rig = Point("rightHandTarget_rig");
        pose->leftHandTarget_rig = Point("leftHandTarget_rig");
        pose->headLookAtTarget_rig = Point("headLookAtTarget_rig");
        pose->hipIdleTarget = Point("hipIdle");
        pose->hipNormalSpeedTarget = Point("hipNormal");
        pose->hipHighSpeedTarget = Point("hipHigh");
        pose->hipInAirTarget = Point("hipInAir");
        pose->hipReverseTarget = Point("hipReverse");
        pose->spineIdleTarget = Point("spineIdle");
        pose->spineNormalSpeedTarget = Point("spineNormal");
        pose->spineHighSpeedTarget = Point("spineHigh");
        pose->spineReverseTarget = Point("spineReverse");
        pose->leftlegIdleTarget = Point("leftlegIdle");
        pose->leftlegInMotionTarget = Point("leftlegInMotion");
        pose->leftlegReverseTarget = Point("leftlegReverse");
        pose->rightlegIdleTarget = Point("rightlegIdle");
        pose->rightlegInMotionTarget = Point("rightlegInMotion");
        pose->rightlegReverseTarget = Point("rightlegReverse");
        pose->leftHandTarget = Point("leftHand");
        pose->rightHandTarget = Point("rightHand");
        pose->leftHandReverseTarget = Point("leftHandReverse");
        pose->rightHandReverseTarget = Point("rightHandReverse");
    }
    // The echo switch is static, so without this the log would stay silent for tests that run
    // later in the same process.
    void TearDown() override { Log::SetEcho(true); }

    // Writes the bike fields that ReadRideState copies. Mind the order: here the two flags come
    // before lean and steer, while a braced BikerRideState takes lean and steer first. Numbers
    // convert to bool in a call, so swapped arguments can still compile.
    void Ride(Vector3 velocity, bool grounded, bool burnout, float lean = 0, int steer = 0) {
        bike->localBikeVelocity = velocity;
        bike->bikeIsGrounded = grounded;
        bike->isDoingBurnout = burnout;
        bike->currentLeanAngle = lean;
        bike->CurrentSteerInput = steer;
    }
};

// Runs through world.Step, so the controller fetches the bike's state by itself. The easing, lean
// and walking tests below call Animate with a state built by hand instead.
TEST_F(PoseFixture, EachBodyPartTakesThePosePointOfItsRidingState) {
    pose->transitionSpeed = 1e6f;  // every eased target lands on its point in one frame
    pose->reverseStepHeight = pose->reverseStepDistance = 0;  // keep the walking points still
    world.Step(1.0f / 60);  // Start snaps the rig to idle

    struct Case {
        const char* what;
        Vector3 velocity;  // in the bike's heading frame
        bool grounded, burnout, reverseLegs;
        Transform *hips, *spine, *rightLeg, *leftLeg, *rightHand, *leftHand;
    };
    BikerAnimationController& p = *pose;
    Transform *idleHip = p.hipIdleTarget, *normalHip = p.hipNormalSpeedTarget, *highHip = p.hipHighSpeedTarget,
              *airHip = p.hipInAirTarget, *reverseHip = p.hipReverseTarget;
    Transform *idleSpine = p.spineIdleTarget, *normalSpine = p.spineNormalSpeedTarget,
              *highSpine = p.spineHighSpeedTarget, *reverseSpine = p.spineReverseTarget;
    Transform *rIdle = p.rightlegIdleTarget, *rMotion = p.rightlegInMotionTarget, *rRev = p.rightlegReverseTarget;
    Transform *lIdle = p.leftlegIdleTarget, *lMotion = p.leftlegInMotionTarget, *lRev = p.leftlegReverseTarget;
    Transform *rGrip = p.rightHandTarget, *lGrip = p.leftHandTarget, *rGripRev = p.rightHandReverseTarget,
              *lGripRev = p.leftHandReverseTarget;
    // The rows pin the limits: speed 1 is already normal, 10 is already high, and backing starts
    // below -0.5. Sliding at (12, 0, 0.5) has length 12.01 and counts as high, though its forward
    // part is 0.5. Backing wins over speed: (3, 0, -4) has length 5 and still takes the reverse
    // points. In the air the hips and legs ignore speed, while the spine and hands still follow
    // speed and direction.
    const Case cases[] = {
        {"standing", {0, 0, 0}, true, false, true, idleHip, idleSpine, rIdle, lIdle, rGrip, lGrip},
        {"just below normal", {0, 0, 0.99f}, true, false, true, idleHip, idleSpine, rIdle, lIdle, rGrip, lGrip},
        {"exactly normal", {0, 0, 1}, true, false, true, normalHip, normalSpine, rMotion, lMotion, rGrip, lGrip},
        {"just below high", {0, 0, 9.99f}, true, false, true, normalHip, normalSpine, rMotion, lMotion, rGrip, lGrip},
        {"exactly high", {0, 0, 10}, true, false, true, highHip, highSpine, rMotion, lMotion, rGrip, lGrip},
        {"sliding sideways fast", {12, 0, 0.5f}, true, false, true, highHip, highSpine, rMotion, lMotion, rGrip, lGrip},
        {"-0.5 is not backing", {0, 0, -0.5f}, true, false, true, idleHip, idleSpine, rIdle, lIdle, rGrip, lGrip},
        {"backing", {0, 0, -0.6f}, true, false, true, reverseHip, reverseSpine, rRev, lRev, rGripRev, lGripRev},
        {"backing fast", {0, 0, -3}, true, false, true, reverseHip, reverseSpine, rRev, lRev, rGripRev, lGripRev},
        {"backing askew", {3, 0, -4}, true, false, true, reverseHip, reverseSpine, rRev, lRev, rGripRev, lGripRev},
        {"backing in a burnout", {0, 0, -3}, true, true, true, idleHip, idleSpine, rIdle, lIdle, rGrip, lGrip},
        {"backing, reverse legs off", {0, 0, -3}, true, false, false, idleHip, idleSpine, rIdle, lIdle, rGripRev,
         lGripRev},
        {"airborne fast", {0, 0, 12}, false, false, true, airHip, highSpine, rMotion, lMotion, rGrip, lGrip},
        {"airborne normal", {0, 0, 5}, false, false, true, airHip, normalSpine, rMotion, lMotion, rGrip, lGrip},
        {"airborne slow", {0, 0, 0.2f}, false, false, true, airHip, idleSpine, rMotion, lMotion, rGrip, lGrip},
        {"airborne backing", {0, 0, -2}, false, false, true, airHip, reverseSpine, rMotion, lMotion, rGripRev,
         lGripRev},
    };
    // One rig runs through the table without a reset. That works because of the huge
    // transitionSpeed; at a speed of 5 a target would cover a twelfth of the way per frame and
    // carry the previous row's pose along.
    for (const Case& c : cases) {
        // Lean and steer stay at their zero defaults, so no lean offset shifts the hips or rolls
        // the spine away from the bare point.
        Ride(c.velocity, c.grounded, c.burnout);
        pose->useReverseLegAnimation = c.reverseLegs;
        world.Step(1.0f / 60);
        ExpectAt(p.hipTarget_rig, c.hips->position(), 1e-4f, std::string(c.what) + " hips");
        // The spine is told apart by rotation, and neighbouring points differ by several degrees,
        // so 0.05 is narrow enough.
        EXPECT_NEAR(Quaternion::Angle(p.spineRootTarget_rig->rotation(), c.spine->rotation()), 0, 0.05f)
            << c.what << " spine";
        ExpectAt(p.rightLegTarget_rig, c.rightLeg->position(), 1e-4f, std::string(c.what) + " right leg");
        ExpectAt(p.leftLegTarget_rig, c.leftLeg->position(), 1e-4f, std::string(c.what) + " left leg");
        // The hands get a tighter tolerance than the hips and legs because they are placed on the
        // grip and not eased toward it.
        ExpectAt(p.rightHandTarget_rig, c.rightHand->position(), 1e-5f, std::string(c.what) + " right hand");
        ExpectAt(p.leftHandTarget_rig, c.leftHand->position(), 1e-5f, std::string(c.what) + " left hand");
        EXPECT_EQ(p.leftHandTarget_rig->rotation(), c.leftHand->rotation()) << c.what;
        // The spine tip follows the same point, pitched further by spineTipOffset.
        EXPECT_NEAR(Quaternion::Angle(p.spineTipTarget_rig->rotation(),
                                      c.spine->rotation() * Quaternion::Euler(p.spineTipOffset, 0, 0)),
                    0, 0.05f)
            << c.what << " spine tip";
    }
    // Reads what the last row left behind, so that row has to stay the one backing at -2. The
    // speed keeps its sign: backing gives -2 and not 2.
    EXPECT_FLOAT_EQ(pose->currentSpeed, -2);
}

TEST_F(PoseFixture, TargetsEaseAtTheTransitionRateAndHandsFollowAtOnce) {
    // The bike stands still, so this leaves the hip target on hipIdle, about 0.13 from the
    // hipNormal point it is sent to next.
    world.Step(1.0f / 60);
    Transform* hip = pose->hipTarget_rig;
    const Vector3 goal = pose->hipNormalSpeedTarget->position();
    const Vector3 start = hip->position();
    const float startAngle = Quaternion::Angle(hip->rotation(), pose->hipNormalSpeedTarget->rotation());
    // Fields in order: velocity, lean, steer, grounded, burnout, maximum lean. Speed 5 lies
    // between the limits 1 and 10, so the normal points are the goal.
    const BikerRideState riding{{0, 0, 5}, 0, 0, true, false, 40};
    const float dt = 0.02f;  // transitionSpeed 5: a tenth of the way each frame
    for (int frame = 1; frame <= 20; ++frame) {
        // The caller supplies the frame time and the game time, so the rate is exact and the world
        // clock plays no part.
        pose->Animate(riding, dt, 0);
        // Fraction of the way still to go: 0.9 after one frame, 0.81 after two, about 0.12 after
        // twenty. Position and angle must shrink by the same factor.
        const float left = std::pow(0.9f, static_cast<float>(frame));
        ExpectAt(hip, goal + (start - goal) * left, 1e-4f, "frame " + std::to_string(frame));
        EXPECT_NEAR(Quaternion::Angle(hip->rotation(), pose->hipNormalSpeedTarget->rotation()), startAngle * left, 0.05f)
            << frame;
        ExpectAt(pose->rightHandTarget_rig, pose->rightHandTarget->position(), 1e-6f, "grip");
    }
    // 5 x 1 s would be five times the way, so the fraction has to be capped at 1 for the hip to
    // stop on the goal.
    pose->Animate(riding, 1.0f, 0);  // a long frame does not overshoot
    ExpectAt(hip, goal, 1e-5f, "long frame");
}

TEST_F(PoseFixture, LeanOffsetsHipRollFadesWithSteeringKneesSpreadWithLean) {
    world.Step(1.0f / 60);
    // Removes the easing of the targets, so the lean offsets can be read from the hip and spine in
    // the same frame.
    pose->transitionSpeed = 1e6f;
    pose->leanSpeed = 20;  // 0.4 of the way per 0.02 s frame
    const float dt = 0.02f;
    Transform* knee = pose->leftLegHint_rig;
    // Recorded by the step above. The knees are measured from here in local space, so it has to be
    // read after that step.
    const Vector3 kneeStart = pose->leftLegHint_InitalPos;
    // Leaning 20 of 40 degrees while steering: f = 0.5.
    float expectLerp = 0;
    // leanLerp climbs 0.4, 0.64, 0.784, and the hip roll is 0.5 x 20 times that: 4, 6.4, 7.84
    // degrees.
    for (int i = 0; i < 3; ++i) {
        pose->Animate({{0, 0, 5}, 20, 1, true, false, 40}, dt, 0);
        expectLerp += (1 - expectLerp) * 0.4f;
        EXPECT_NEAR(pose->leanLerp, expectLerp, 1e-5f);
        EXPECT_NEAR(pose->leanRotOffsetForHip.z, 0.5f * 20 * expectLerp, 1e-4f);
    }
    EXPECT_NEAR(pose->leanRotOffsetForSpine.z, 5, 1e-5f);
    EXPECT_NEAR(pose->leanPosOffsetForHip.x, -0.1f, 1e-6f);
    EXPECT_NEAR(pose->leanPosOffsetForHip.y, -0.05f, 1e-6f);
    // TransformPoint applies the shift along the pose point's own axes, so the expected place
    // turns with the point.
    ExpectAt(pose->hipTarget_rig, pose->hipNormalSpeedTarget->TransformPoint({-0.1f, -0.05f, 0}), 1e-4f, "hip shift");
    // The rolls are turned on top of the pose point's own rotation, the tip's pitch with them
    // (z, then x, then y).
    const Quaternion spinePoint = pose->spineNormalSpeedTarget->rotation();
    EXPECT_NEAR(Quaternion::Angle(pose->spineRootTarget_rig->rotation(), spinePoint * Quaternion::Euler(0, 0, 5)), 0,
                0.05f);
    EXPECT_NEAR(Quaternion::Angle(pose->spineTipTarget_rig->rotation(),
                                  spinePoint * Quaternion::AngleAxis(pose->spineTipOffset, Vector3::right()) *
                                      Quaternion::AngleAxis(5, Vector3::forward())),
                0, 0.05f);

    // Steering released, still leaning the other way: the hip roll fades at 20 per second while
    // the spine roll and the hip shift follow the lean straight away.
    const float before = pose->leanLerp;
    // Without steering leanLerp heads back to 0, so one frame leaves 0.784 x 0.6 = 0.4704. The
    // spine roll jumps from 5 to -5 in that same frame, which an eased value could not do.
    pose->Animate({{0, 0, 5}, -20, 0, true, false, 40}, dt, 0);
    EXPECT_NEAR(pose->leanLerp, before * 0.6f, 1e-5f);
    EXPECT_NEAR(pose->leanRotOffsetForSpine.z, -5, 1e-5f);
    EXPECT_NEAR(pose->leanPosOffsetForHip.x, 0.1f, 1e-6f);
    // The sideways shift changes sign with the lean, but the drop does not: the hips go down by
    // 0.05 on either side.
    EXPECT_NEAR(pose->leanPosOffsetForHip.y, -0.05f, 1e-6f);

    // Knees spread outward both ways by maxKneeOffset x a x min(a, 1): a squared up to full
    // lean, then linear, so a lean beyond the maximum spreads them past maxKneeOffset.
    pose->leanSpeed = 1e6f;
    // With a maximum of 40, a lean of 20 gives a = 0.5 and 0.2 x 0.5 x 0.5 = 0.05. A lean of 60
    // gives a = 1.5 and 0.2 x 1.5 x 1 = 0.3. The closing 0 row checks that the knees come back
    // after the widest spread.
    const struct {
        float lean, spread;
    } knees[] = {{20, 0.2f * 0.25f}, {-20, 0.2f * 0.25f}, {40, 0.2f}, {60, 0.3f}, {-60, 0.3f}, {0, 0}};
    for (const auto& c : knees) {
        pose->Animate({{0, 0, 5}, c.lean, 0, true, false, 40}, dt, 0);
        // Outward is -x for the left knee and +x for the right. The spread counts from the
        // recorded start, so it must not add up from row to row.
        EXPECT_NEAR(knee->localPosition().x, kneeStart.x - c.spread, 1e-5f) << c.lean;
        EXPECT_NEAR(pose->rightLegHint_rig->localPosition().x, pose->rightLegHint_InitalPos.x + c.spread, 1e-5f)
            << c.lean;
    }
}

// The phase is 5 x time. Left is (0, 0.25 x max(sin, 0), 0.5 x cos) and right is the same half a
// turn later, so a foot is up while its z runs from 0.5 to -0.5.
TEST_F(PoseFixture, BackwardWalkPointsStepInTurnAndLiftOnlyOnTheForwardHalf) {
    world.Step(1.0f / 60);
    const Vector3 left0 = pose->leftlegReverseTargetInitialPos;
    const Vector3 right0 = pose->rightlegReverseTargetInitialPos;
    const float pi = Mathf::PI;
    struct Case {
        double time;  // s of game time; speed 5 rad/s
        Vector3 left, right;  // offsets from the initial local positions
    };
    // At pi / 20 s the phase is pi / 4: left is up 0.177 and at z 0.354, right is at z -0.354 and
    // stays down because its sine is negative.
    const Case cases[] = {
        {0, {0, 0, 0.5f}, {0, 0, -0.5f}},
        {pi / 10, {0, 0.25f, 0}, {0, 0, 0}},     // left foot up mid-stride, right foot down
        {pi / 5, {0, 0, -0.5f}, {0, 0, 0.5f}},
        {3 * pi / 10, {0, 0, 0}, {0, 0.25f, 0}},  // and the other way round
        {pi / 20, {0, 0.25f * std::sin(pi / 4), 0.5f * std::cos(pi / 4)}, {0, 0, -0.5f * std::cos(pi / 4)}},
    };
    // Forward at speed: the legs are on the pegs, but the walking points move all the same.
    for (const Case& c : cases) {
        // Game time is passed as an absolute value, so a row does not depend on the rows before
        // it.
        pose->Animate({{0, 0, 8}, 0, 0, true, false, 40}, 0.02f, c.time);
        const Vector3 l = pose->leftlegReverseTarget->localPosition() - left0;
        const Vector3 r = pose->rightlegReverseTarget->localPosition() - right0;
        EXPECT_NEAR(Vector3::Distance(l, c.left), 0, 1e-4f) << c.time << " left";
        EXPECT_NEAR(Vector3::Distance(r, c.right), 0, 1e-4f) << c.time << " right";
    }
}

// Lean over maximum lean would be 12 / 0 here. The offsets must come out as zero, and the warning
// may appear once over the three frames.
TEST_F(PoseFixture, ABikeWithNoLeanAtAllKeepsTheRiderUprightAndSaysSoOnce) {
    world.Step(1.0f / 60);
    LogCapture log;
    for (int i = 0; i < 3; ++i) pose->Animate({{0, 0, 5}, 12, 1, true, false, 0}, 0.02f, 0);
    EXPECT_EQ(log.Count("maxLeanAngle is 0"), 1);
    EXPECT_EQ(pose->leanPosOffsetForHip, Vector3(0, 0, 0));
    EXPECT_EQ(pose->leanRotOffsetForSpine, Vector3(0, 0, 0));
    // An infinite or NaN offset would spread into the target's position, and this would catch it.
    EXPECT_TRUE(std::isfinite(pose->hipTarget_rig->position().x));
    // The raw lean is still reported as given; it is the offsets that drop to zero.
    EXPECT_FLOAT_EQ(pose->currentLeanAngle, 12);
}

// Needs no world.Step, since ReadRideState takes the bike and returns a plain state. The negative
// lean, steer and velocity show that signs survive, and the maximum lean comes from bikeSettings,
// not from the riding state.
TEST_F(PoseFixture, ReadsTheBikeThroughItsPublishedState) {
    Ride({0, 0, -2}, true, false, -15, -1);
    bike->bikeSettings.maxLeanAngle = 30;
    const BikerRideState s = BikerAnimationController::ReadRideState(*bike);
    EXPECT_EQ(s.localBikeVelocity, Vector3(0, 0, -2));
    EXPECT_FLOAT_EQ(s.currentLeanAngle, -15);
    EXPECT_EQ(s.CurrentSteerInput, -1);
    EXPECT_TRUE(s.bikeIsGrounded);
    EXPECT_FALSE(s.isDoingBurnout);
    EXPECT_FLOAT_EQ(s.maxLeanAngle, 30);
}

}  // namespace
