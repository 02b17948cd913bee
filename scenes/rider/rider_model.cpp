/*
 * Builds a rider on the bike's leaning body and wires up everything that poses it. The skeleton
 * comes first, because the animator and the constraints need its bones. Next come two sets of
 * points: fixed poses for each riding state, and live targets that the rig's constraints pull the
 * bones towards. The pose component is filled last, with both sets and the bike controller, so it
 * links the state of the bike to the rig.
 */
#include "scenes/rider/rider_model.h"

#include "engine/anim/anim.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/bike/biker_animation_controller.h"
#include "game/bike/biker_animation_targets.h"
#include "game/bike/biker_rig_references.h"
#include "game/bike/torvik_bike_controller_pro.h"
#include "scenes/common/scene_object.h"

namespace scenes::rider {

using engine::HumanBodyBones;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using kit::Point;

namespace {

// Makes one limb solver as a child of the rig: the tip bone reaches for the target while the hint
// decides which way the middle joint bends. Calls must keep the order of the limbs, since each one
// appends its object to the rig.
engine::TwoBoneIKConstraint* Chain(engine::World& world, Transform* rig, const char* name, Transform* root,
                                   Transform* mid, Transform* tip, Transform* target, Transform* hint) {
    auto* c = world.CreateGameObject(name, rig)->AddComponent<engine::TwoBoneIKConstraint>();
    c->data.root = root;
    c->data.mid = mid;
    c->data.tip = tip;
    c->data.target = target;
    c->data.hint = hint;
    return c;
}

}  // namespace

// The rider is a child of leanBody, so it leans with the bike, and the seat's points are read in
// that local space. The bike pointer is only handed on to the pose component.
RiderParts BuildRider(engine::World& world, Transform* leanBody, Torvik_Pro::TorvikBikeControllerPro* bike,
                      const RiderSeat& seat, const RiderLook& look) {
    RiderParts parts;
    parts.root = world.CreateGameObject("Rider", leanBody);
    Transform* root = parts.root->transform();
    parts.bones = BuildRiderSkeleton(world, root, seat.hips, look);
    auto bone = [&](HumanBodyBones b) { return Bone(parts.bones, b); };

    parts.animator = parts.root->AddComponent<engine::Animator>();
    // Finds the bones by name below root, so the skeleton has to be built before this.
    parts.animator->humanoid().MapByBoneNames(root);
    parts.animator->setController(kit::BreathingController("Rider", "Riding"));

    // ---- pose points and live targets, siblings so local values carry over between them ----
    Transform* points = world.CreateGameObject("RigTargets", root)->transform();
    const Vector3 hips = seat.hips;
    // Leg targets drive the foot bones, which sit above the sole, so the feet are aimed 0.08 over
    // the ground.
    const float feetY = seat.groundY + 0.08f;
    const float chestY = hips.y + 0.4f;
    auto* targets = parts.root->AddComponent<Torvik_Pro::BikerAnimationTargets>();
    // The faster the ride, the lower and further forward the hips: at high speed 0.04 down, 0.08
    // ahead and pitched 15 degrees. In the air they rise by 0.12, and in reverse they slide back
    // by 0.06.
    targets->hipIdleTarget = Point(world, points, "HipIdle", hips);
    targets->hipNormalSpeedTarget = Point(world, points, "HipNormalSpeed", hips + Vector3(0, -0.02f, 0.04f), {8, 0, 0});
    targets->hipHighSpeedTarget = Point(world, points, "HipHighSpeed", hips + Vector3(0, -0.04f, 0.08f), {15, 0, 0});
    targets->hipInAirTarget = Point(world, points, "HipInAir", hips + Vector3(0, 0.12f, 0.05f), {10, 0, 0});
    targets->hipReverseTarget = Point(world, points, "HipReverse", hips + Vector3(0, 0, -0.06f));
    // The spine points share one position because the spine constraints use rotation. The forward
    // lean is what differs: 25 degrees at idle, 42 at high speed and 18 in reverse.
    targets->spineIdleTarget = Point(world, points, "SpineIdle", {0, chestY, hips.z}, {25, 0, 0});
    targets->spineNormalSpeedTarget = Point(world, points, "SpineNormalSpeed", {0, chestY, hips.z}, {30, 0, 0});
    targets->spineHighSpeedTarget = Point(world, points, "SpineHighSpeed", {0, chestY, hips.z}, {42, 0, 0});
    targets->spineReverseTarget = Point(world, points, "SpineReverse", {0, chestY, hips.z}, {18, 0, 0});
    // At idle and in reverse the feet are down beside the bike at x -0.34 and 0.34; in motion they
    // are on the pegs.
    targets->leftlegIdleTarget = Point(world, points, "LeftLegIdle", {-0.34f, feetY, hips.z + 0.05f});
    targets->leftlegInMotionTarget = Point(world, points, "LeftLegInMotion", seat.leftPeg);
    targets->leftlegReverseTarget = Point(world, points, "LeftLegReverse", {-0.34f, feetY, hips.z});
    targets->rightlegIdleTarget = Point(world, points, "RightLegIdle", {0.34f, feetY, hips.z + 0.05f});
    targets->rightlegInMotionTarget = Point(world, points, "RightLegInMotion", seat.rightPeg);
    targets->rightlegReverseTarget = Point(world, points, "RightLegReverse", {0.34f, feetY, hips.z});
    // Palms down on the bar, fingers forward: the hand bones point outward along x at rest.
    targets->leftHandTarget = Point(world, points, "LeftGrip", seat.leftGrip, {0, 90, 0});
    targets->rightHandTarget = Point(world, points, "RightGrip", seat.rightGrip, {0, -90, 0});
    // In reverse each hand moves 0.04 inwards, 0.02 up and 0.06 back. The x offset changes sign
    // between the sides because left is negative x.
    targets->leftHandReverseTarget =
        Point(world, points, "LeftGripReverse", seat.leftGrip + Vector3(0.04f, 0.02f, -0.06f), {0, 90, 0});
    targets->rightHandReverseTarget =
        Point(world, points, "RightGripReverse", seat.rightGrip + Vector3(-0.04f, 0.02f, -0.06f), {0, -90, 0});

    auto* refs = parts.root->AddComponent<Torvik_Pro::BikerRigReferences>();
    // The live targets start in a riding pose, with hips on the seat, feet on the pegs and hands
    // on the grips, so the rig has a sensible goal before anything moves them.
    refs->hipTarget = Point(world, points, "HipTarget", hips);
    refs->spineRootTarget = Point(world, points, "SpineRootTarget", {0, chestY, hips.z});
    refs->spineTipTarget = Point(world, points, "SpineTipTarget", {0, chestY + 0.2f, hips.z});
    refs->rightLegTarget = Point(world, points, "RightLegTarget", seat.rightPeg);
    // Knee hints lie 0.7 ahead of the hips so the knees bend forwards; the elbow hints below lie
    // far out to the sides and slightly behind, so the elbows point outwards.
    refs->rightLegHint = Point(world, points, "RightKneeHint", {0.24f, hips.y - 0.2f, hips.z + 0.7f});
    refs->leftLegTarget = Point(world, points, "LeftLegTarget", seat.leftPeg);
    refs->leftLegHint = Point(world, points, "LeftKneeHint", {-0.24f, hips.y - 0.2f, hips.z + 0.7f});
    refs->rightHandTarget = Point(world, points, "RightHandTarget", seat.rightGrip, {0, -90, 0});
    refs->rightHandHint = Point(world, points, "RightElbowHint", {0.7f, hips.y + 0.2f, hips.z - 0.1f});
    refs->leftHandTarget = Point(world, points, "LeftHandTarget", seat.leftGrip, {0, 90, 0});
    refs->leftHandHint = Point(world, points, "LeftElbowHint", {-0.7f, hips.y + 0.2f, hips.z - 0.1f});
    // Twelve units ahead, so a sideways shift of 1 turns the gaze by only about 5 degrees.
    refs->headLookAtTarget = Point(world, points, "HeadLookAt", {0, hips.y + 0.6f, 12});

    // ---- the rig, in evaluation order: hips, spine, legs, hands, head ----
    engine::GameObject* rigObject = world.CreateGameObject("Rig", root);
    parts.rig = rigObject->AddComponent<engine::Rig>();
    Transform* rig = rigObject->transform();

    // The hips go first because moving them carries the whole body. If the limbs were solved
    // earlier, the hips and spine would then drag the hands and feet off their targets.
    auto* hipRig = world.CreateGameObject("HipRig", rig)->AddComponent<engine::MultiParentConstraint>();
    hipRig->data.constrainedObject = bone(HumanBodyBones::Hips);
    hipRig->data.sources = {{refs->hipTarget, 1}};
    // Without kept offsets the hip bone takes the target's exact position and rotation, so the
    // pose points can be written as absolute hip poses.
    hipRig->data.maintainPositionOffset = hipRig->data.maintainRotationOffset = false;
    refs->hipRig = hipRig;

    auto* spineRoot = world.CreateGameObject("SpineRootRig", rig)->AddComponent<engine::MultiRotationConstraint>();
    spineRoot->data.constrainedObject = bone(HumanBodyBones::Spine);
    spineRoot->data.sources = {{refs->spineRootTarget, 1}};
    refs->spineRootRig = spineRoot;
    auto* spineTip = world.CreateGameObject("SpineTipRig", rig)->AddComponent<engine::MultiRotationConstraint>();
    spineTip->data.constrainedObject = bone(HumanBodyBones::Chest);
    spineTip->data.sources = {{refs->spineTipTarget, 1}};
    refs->spineTipRig = spineTip;

    refs->RightLegRig = Chain(world, rig, "RightLegRig", bone(HumanBodyBones::RightUpperLeg),
                              bone(HumanBodyBones::RightLowerLeg), bone(HumanBodyBones::RightFoot),
                              refs->rightLegTarget, refs->rightLegHint);
    refs->LeftLegRig = Chain(world, rig, "LeftLegRig", bone(HumanBodyBones::LeftUpperLeg),
                             bone(HumanBodyBones::LeftLowerLeg), bone(HumanBodyBones::LeftFoot), refs->leftLegTarget,
                             refs->leftLegHint);
    refs->RightHandRig = Chain(world, rig, "RightHandRig", bone(HumanBodyBones::RightUpperArm),
                               bone(HumanBodyBones::RightLowerArm), bone(HumanBodyBones::RightHand),
                               refs->rightHandTarget, refs->rightHandHint);
    refs->LeftHandRig = Chain(world, rig, "LeftHandRig", bone(HumanBodyBones::LeftUpperArm),
                              bone(HumanBodyBones::LeftLowerArm), bone(HumanBodyBones::LeftHand), refs->leftHandTarget,
                              refs->leftHandHint);

    auto* head = world.CreateGameObject("HeadRig", rig)->AddComponent<engine::MultiAimConstraint>();
    head->data.constrainedObject = bone(HumanBodyBones::Head);
    head->data.sources = {{refs->headLookAtTarget, 1}};
    // Limits how far the head turns towards its target, in degrees.
    head->data.maxAngle = 70;
    refs->headRig = head;

    // ---- the pose component ----
    auto* pose = parts.root->AddComponent<Torvik_Pro::BikerAnimationController>();
    pose->bikeController = bike;
    // Members ending in _rig receive the live targets; the members without it, further down,
    // receive the fixed pose points. Swapping the two would make the constraints follow the wrong
    // set.
    pose->hipTarget_rig = refs->hipTarget;
    pose->spineRootTarget_rig = refs->spineRootTarget;
    pose->spineTipTarget_rig = refs->spineTipTarget;
    pose->rightLegTarget_rig = refs->rightLegTarget;
    pose->rightLegHint_rig = refs->rightLegHint;
    pose->leftLegTarget_rig = refs->leftLegTarget;
    pose->leftLegHint_rig = refs->leftLegHint;
    pose->rightHandTarget_rig = refs->rightHandTarget;
    pose->leftHandTarget_rig = refs->leftHandTarget;
    pose->headLookAtTarget_rig = refs->headLookAtTarget;
    // Copied member by member under the same names. A new pose point has to be added both to the
    // targets above and here, or the pose component never receives it.
    pose->hipIdleTarget = targets->hipIdleTarget;
    pose->hipNormalSpeedTarget = targets->hipNormalSpeedTarget;
    pose->hipHighSpeedTarget = targets->hipHighSpeedTarget;
    pose->hipInAirTarget = targets->hipInAirTarget;
    pose->hipReverseTarget = targets->hipReverseTarget;
    pose->spineIdleTarget = targets->spineIdleTarget;
    pose->spineNormalSpeedTarget = targets->spineNormalSpeedTarget;
    pose->spineHighSpeedTarget = targets->spineHighSpeedTarget;
    pose->spineReverseTarget = targets->spineReverseTarget;
    pose->leftlegIdleTarget = targets->leftlegIdleTarget;
    pose->leftlegInMotionTarget = targets->leftlegInMotionTarget;
    pose->leftlegReverseTarget = targets->leftlegReverseTarget;
    pose->rightlegIdleTarget = targets->rightlegIdleTarget;
    pose->rightlegInMotionTarget = targets->rightlegInMotionTarget;
    pose->rightlegReverseTarget = targets->rightlegReverseTarget;
    pose->leftHandTarget = targets->leftHandTarget;
    pose->rightHandTarget = targets->rightHandTarget;
    pose->leftHandReverseTarget = targets->leftHandReverseTarget;
    pose->rightHandReverseTarget = targets->rightHandReverseTarget;

    parts.pose = pose;
    parts.targets = targets;
    parts.rigReferences = refs;
    return parts;
}

}  // namespace scenes::rider
