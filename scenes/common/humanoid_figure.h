#pragma once
// The game's procedural humanoid: the skeleton every person of the game stands on (the rider,
// his crash ragdoll, cooks, customers, the menu's characters), so that their humanoid maps line
// up bone for bone: the same bones, names, rest offsets and looks. Bones are named after the
// humanoid bone list, so HumanoidMap::MapByBoneNames maps them; the flat-coloured body parts
// hang on the bones, so whatever turns a bone turns its part.
#include <array>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/anim/human_bones.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace scenes::kit {

struct FigureLook {
    engine::Color jacket{0.85f, 0.25f, 0.12f, 1};
    engine::Color trousers{0.16f, 0.18f, 0.26f, 1};
    engine::Color skin{0.86f, 0.68f, 0.55f, 1};
    engine::Color helmet{0.95f, 0.78f, 0.1f, 1};
    engine::Color boots{0.12f, 0.1f, 0.09f, 1};
    engine::Color gloves{0.15f, 0.15f, 0.15f, 1};
    // Without a helmet the head gets hair of this colour, and the hands are bare.
    bool wearsHelmet = true;
    engine::Color hair{0.22f, 0.14f, 0.08f, 1};
    std::string outfit = "Rider";  // names the materials: "Rider Jacket", "Rider Skin", ...
};

// Rest offsets of each bone from its parent joint, metres (x right, y up, z forward). The rest
// pose stands with the legs straight down and the arms out to the sides.
struct FigureProportions {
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
    // Hips above the soles when standing: the legs, and the boot below the ankle.
    static constexpr float kStandingHipsHeight = -kHipY + kUpperLeg + kLowerLeg + 0.075f;
};

// The bones that exist (the rest read null), indexed by HumanBodyBones.
using FigureBones = std::array<engine::Transform*, engine::kHumanBoneCount>;

inline engine::Transform* Bone(const FigureBones& bones, engine::HumanBodyBones b) {
    return bones[static_cast<size_t>(b)];
}

// Builds the bones under `parent` with the hips at `hipsLocal` (in parent's frame) and hangs
// the flat-coloured body parts on them: boxes for pelvis, torso, hands and feet, capsules for
// the limbs, spheres for the head and helmet.
FigureBones BuildFigure(engine::World& world, engine::Transform* parent, const engine::Vector3& hipsLocal,
                        const FigureLook& look);

// A controller with one looping state, a slow breath (the chest swells a little): enough life
// for a figure whose bones a rig or nothing else moves. The rig only turns bones, so scale is
// free.
engine::AnimatorControllerPtr BreathingController(const std::string& controllerName, const std::string& stateName);

}  // namespace scenes::kit
