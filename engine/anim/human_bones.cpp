/*
 * Translates between humanoid bone values and their text names through one constant table, in
 * which a bone's enum value is its index. Both lookups read that table, so a name given by one is
 * understood by the other.
 */
#include "engine/anim/human_bones.h"

#include <array>

namespace engine {

namespace {
// Entry order must match HumanBodyBones, as the index is the sole link between a string and its
// bone. A bone added to the enum but not here would still compile and leave an empty name in the
// last slot.
constexpr std::array<std::string_view, kHumanBoneCount> kNames = {
    "Hips",
    "LeftUpperLeg",
    "RightUpperLeg",
    "LeftLowerLeg",
    "RightLowerLeg",
    "LeftFoot",
    "RightFoot",
    "Spine",
    "Chest",
    "Neck",
    "Head",
    "LeftShoulder",
    "RightShoulder",
    "LeftUpperArm",
    "RightUpperArm",
    "LeftLowerArm",
    "RightLowerArm",
    "LeftHand",
    "RightHand",
    "LeftToes",
    "RightToes",
    "LeftEye",
    "RightEye",
    "Jaw",
    "LeftThumbProximal",
    "LeftThumbIntermediate",
    "LeftThumbDistal",
    "LeftIndexProximal",
    "LeftIndexIntermediate",
    "LeftIndexDistal",
    "LeftMiddleProximal",
    "LeftMiddleIntermediate",
    "LeftMiddleDistal",
    "LeftRingProximal",
    "LeftRingIntermediate",
    "LeftRingDistal",
    "LeftLittleProximal",
    "LeftLittleIntermediate",
    "LeftLittleDistal",
    "RightThumbProximal",
    "RightThumbIntermediate",
    "RightThumbDistal",
    "RightIndexProximal",
    "RightIndexIntermediate",
    "RightIndexDistal",
    "RightMiddleProximal",
    "RightMiddleIntermediate",
    "RightMiddleDistal",
    "RightRingProximal",
    "RightRingIntermediate",
    "RightRingDistal",
    "RightLittleProximal",
    "RightLittleIntermediate",
    "RightLittleDistal",
    "UpperChest",
};
}  // namespace

std::string_view HumanBoneName(HumanBodyBones bone) {
    return IsHumanBone(bone) ? kNames[static_cast<size_t>(bone)] : std::string_view();
}

HumanBodyBones HumanBoneFromName(std::string_view name) {
    // Linear scan with an exact, case-sensitive match: "Spine" gives value 7, while "spine" falls
    // through to LastBone.
    for (int i = 0; i < kHumanBoneCount; ++i)
        if (kNames[static_cast<size_t>(i)] == name) return static_cast<HumanBodyBones>(i);
    return HumanBodyBones::LastBone;
}

}  // namespace engine
