#pragma once
// The humanoid bone list in its fixed order. Retargeting code walks it by index (a ragdoll copies
// a live rider bone by bone), so the order is part of the contract: never reorder, only append
// before LastBone. LastBone is the end marker, not a bone.
#include <string_view>

namespace engine {

enum class HumanBodyBones : int {
    Hips = 0,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LeftToes,
    RightToes,
    LeftEye,
    RightEye,
    Jaw,
    LeftThumbProximal,
    LeftThumbIntermediate,
    LeftThumbDistal,
    LeftIndexProximal,
    LeftIndexIntermediate,
    LeftIndexDistal,
    LeftMiddleProximal,
    LeftMiddleIntermediate,
    LeftMiddleDistal,
    LeftRingProximal,
    LeftRingIntermediate,
    LeftRingDistal,
    LeftLittleProximal,
    LeftLittleIntermediate,
    LeftLittleDistal,
    RightThumbProximal,
    RightThumbIntermediate,
    RightThumbDistal,
    RightIndexProximal,
    RightIndexIntermediate,
    RightIndexDistal,
    RightMiddleProximal,
    RightMiddleIntermediate,
    RightMiddleDistal,
    RightRingProximal,
    RightRingIntermediate,
    RightRingDistal,
    RightLittleProximal,
    RightLittleIntermediate,
    RightLittleDistal,
    UpperChest,
    LastBone,
};

inline constexpr int kHumanBoneCount = static_cast<int>(HumanBodyBones::LastBone);

constexpr bool IsHumanBone(HumanBodyBones bone) {
    return static_cast<int>(bone) >= 0 && static_cast<int>(bone) < kHumanBoneCount;
}

// The bone's name as written above ("LeftUpperLeg"); "" for LastBone or a value out of range.
std::string_view HumanBoneName(HumanBodyBones bone);
// LastBone for a name that is not a bone.
HumanBodyBones HumanBoneFromName(std::string_view name);

}  // namespace engine
