// The procedural rider on a leaning body: its references are all wired, its rig puts the hands
// on the grips and the feet on the pegs or the road, and it leans with the bike.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/anim.h"
#include "engine/core/core.h"
#include "game/bike/biker_animation_controller.h"
#include "game/bike/biker_animation_targets.h"
#include "game/bike/biker_rig_references.h"
#include "game/bike/ragdoll_reference.h"
#include "game/bike/torvik_bike_controller_pro.h"
#include "scenes/rider/rider_model.h"
#include "scenes/rider/rider_ragdoll.h"

using namespace engine;
using Torvik_Pro::TorvikBikeControllerPro;

namespace {

// Builds a bare bike controller, a lean transform beneath it and the procedural rider on that
// transform, with no physics bike or scene. Tests feed the controller's fields by hand through
// Settle, let the world run, then read where the animator's bones ended up. `seat` keeps its
// defaults and is shared by the rider and the ragdoll template, so both are built for the same
// seat.
struct RiderModelTest : ::testing::Test {
    World world;
    TorvikBikeControllerPro* bike = nullptr;
    Transform* lean = nullptr;
    scenes::rider::RiderSeat seat;
    scenes::rider::RiderParts rider;

    void SetUp() override {
        Log::SetEcho(false);
        GameObject* bikeObject = world.CreateGameObject("Torvik_ProModel");
        bike = bikeObject->AddComponent<TorvikBikeControllerPro>();
        // Disabled so that the values Settle writes stand in for a real ride; the rider still
        // reads them from the component.
        bike->setEnabled(false);
        lean = world.CreateGameObject("LeanTransform", bikeObject->transform())->transform();
        rider = scenes::rider::BuildRider(world, lean, bike, seat);
    }
    // The echo switch is static and outlives the fixture, so it has to be turned back on for tests
    // that run later.
    void TearDown() override { Log::SetEcho(true); }

    Vector3 BonePosition(HumanBodyBones b) const { return rider.animator->GetBoneTransform(b)->position(); }
    // Writes the bike state once, then runs 120 steps of 1/60 s, two simulated seconds, for the
    // pose to blend and the rig to converge. `leanAngle` sets only the controller's number; a test
    // that wants the body rolled must also rotate `lean` itself.
    void Settle(Vector3 velocity, float leanAngle = 0) {
        bike->localBikeVelocity = velocity;
        bike->bikeIsGrounded = true;
        bike->currentLeanAngle = leanAngle;
        for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);
    }
};

TEST_F(RiderModelTest, EveryReferenceIsWired) {
    const auto* pose = rider.pose;
    // Holds the addresses of the fields, so the loop below tests the rider's own references and
    // not copies.
    const Ref<Transform>* poseRefs[] = {
        &pose->hipTarget_rig, &pose->spineRootTarget_rig, &pose->spineTipTarget_rig, &pose->rightLegTarget_rig,
        &pose->rightLegHint_rig, &pose->leftLegTarget_rig, &pose->leftLegHint_rig, &pose->rightHandTarget_rig,
        &pose->leftHandTarget_rig, &pose->headLookAtTarget_rig, &pose->hipIdleTarget, &pose->hipNormalSpeedTarget,
        &pose->hipHighSpeedTarget, &pose->hipInAirTarget, &pose->hipReverseTarget, &pose->spineIdleTarget,
        &pose->spineNormalSpeedTarget, &pose->spineHighSpeedTarget, &pose->spineReverseTarget,
        &pose->leftlegIdleTarget, &pose->leftlegInMotionTarget, &pose->leftlegReverseTarget,
        &pose->rightlegIdleTarget, &pose->rightlegInMotionTarget, &pose->rightlegReverseTarget,
        &pose->leftHandTarget, &pose->rightHandTarget, &pose->leftHandReverseTarget, &pose->rightHandReverseTarget};
    for (const Ref<Transform>* r : poseRefs) EXPECT_TRUE(*r);
    EXPECT_EQ(pose->bikeController.get(), bike);
    const auto* refs = rider.rigReferences;
    EXPECT_TRUE(refs->hipRig && refs->spineRootRig && refs->spineTipRig && refs->RightLegRig && refs->LeftLegRig &&
                refs->RightHandRig && refs->LeftHandRig && refs->headRig);
    for (RigConstraint* c : rider.rig->constraints()) EXPECT_TRUE(c->IsValid()) << c->gameObject()->name();
    EXPECT_EQ(rider.rig->constraints().size(), 8u);
    EXPECT_EQ(rider.rig->constraints().front(), refs->hipRig.get());  // the hips solve first
    EXPECT_TRUE(rider.animator->isHuman());

    GameObject* ragdoll = scenes::rider::BuildRiderRagdollTemplate(world, seat);
    const auto* reference = ragdoll->GetComponent<Torvik_Pro::RagdollReference>();
    ASSERT_NE(reference, nullptr);
    for (int i = 0; i < Torvik_Pro::RagdollReference::kBodyCount; ++i) EXPECT_NE(reference->body(i), nullptr) << i;
    const Animator* ragdollAnimator = ragdoll->GetComponent<Animator>();
    ASSERT_NE(ragdollAnimator, nullptr);
    // Compares presence, not position: a bone that both skeletons lack passes, while one mapped on
    // only one side fails and is named.
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const auto b = static_cast<HumanBodyBones>(i);
        EXPECT_EQ(ragdollAnimator->GetBoneTransform(b) != nullptr, rider.animator->GetBoneTransform(b) != nullptr)
            << HumanBoneName(b);
    }
}

TEST_F(RiderModelTest, HandsOnTheGripsFeetOnThePegsOrTheRoad) {
    // Moving forward at 6 selects the in-motion leg targets, so the feet are measured against
    // those and not the idle ones.
    Settle({0, 0, 6});
    const auto* t = rider.targets;
    EXPECT_NEAR(Vector3::Distance(BonePosition(HumanBodyBones::LeftHand), t->leftHandTarget->position()), 0, 0.01f);
    EXPECT_NEAR(Vector3::Distance(BonePosition(HumanBodyBones::RightHand), t->rightHandTarget->position()), 0, 0.01f);
    EXPECT_NEAR(Vector3::Distance(BonePosition(HumanBodyBones::LeftFoot), t->leftlegInMotionTarget->position()), 0,
                0.01f);
    EXPECT_NEAR(Vector3::Distance(BonePosition(HumanBodyBones::RightFoot), t->rightlegInMotionTarget->position()), 0,
                0.01f);
    // Knees ahead of the hips, toward their hints.
    EXPECT_GT(BonePosition(HumanBodyBones::LeftLowerLeg).z, BonePosition(HumanBodyBones::Hips).z);

    Settle({0, 0, 0});  // stopped: feet down beside the bike
    // The foot bone rests above the sole, so it should sit 0.06 to 0.10 above the road.
    EXPECT_NEAR(BonePosition(HumanBodyBones::LeftFoot).y, seat.groundY + 0.08f, 0.02f);
    // Left is negative x here, so the two checks put the feet more than 0.25 out on opposite
    // sides.
    EXPECT_LT(BonePosition(HumanBodyBones::LeftFoot).x, -0.25f);
    EXPECT_GT(BonePosition(HumanBodyBones::RightFoot).x, 0.25f);
}

// Compares the same rider upright and rolled at the same speed, so the difference comes from lean
// and steering alone. The hips are checked in the lean transform's local space, where the roll
// itself cancels out: an offset above 0.1 there means they really shifted on the seat. Taking the
// absolute value accepts either side.
TEST_F(RiderModelTest, TheRiderLeansWithTheBikeAndShiftsHisHipsIntoTheTurn) {
    Settle({0, 0, 8});
    const Vector3 headUpright = BonePosition(HumanBodyBones::Head);
    // A positive turn about z carries up toward negative x: a point 1.2 above the pivot moves to x
    // = -1.2 * sin 30° = -0.6, well past the 0.3 asked of the head.
    lean->setLocalRotation(Quaternion::Euler(0, 0, 30));  // the bike body rolls
    bike->CurrentSteerInput = 1;
    // Passes the same 30 degrees as the roll above, so the controller's number and the transform
    // agree. Settle leaves the steer input alone, so the 1 set before it holds throughout.
    Settle({0, 0, 8}, 30);
    const Vector3 head = BonePosition(HumanBodyBones::Head);
    // Rolled about the forward axis: the head has swung sideways, toward the lean.
    EXPECT_LT(head.x, headUpright.x - 0.3f);
    // The hands still hold the grips, which lean with the bike.
    EXPECT_NEAR(Vector3::Distance(BonePosition(HumanBodyBones::LeftHand), rider.targets->leftHandTarget->position()),
                0, 0.01f);
    // In the body's own frame the hips have moved off the centre line.
    EXPECT_GT(Mathf::Abs(lean->InverseTransformPoint(BonePosition(HumanBodyBones::Hips)).x), 0.1f);
}

}  // namespace
