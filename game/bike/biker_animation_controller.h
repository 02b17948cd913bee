#pragma once
// Poses the rider on a bike: every frame it moves the rider rig's live targets toward the pose
// points of the riding state that applies (idle, normal speed, high speed, in the air,
// reversing), eased, with lean offsets on top; the hands follow their grips at once, the knee
// hints spread with the lean, and two pose points walk the feet backwards for reversing. It
// reads the bike and writes nothing back.
#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace engine {
class Transform;
}

namespace Torvik_Pro {

class TorvikBikeControllerPro;

// What the pose reads from the bike in one frame.
struct BikerRideState {
    engine::Vector3 localBikeVelocity;  // m/s in the bike's heading frame (z forward)
    float currentLeanAngle = 0;         // degrees
    int CurrentSteerInput = 0;          // -1, 0, +1
    bool bikeIsGrounded = true;
    bool isDoingBurnout = false;
    float maxLeanAngle = 40;  // degrees, the bike's full lean
};

// Which pose point column each body part takes (the rules of the pose, without the easing).
enum class BikerPose { Idle, NormalSpeed, HighSpeed, InAir, Reverse, InMotion };
struct BikerPoseChoice {
    BikerPose hips = BikerPose::Idle;
    BikerPose spine = BikerPose::Idle;  // never InAir: the spine keeps its speed pose in the air
    BikerPose legs = BikerPose::Idle;   // Idle, InMotion or Reverse
    bool reverseHands = false;          // the hands take their reverse grips
};
// v: signed speed (negative backing); N, H: the normal and high speed thresholds.
BikerPoseChoice ChooseBikerPoses(float v, bool grounded, bool burnout, bool useReverseLegAnimation, float N,
                                 float H);

class BikerAnimationController final : public engine::Component {
public:
    // ---- settings ----
    engine::Ref<TorvikBikeControllerPro> bikeController;
    float maxHipPosOffset = 0.2f;        // m, sideways hip shift at full lean
    float maxHipRotOffset = 20.0f;       // degrees, hip roll at full lean
    float maxSpineRotOffset = 10.0f;     // degrees, spine roll at full lean
    float maxKneeOffset = 0.2f;          // m, outward knee shift at full lean
    float spineTipOffset = 10.0f;        // degrees, extra pitch of the spine tip
    float normalSpeedThreshold = 1.0f;   // m/s
    float highSpeedThreshold = 10.0f;    // m/s
    float leanSpeed = 20.0f;             // per second: lean fade and knee easing
    float transitionSpeed = 5.0f;        // per second: rig targets toward their pose points
    bool useReverseLegAnimation = true;
    float reverseStepHeight = 0.25f;     // m
    float reverseStepDistance = 0.5f;    // m, half a backward step
    float reverseStepSpeed = 5.0f;       // radians per second

    // ---- live rig targets ----
    engine::Ref<engine::Transform> hipTarget_rig;
    engine::Ref<engine::Transform> spineRootTarget_rig;
    engine::Ref<engine::Transform> spineTipTarget_rig;
    engine::Ref<engine::Transform> rightLegTarget_rig;
    engine::Ref<engine::Transform> rightLegHint_rig;
    engine::Ref<engine::Transform> leftLegTarget_rig;
    engine::Ref<engine::Transform> leftLegHint_rig;
    engine::Ref<engine::Transform> rightHandTarget_rig;
    engine::Ref<engine::Transform> leftHandTarget_rig;
    engine::Ref<engine::Transform> headLookAtTarget_rig;  // nothing moves it

    // ---- pose points ----
    engine::Ref<engine::Transform> hipIdleTarget;
    engine::Ref<engine::Transform> hipNormalSpeedTarget;
    engine::Ref<engine::Transform> hipHighSpeedTarget;
    engine::Ref<engine::Transform> hipInAirTarget;
    engine::Ref<engine::Transform> hipReverseTarget;
    engine::Ref<engine::Transform> spineIdleTarget;
    engine::Ref<engine::Transform> spineNormalSpeedTarget;
    engine::Ref<engine::Transform> spineHighSpeedTarget;
    engine::Ref<engine::Transform> spineReverseTarget;
    engine::Ref<engine::Transform> leftlegIdleTarget;
    engine::Ref<engine::Transform> leftlegInMotionTarget;
    engine::Ref<engine::Transform> leftlegReverseTarget;
    engine::Ref<engine::Transform> rightlegIdleTarget;
    engine::Ref<engine::Transform> rightlegInMotionTarget;
    engine::Ref<engine::Transform> rightlegReverseTarget;
    engine::Ref<engine::Transform> leftHandTarget;
    engine::Ref<engine::Transform> rightHandTarget;
    engine::Ref<engine::Transform> leftHandReverseTarget;
    engine::Ref<engine::Transform> rightHandReverseTarget;

    // ---- working state ----
    float currentSpeed = 0;      // m/s, signed
    float currentLeanAngle = 0;  // degrees
    engine::Vector3 leanPosOffsetForHip;
    engine::Vector3 leanRotOffsetForHip;    // degrees
    engine::Vector3 leanRotOffsetForSpine;  // degrees
    engine::Vector3 leftLegHint_InitalPos;
    engine::Vector3 rightLegHint_InitalPos;
    engine::Vector3 leftlegReverseTargetInitialPos;
    engine::Vector3 rightlegReverseTargetInitialPos;
    float leanLerp = 0;  // 0..1

    // One frame of the pose from a bike state: dt is the frame time, gameTime the scaled game
    // clock in seconds. LateUpdate runs it with the bike's state, after the bike's own frame.
    void Animate(const BikerRideState& bike, float dt, double gameTime);
    static BikerRideState ReadRideState(const TorvikBikeControllerPro& bike);

    void Start() override;
    void LateUpdate() override;
    void Inspect(engine::Inspector& in) override;

private:
    void Ease(engine::Transform* target, const engine::Transform* posePoint, const engine::Vector3& positionOffset,
              const engine::Vector3& rotationOffset, float dt) const;
    engine::Transform* HipPoint(BikerPose pose) const;
    engine::Transform* SpinePoint(BikerPose pose) const;
    void ReportMissingReferences();

    bool warnedNoBike_ = false;
    bool warnedZeroLean_ = false;
};

}  // namespace Torvik_Pro
