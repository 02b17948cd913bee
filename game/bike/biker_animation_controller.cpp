/*
 * Poses a rider on a bike by moving rig targets toward authored pose points. Each LateUpdate
 * copies the bike's state into a BikerRideState and hands it to Animate, which derives signed
 * speed and lean, has ChooseBikerPoses pick a pose for each body part, and eases hips, spine and
 * legs there while the hands snap to their grips. Start must run first, because it records the
 * rest positions that the knee and backward-step offsets are added to. A missing reference leaves
 * its own part of the pose alone and doesn't stop the others.
 */
#include "game/bike/biker_animation_controller.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/required_references.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "game/bike/torvik_bike_controller_pro.h"

namespace Torvik_Pro {

using engine::Mathf::Abs;
using engine::Mathf::Clamp;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Picks hips, spine and legs separately from the signed speed v and the thresholds N and H. It
// expects N to be no greater than H; otherwise hips and spine can disagree on the same speed. With
// N = 5 and H = 15, a grounded bike at 10 gets NormalSpeed hips and spine and InMotion legs. In
// the air at the same speed just the hips change, to InAir.
BikerPoseChoice ChooseBikerPoses(float v, bool grounded, bool burnout, bool useReverseLegAnimation, float N,
                                 float H) {
    // Speeds from -0.5 up to 0 don't count as backing, so a slight roll back doesn't flip the
    // pose. A burnout is excluded as well.
    const bool backing = v < -0.5f && !burnout;
    const bool reversing = backing && useReverseLegAnimation;
    BikerPoseChoice c;
    if (!grounded)
        c.hips = BikerPose::InAir;
    else if (v >= N)
        c.hips = v < H ? BikerPose::NormalSpeed : BikerPose::HighSpeed;
    else
        c.hips = reversing ? BikerPose::Reverse : BikerPose::Idle;

    if (v >= N && v < H)
        c.spine = BikerPose::NormalSpeed;
    else if (v >= H)
        c.spine = BikerPose::HighSpeed;
    else
        c.spine = reversing ? BikerPose::Reverse : BikerPose::Idle;

    if (v >= N || !grounded)
        c.legs = BikerPose::InMotion;
    else
        c.legs = reversing ? BikerPose::Reverse : BikerPose::Idle;

    // The hands follow backing alone, so they move to the reverse grips even when the reverse leg
    // animation is switched off or the bike is airborne.
    c.reverseHands = backing;
    return c;
}

// Gathers all that Animate needs from the bike, so the posing code works on plain values and never
// touches the controller.
BikerRideState BikerAnimationController::ReadRideState(const TorvikBikeControllerPro& bike) {
    BikerRideState s;
    s.localBikeVelocity = bike.localBikeVelocity();
    s.currentLeanAngle = bike.currentLeanAngle();
    s.CurrentSteerInput = bike.CurrentSteerInput();
    s.bikeIsGrounded = bike.bikeIsGrounded;
    s.isDoingBurnout = bike.isDoingBurnout();
    s.maxLeanAngle = bike.bikeSettings.maxLeanAngle;
    return s;
}

// Puts hips, spine and feet at their idle points at once, so the first frames don't show the rig
// easing in from wherever it was authored. Local values are copied, which matches the idle pose
// only if target and idle point have equivalent parents.
void BikerAnimationController::Start() {
    ReportMissingReferences();
    if (leftLegHint_rig) leftLegHint_InitalPos = leftLegHint_rig->localPosition();
    if (rightLegHint_rig) rightLegHint_InitalPos = rightLegHint_rig->localPosition();
    if (hipTarget_rig && hipIdleTarget)
        hipTarget_rig->SetLocalPositionAndRotation(hipIdleTarget->localPosition(), hipIdleTarget->localRotation());
    if (spineIdleTarget) {
        if (spineRootTarget_rig) spineRootTarget_rig->setLocalRotation(spineIdleTarget->localRotation());
        if (spineTipTarget_rig) spineTipTarget_rig->setLocalRotation(spineIdleTarget->localRotation());
    }
    if (rightLegTarget_rig && rightlegIdleTarget) rightLegTarget_rig->setLocalPosition(rightlegIdleTarget->localPosition());
    if (leftLegTarget_rig && leftlegIdleTarget) leftLegTarget_rig->setLocalPosition(leftlegIdleTarget->localPosition());
    // These rest positions are the centre of the walking motion. They must be read before Animate
    // first moves the reverse targets, or the step would be built around an already shifted point.
    if (leftlegReverseTarget) leftlegReverseTargetInitialPos = leftlegReverseTarget->localPosition();
    if (rightlegReverseTarget) rightlegReverseTargetInitialPos = rightlegReverseTarget->localPosition();
}

void BikerAnimationController::ReportMissingReferences() {
    const std::string missing = engine::UnsetRequiredFields(*this);
    if (!missing.empty())
        engine::Log::Warning("BikerAnimationController on '" + gameObject()->name() + "' lacks " + missing +
                             "; those parts of the pose are left as they are");
}

// The missing-bike warning is given once for the life of the component, not on each frame.
void BikerAnimationController::LateUpdate() {
    const TorvikBikeControllerPro* bike = bikeController.get();
    if (!bike) {
        if (!warnedNoBike_)
            engine::Log::Warning("BikerAnimationController on '" + gameObject()->name() + "' has no bike to follow");
        warnedNoBike_ = true;
        return;
    }
    const engine::TimeState& time = world().time();
    Animate(ReadRideState(*bike), time.deltaTime, time.time);
}

// Poses without a hip point of their own, such as InMotion, fall back to idle. The result can be
// null, which Ease accepts by doing nothing.
Transform* BikerAnimationController::HipPoint(BikerPose pose) const {
    switch (pose) {
        case BikerPose::InAir: return hipInAirTarget.get();
        case BikerPose::NormalSpeed: return hipNormalSpeedTarget.get();
        case BikerPose::HighSpeed: return hipHighSpeedTarget.get();
        case BikerPose::Reverse: return hipReverseTarget.get();
        default: return hipIdleTarget.get();
    }
}

// There is no airborne spine point: InAir would land on idle, and ChooseBikerPoses picks the spine
// from speed alone.
Transform* BikerAnimationController::SpinePoint(BikerPose pose) const {
    switch (pose) {
        case BikerPose::NormalSpeed: return spineNormalSpeedTarget.get();
        case BikerPose::HighSpeed: return spineHighSpeedTarget.get();
        case BikerPose::Reverse: return spineReverseTarget.get();
        default: return spineIdleTarget.get();
    }
}

// Moves the target a fraction of the remaining way in world space, so it slows as it gets close.
// The position offset is in the pose point's local space, and the rotation offset turns about the
// pose point's own axes.
void BikerAnimationController::Ease(Transform* target, const Transform* posePoint, const Vector3& positionOffset,
                                    const Vector3& rotationOffset, float dt) const {
    if (!target || !posePoint) return;
    // With transitionSpeed 5 and a 0.02 s frame, t is 0.1, a tenth of the remaining gap. The clamp
    // keeps a long frame from overshooting the goal.
    const float t = Clamp(dt * transitionSpeed, 0.0f, 1.0f);
    const Vector3 goalPosition = posePoint->TransformPoint(positionOffset);
    const Quaternion goalRotation = posePoint->rotation() * Quaternion::Euler(rotationOffset);
    // Both read before the one write: a read between two writes would recompute the target's
    // world pose for nothing (a world rotation does not depend on any position).
    target->SetPositionAndRotation(Vector3::Lerp(target->position(), goalPosition, t),
                                   Quaternion::Slerp(target->rotation(), goalRotation, t));
}

// Takes all its input as arguments, but carries leanLerp and the rig's current transforms from one
// call to the next. The order matters: lean offsets feed hips and spine, and the pose choice feeds
// steps 3 to 6.
void BikerAnimationController::Animate(const BikerRideState& bike, float dt, double gameTime) {
    // A bad time step becomes zero, which freezes the easing; the hands and the backward walk are
    // still placed.
    if (!std::isfinite(dt) || dt < 0) dt = 0;

    // 1. Speed and lean.
    const Vector3 v3 = bike.localBikeVelocity;
    // The size covers all three axes and just the sign comes from z: a velocity of (3, 0, -4)
    // gives -5.
    currentSpeed = v3.z < 0 ? -v3.magnitude() : v3.magnitude();
    currentLeanAngle = bike.currentLeanAngle;
    // A bike authored with no lean at all would divide by zero here: its rider sits upright.
    float f = 0;
    if (Abs(bike.maxLeanAngle) > 1e-6f) {
        f = currentLeanAngle / bike.maxLeanAngle;
    } else if (!warnedZeroLean_) {
        warnedZeroLean_ = true;
        engine::Log::Warning("BikerAnimationController on '" + gameObject()->name() +
                             "': the bike's maxLeanAngle is 0, so the rider does not lean");
    }
    // A lean angle that isn't finite would spread through the offsets into the rig, so it counts
    // as upright.
    if (!std::isfinite(f)) f = 0;
    const float v = currentSpeed;
    const float N = normalSpeedThreshold;
    const float H = highSpeedThreshold;

    // 2. Lean offsets.
    const float steer = bike.CurrentSteerInput != 0 ? 1.0f : 0.0f;
    // Any steering input, however small, pulls leanLerp toward 1, and none lets it sink back to 0.
    // It scales the hip roll alone; the hip shift and spine roll follow the lean angle directly.
    leanLerp = engine::Mathf::Lerp(leanLerp, steer, Clamp(dt * leanSpeed, 0.0f, 1.0f));
    // The sideways shift changes side with the lean, while the drop is downward for either side.
    // With f = 0.5 and maxHipPosOffset = 0.2 the hips move by -0.1 in x and -0.05 in y.
    leanPosOffsetForHip = Vector3(-f * maxHipPosOffset, -Abs(f * maxHipPosOffset * 0.5f), 0);
    leanRotOffsetForHip = Vector3(0, 0, f * maxHipRotOffset * leanLerp);
    leanRotOffsetForSpine = Vector3(0, 0, f * maxSpineRotOffset);

    const BikerPoseChoice pose =
        ChooseBikerPoses(v, bike.bikeIsGrounded, bike.isDoingBurnout, useReverseLegAnimation, N, H);

    // 3. Hips.
    Ease(hipTarget_rig.get(), HipPoint(pose.hips), leanPosOffsetForHip, leanRotOffsetForHip, dt);

    // 4. Spine: root and tip toward the same point, the tip pitched further.
    const Transform* spinePoint = SpinePoint(pose.spine);
    Ease(spineRootTarget_rig.get(), spinePoint, Vector3::zero(), leanRotOffsetForSpine, dt);
    // The tip gets the root's lean plus spineTipOffset about x, so the upper body bends even when
    // the bike is upright.
    const Vector3 tipOffset(spineTipOffset + leanRotOffsetForSpine.x, leanRotOffsetForSpine.y,
                            leanRotOffsetForSpine.z);
    Ease(spineTipTarget_rig.get(), spinePoint, Vector3::zero(), tipOffset, dt);

    // 5. Legs, right first.
    const Transform* rightLeg = pose.legs == BikerPose::InMotion ? rightlegInMotionTarget.get()
                                : pose.legs == BikerPose::Reverse ? rightlegReverseTarget.get()
                                                                  : rightlegIdleTarget.get();
    const Transform* leftLeg = pose.legs == BikerPose::InMotion ? leftlegInMotionTarget.get()
                               : pose.legs == BikerPose::Reverse ? leftlegReverseTarget.get()
                                                                 : leftlegIdleTarget.get();
    // While reversing, these goals are the points step 8 placed on the previous call, so the feet
    // trail the walk by one frame.
    Ease(rightLegTarget_rig.get(), rightLeg, Vector3::zero(), Vector3::zero(), dt);
    Ease(leftLegTarget_rig.get(), leftLeg, Vector3::zero(), Vector3::zero(), dt);

    // 6. Hands: straight onto their grips.
    const Transform* rightGrip = pose.reverseHands ? rightHandReverseTarget.get() : rightHandTarget.get();
    const Transform* leftGrip = pose.reverseHands ? leftHandReverseTarget.get() : leftHandTarget.get();
    if (Transform* t = rightHandTarget_rig.get(); t && rightGrip)
        t->SetPositionAndRotation(rightGrip->position(), rightGrip->rotation());
    if (Transform* t = leftHandTarget_rig.get(); t && leftGrip)
        t->SetPositionAndRotation(leftGrip->position(), leftGrip->rotation());

    // 7. Knees spread outward with the lean, whichever way the bike leans.
    const float a = Abs(f);
    const float k = maxKneeOffset * a;
    // The spread grows with the square of the lean up to full lean, then linearly. With
    // maxKneeOffset = 0.4, f = 0.5 gives 0.1, f = 1 gives 0.4 and f = 1.5 gives 0.6, so small
    // leans barely move the knees.
    const float kt = k * engine::Mathf::Min(a, 1.0f);
    const float kneeRate = Clamp(dt * leanSpeed, 0.0f, 1.0f);
    // The goal is built from the recorded rest position, not the current one, so the offset
    // doesn't add up over frames.
    if (Transform* t = leftLegHint_rig.get())
        t->setLocalPosition(Vector3::Lerp(t->localPosition(), leftLegHint_InitalPos + Vector3(-kt, 0, 0), kneeRate));
    if (Transform* t = rightLegHint_rig.get())
        t->setLocalPosition(Vector3::Lerp(t->localPosition(), rightLegHint_InitalPos + Vector3(kt, 0, 0), kneeRate));

    // 8. The backward walk runs all the time; the legs only follow it while reversing.
    const double phi = gameTime * static_cast<double>(reverseStepSpeed);
    // One cycle of a foot: from 0 to pi it lifts and swings from +reverseStepDistance to
    // -reverseStepDistance in z; from pi to 2 pi the clamp holds the height at zero while it
    // slides forward again. At pi / 2 it is at full reverseStepHeight, with z at 0.
    auto step = [this](double p) {
        return Vector3(0, reverseStepHeight * Clamp(static_cast<float>(std::sin(p)), 0.0f, 1.0f),
                       reverseStepDistance * static_cast<float>(std::cos(p)));
    };
    if (Transform* t = leftlegReverseTarget.get()) t->setLocalPosition(leftlegReverseTargetInitialPos + step(phi));
    // Half a cycle apart, one foot is lifted while the other is down.
    if (Transform* t = rightlegReverseTarget.get())
        t->setLocalPosition(rightlegReverseTargetInitialPos + step(phi + std::numbers::pi));
}

// Publishes the fields by name. Those marked Required are the ones whose absence leaves part of
// the pose unmoved, so a new pose point needs its mark here as well as its use in Animate.
void BikerAnimationController::Inspect(engine::Inspector& in) {
    in.Field("bikeController", bikeController, engine::Required);
    in.Field("maxHipPosOffset", maxHipPosOffset);
    in.Field("maxHipRotOffset", maxHipRotOffset);
    in.Field("maxSpineRotOffset", maxSpineRotOffset);
    in.Field("maxKneeOffset", maxKneeOffset);
    in.Field("spineTipOffset", spineTipOffset);
    in.Field("normalSpeedThreshold", normalSpeedThreshold);
    in.Field("highSpeedThreshold", highSpeedThreshold);
    in.Field("leanSpeed", leanSpeed);
    in.Field("transitionSpeed", transitionSpeed);
    in.Field("useReverseLegAnimation", useReverseLegAnimation);
    in.Field("reverseStepHeight", reverseStepHeight);
    in.Field("reverseStepDistance", reverseStepDistance);
    in.Field("reverseStepSpeed", reverseStepSpeed);
    // The live rig targets and the pose points they ease toward: the pose needs every one
    // but the head target, which nothing moves.
    in.Field("hipTarget_rig", hipTarget_rig, engine::Required);
    in.Field("spineRootTarget_rig", spineRootTarget_rig, engine::Required);
    in.Field("spineTipTarget_rig", spineTipTarget_rig, engine::Required);
    in.Field("rightLegTarget_rig", rightLegTarget_rig, engine::Required);
    in.Field("rightLegHint_rig", rightLegHint_rig, engine::Required);
    in.Field("leftLegTarget_rig", leftLegTarget_rig, engine::Required);
    in.Field("leftLegHint_rig", leftLegHint_rig, engine::Required);
    in.Field("rightHandTarget_rig", rightHandTarget_rig, engine::Required);
    in.Field("leftHandTarget_rig", leftHandTarget_rig, engine::Required);
    in.Field("headLookAtTarget_rig", headLookAtTarget_rig);
    in.Field("hipIdleTarget", hipIdleTarget, engine::Required);
    in.Field("hipNormalSpeedTarget", hipNormalSpeedTarget, engine::Required);
    in.Field("hipHighSpeedTarget", hipHighSpeedTarget, engine::Required);
    in.Field("hipInAirTarget", hipInAirTarget, engine::Required);
    in.Field("hipReverseTarget", hipReverseTarget, engine::Required);
    in.Field("spineIdleTarget", spineIdleTarget, engine::Required);
    in.Field("spineNormalSpeedTarget", spineNormalSpeedTarget, engine::Required);
    in.Field("spineHighSpeedTarget", spineHighSpeedTarget, engine::Required);
    in.Field("spineReverseTarget", spineReverseTarget, engine::Required);
    in.Field("leftlegIdleTarget", leftlegIdleTarget, engine::Required);
    in.Field("leftlegInMotionTarget", leftlegInMotionTarget, engine::Required);
    in.Field("leftlegReverseTarget", leftlegReverseTarget, engine::Required);
    in.Field("rightlegIdleTarget", rightlegIdleTarget, engine::Required);
    in.Field("rightlegInMotionTarget", rightlegInMotionTarget, engine::Required);
    in.Field("rightlegReverseTarget", rightlegReverseTarget, engine::Required);
    in.Field("leftHandTarget", leftHandTarget, engine::Required);
    in.Field("rightHandTarget", rightHandTarget, engine::Required);
    in.Field("leftHandReverseTarget", leftHandReverseTarget, engine::Required);
    in.Field("rightHandReverseTarget", rightHandReverseTarget, engine::Required);
    // From here on the values are working state, not settings. Animate recomputes the speed, lean
    // angle and lean offsets on every call, Start records the rest positions, and leanLerp
    // continues from its last value.
    in.Field("currentSpeed", currentSpeed);
    in.Field("currentLeanAngle", currentLeanAngle);
    in.Field("leanPosOffsetForHip", leanPosOffsetForHip);
    in.Field("leanRotOffsetForHip", leanRotOffsetForHip);
    in.Field("leanRotOffsetForSpine", leanRotOffsetForSpine);
    in.Field("leftLegHint_InitalPos", leftLegHint_InitalPos);
    in.Field("rightLegHint_InitalPos", rightLegHint_InitalPos);
    in.Field("leftlegReverseTargetInitialPos", leftlegReverseTargetInitialPos);
    in.Field("rightlegReverseTargetInitialPos", rightlegReverseTargetInitialPos);
    in.Field("leanLerp", leanLerp);
}

}  // namespace Torvik_Pro
