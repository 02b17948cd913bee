#pragma once
// The procedural rider's skeleton, shared by the live rider and its ragdoll so that the two
// humanoid maps line up bone for bone: the same bones, names, rest offsets and looks. Bones
// are named after the humanoid bone list, so HumanoidMap::MapByBoneNames maps them.
#include <array>

#include "engine/anim/human_bones.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace scenes::rider {

struct RiderLook {
    engine::Color jacket{0.85f, 0.25f, 0.12f, 1};
    engine::Color trousers{0.16f, 0.18f, 0.26f, 1};
    engine::Color skin{0.86f, 0.68f, 0.55f, 1};
    engine::Color helmet{0.95f, 0.78f, 0.1f, 1};
    engine::Color boots{0.12f, 0.1f, 0.09f, 1};
    engine::Color gloves{0.15f, 0.15f, 0.15f, 1};
};

// Rest offsets of each bone from its parent joint, metres (x right, y up, z forward). The rest
// pose stands with the legs straight down and the arms out to the sides.
struct RiderProportions {
    static constexpr float kSpine = 0.10f;      // hips -> spine
    static constexpr float kChest = 0.18f;      // spine -> chest
    static constexpr float kNeck = 0.22f;       // chest -> neck
    static constexpr float kHead = 0.08f;       // neck -> head
    static constexpr float kShoulderX = 0.07f;  // chest -> shoulder, sideways
    static constexpr float kShoulderY = 0.17f;
    static constexpr float kUpperArmX = 0.10f;  // shoulder -> upper arm
    static constexpr float kUpperArm = 0.31f;   // upper arm -> lower arm
    static constexpr float kLowerArm = 0.29f;   // lower arm -> hand
    static constexpr float kHipX = 0.10f;       // hips -> upper leg, sideways
    static constexpr float kHipY = -0.04f;
    static constexpr float kUpperLeg = 0.43f;   // upper leg -> lower leg
    static constexpr float kLowerLeg = 0.43f;   // lower leg -> foot
};

// The bones that exist (the rest read null), indexed by HumanBodyBones.
using RiderBones = std::array<engine::Transform*, engine::kHumanBoneCount>;

inline engine::Transform* Bone(const RiderBones& bones, engine::HumanBodyBones b) {
    return bones[static_cast<size_t>(b)];
}

// Builds the bones under `parent` with the hips at `hipsLocal` (in parent's frame) and hangs
// the flat-coloured body parts on them: boxes for pelvis, torso, hands and feet, capsules for
// the limbs, spheres for the head and helmet.
RiderBones BuildRiderSkeleton(engine::World& world, engine::Transform* parent, const engine::Vector3& hipsLocal,
                              const RiderLook& look);

}  // namespace scenes::rider
