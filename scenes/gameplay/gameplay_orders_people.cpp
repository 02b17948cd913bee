// The people of an order move: a walk on the base layer (legs and arms swinging, a small bob)
// and, on layer 1, the arms held forward round a bag. One controller serves the cooks, the
// customers and the on-foot player; the player's controller feeds it its speed.
#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "scenes/gameplay/gameplay_orders.h"

namespace scenes::gameplay {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::ClipProperty;
using engine::HumanBodyBones;
using engine::OscillationCurve;

namespace {

constexpr float kStride = 0.8f;  // seconds per step cycle
constexpr float kWalkSpeed = 0.3f;  // m/s above which the player walks

std::shared_ptr<AnimationClip> BreathClip() {
    auto clip = std::make_shared<AnimationClip>("Breathe");
    engine::ClipTrack& chest = clip->AddBoneTrack(HumanBodyBones::Chest, ClipProperty::LocalScale);
    chest.x = OscillationCurve(0.015f, 3.2f, 1.0f);
    chest.z = OscillationCurve(0.03f, 3.2f, 1.0f);
    return clip;
}

std::shared_ptr<AnimationClip> WalkClip() {
    auto clip = std::make_shared<AnimationClip>("Walk");
    auto swing = [&](HumanBodyBones bone, float degrees, float phase) {
        engine::ClipTrack& t = clip->AddBoneTrack(bone, ClipProperty::LocalEulerAngles);
        t.x = OscillationCurve(degrees, kStride, 0, phase);
    };
    swing(HumanBodyBones::LeftUpperLeg, 28, 0);
    swing(HumanBodyBones::RightUpperLeg, 28, 180);
    // The knee bends on the way forward only.
    engine::ClipTrack& leftKnee = clip->AddBoneTrack(HumanBodyBones::LeftLowerLeg, ClipProperty::LocalEulerAngles);
    leftKnee.x = OscillationCurve(18, kStride, 18, 90);
    engine::ClipTrack& rightKnee = clip->AddBoneTrack(HumanBodyBones::RightLowerLeg, ClipProperty::LocalEulerAngles);
    rightKnee.x = OscillationCurve(18, kStride, 18, 270);
    swing(HumanBodyBones::LeftUpperArm, 22, 180);
    swing(HumanBodyBones::RightUpperArm, 22, 0);
    engine::ClipTrack& hips = clip->AddBoneTrack(HumanBodyBones::Hips, ClipProperty::LocalPosition);
    hips.y = OscillationCurve(0.025f, kStride * 0.5f, 0);
    return clip;
}

// Both arms forward and a little down, elbows bent: the hands meet round a bag in front.
std::shared_ptr<AnimationClip> CarryClip() {
    auto clip = std::make_shared<AnimationClip>("Carry");
    auto hold = [&](HumanBodyBones bone, float x, float y, float z) {
        engine::ClipTrack& t = clip->AddBoneTrack(bone, ClipProperty::LocalEulerAngles);
        t.x = AnimationCurve::Constant(0, 1, x);
        t.y = AnimationCurve::Constant(0, 1, y);
        t.z = AnimationCurve::Constant(0, 1, z);
    };
    hold(HumanBodyBones::LeftUpperArm, 0, 70, 35);
    hold(HumanBodyBones::RightUpperArm, 0, -70, -35);
    hold(HumanBodyBones::LeftLowerArm, 0, 40, 0);
    hold(HumanBodyBones::RightLowerArm, 0, -40, 0);
    return clip;
}

engine::AnimatorControllerPtr MakeController(bool bySpeed) {
    auto controller = std::make_shared<engine::AnimatorController>(bySpeed ? "WalkBySpeedAndCarry" : "WalkAndCarry");
    if (bySpeed) controller->AddParameter("Speed", engine::AnimatorParameterType::Float);
    {
        engine::AnimatorLayer& base = controller->AddLayer("Base Layer");
        base.AddState("Idle", BreathClip());
        base.AddState("Walk", WalkClip());
        if (bySpeed) {
            base.AddTransition("Idle", "Walk", 0.15f).conditions.push_back({"Speed", engine::AnimatorConditionMode::Greater, kWalkSpeed});
            base.AddTransition("Walk", "Idle", 0.2f).conditions.push_back({"Speed", engine::AnimatorConditionMode::Less, kWalkSpeed});
        }
    }
    // Added last: a new layer moves the ones before it.
    controller->AddLayer("Carry", 0).AddState("Carry", CarryClip());
    return controller;
}

}  // namespace

void GiveWalkAndCarry(engine::Animator& animator, bool carrying, bool walksBySpeed) {
    static const engine::AnimatorControllerPtr played = MakeController(false);
    static const engine::AnimatorControllerPtr bySpeed = MakeController(true);
    animator.setController(walksBySpeed ? bySpeed : played);
    animator.SetLayerWeight(1, carrying ? 1.0f : 0.0f);
}

}  // namespace scenes::gameplay
