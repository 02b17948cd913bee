/*
 * Builds a figure in two passes: first a tree of empty bone nodes from a table, then meshes hung
 * on those nodes as children. The second pass finds its bones through the array filled by the
 * first, so the bones must all exist before a part is attached. Bones are placed without rotation,
 * which lets part offsets be read along the figure's own axes in the rest pose. A separate
 * function makes the idle breathing animation, which addresses the chest by its humanoid bone and
 * so needs no pointer to a figure.
 */
#include "scenes/common/humanoid_figure.h"

#include <memory>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/material.h"
#include "engine/graphics/primitive_mesh.h"
#include "scenes/common/scene_object.h"

namespace scenes::kit {

using engine::HumanBodyBones;
using engine::Transform;
using P = FigureProportions;

namespace {

// One row of the skeleton table: a bone, the bone it hangs on, and its rest position in that
// parent's frame.
struct BoneSpec {
    HumanBodyBones bone;
    HumanBodyBones parent;  // LastBone: the skeleton's parent
    // Unused for the hips, whose position comes from the caller's hipsLocal.
    Vector3 offset;
};

// Parents before children, so each bone's parent exists when it is made.
const BoneSpec kBones[] = {
    {HumanBodyBones::Hips, HumanBodyBones::LastBone, {}},
    {HumanBodyBones::Spine, HumanBodyBones::Hips, {0, P::kSpine, 0}},
    {HumanBodyBones::Chest, HumanBodyBones::Spine, {0, P::kChest, 0}},
    {HumanBodyBones::Neck, HumanBodyBones::Chest, {0, P::kNeck, 0}},
    {HumanBodyBones::Head, HumanBodyBones::Neck, {0, P::kHead, 0}},
    {HumanBodyBones::LeftShoulder, HumanBodyBones::Chest, {-P::kShoulderX, P::kShoulderY, 0}},
    {HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftShoulder, {-P::kUpperArmX, 0, 0}},
    {HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftUpperArm, {-P::kUpperArm, 0, 0}},
    {HumanBodyBones::LeftHand, HumanBodyBones::LeftLowerArm, {-P::kLowerArm, 0, 0}},
    {HumanBodyBones::RightShoulder, HumanBodyBones::Chest, {P::kShoulderX, P::kShoulderY, 0}},
    {HumanBodyBones::RightUpperArm, HumanBodyBones::RightShoulder, {P::kUpperArmX, 0, 0}},
    {HumanBodyBones::RightLowerArm, HumanBodyBones::RightUpperArm, {P::kUpperArm, 0, 0}},
    {HumanBodyBones::RightHand, HumanBodyBones::RightLowerArm, {P::kLowerArm, 0, 0}},
    {HumanBodyBones::LeftUpperLeg, HumanBodyBones::Hips, {-P::kHipX, P::kHipY, 0}},
    {HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftUpperLeg, {0, -P::kUpperLeg, 0}},
    {HumanBodyBones::LeftFoot, HumanBodyBones::LeftLowerLeg, {0, -P::kLowerLeg, 0}},
    {HumanBodyBones::RightUpperLeg, HumanBodyBones::Hips, {P::kHipX, P::kHipY, 0}},
    {HumanBodyBones::RightLowerLeg, HumanBodyBones::RightUpperLeg, {0, -P::kUpperLeg, 0}},
    {HumanBodyBones::RightFoot, HumanBodyBones::RightLowerLeg, {0, -P::kLowerLeg, 0}},
};

void Part(engine::World& world, Transform* bone, const std::string& name, engine::MeshPtr mesh,
          const Vector3& centre, const engine::MaterialPtr& material) {
    Make(world, name, bone).At(centre).Mesh(std::move(mesh), material);
}

// A capsule covering the segment from the bone's joint to `toChild`.
void Limb(engine::World& world, Transform* bone, const std::string& name, const Vector3& toChild, float radius,
          const engine::MaterialPtr& material) {
    // The capsule is made one radius longer than the bone, so neighbouring limbs overlap at the
    // joint and leave no gap when it bends. An upper arm of 0.31 with radius 0.055 asks for 0.365.
    const float length = toChild.magnitude();
    Make(world, name, bone)
        .At(toChild * 0.5f, Quaternion::FromToRotation(Vector3::up(), toChild))
        .Mesh(engine::MakeCapsuleMesh(radius, length + radius, 12, 8), material);
}

// One set of materials per figure, shared by its parts. Bare-headed figures use the same slots:
// helmet then holds the hair colour and is named for hair, while gloves holds the skin colour but
// keeps its "Gloves" name.
struct FigureMaterials {
    explicit FigureMaterials(const FigureLook& look)
        : jacket(engine::Material::Lit(look.jacket, look.outfit + " Jacket")),
          trousers(engine::Material::Lit(look.trousers, look.outfit + " Trousers")),
          skin(engine::Material::Lit(look.skin, look.outfit + " Skin")),
          helmet(engine::Material::Lit(look.wearsHelmet ? look.helmet : look.hair, look.outfit + (look.wearsHelmet ? " Helmet" : " Hair"))),
          boots(engine::Material::Lit(look.boots, look.outfit + " Boots")),
          gloves(engine::Material::Lit(look.wearsHelmet ? look.gloves : look.skin, look.outfit + " Gloves")) {}
    engine::MaterialPtr jacket, trousers, skin, helmet, boots, gloves;
};

// The sphere over the face sits higher and further back, so the face shows in front: its surface
// reaches z = 0.01 + 0.11 = 0.12, the hair's only -0.015 + 0.115 = 0.10.
void Head(engine::World& world, Transform* head, const FigureLook& look, const FigureMaterials& m) {
    Part(world, head, "Face", engine::MakeSphereMesh(0.11f, 16, 10), {0, 0.1f, 0.01f}, m.skin);
    if (!look.wearsHelmet) {
        Part(world, head, "Hair", engine::MakeSphereMesh(0.115f, 16, 10), {0, 0.125f, -0.015f}, m.helmet);
        return;
    }
    Part(world, head, "Helmet", engine::MakeSphereMesh(0.135f, 16, 10), {0, 0.13f, -0.02f}, m.helmet);
    // Spans z from 0.095 to 0.135, so it stands out past the helmet's front at 0.115. It borrows
    // the boots' material.
    Part(world, head, "Visor", engine::MakeBoxMesh({0.18f, 0.06f, 0.04f}), {0, 0.12f, 0.115f}, m.boots);
}

}  // namespace

FigureBones BuildFigure(engine::World& world, Transform* parent, const Vector3& hipsLocal, const FigureLook& look) {
    // Zeroed first, so humanoid bones that have no row in the table stay null.
    FigureBones bones{};
    for (const BoneSpec& s : kBones) {
        // Relies on the table's order: a row placed above its parent's would read null here and
        // lose its place in the skeleton.
        Transform* p = s.parent == HumanBodyBones::LastBone ? parent : Bone(bones, s.parent);
        const Vector3 at = s.bone == HumanBodyBones::Hips ? hipsLocal : s.offset;
        bones[static_cast<size_t>(s.bone)] = Node(world, std::string(engine::HumanBoneName(s.bone)), p, at)->transform();
    }

    const FigureMaterials m(look);
    auto bone = [&](HumanBodyBones b) { return Bone(bones, b); };
    Part(world, bone(HumanBodyBones::Hips), "Pelvis", engine::MakeBoxMesh({0.32f, 0.16f, 0.2f}), {0, 0.02f, 0},
         m.trousers);
    Part(world, bone(HumanBodyBones::Spine), "Belly", engine::MakeBoxMesh({0.3f, 0.2f, 0.19f}), {0, 0.09f, 0}, m.jacket);
    Part(world, bone(HumanBodyBones::Chest), "Torso", engine::MakeBoxMesh({0.38f, 0.26f, 0.22f}), {0, 0.12f, 0},
         m.jacket);
    Limb(world, bone(HumanBodyBones::Neck), "NeckPart", {0, P::kHead, 0}, 0.05f, m.skin);
    Head(world, bone(HumanBodyBones::Head), look, m);

    // Both sides share one body: s mirrors x and pick chooses the bone. The arms run along x and
    // need the sign, so the left sleeve goes to x = -0.31; the legs run straight down and need
    // none.
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? -1.0f : 1.0f;
        const std::string n = side == 0 ? "Left" : "Right";
        const auto pick = [&](HumanBodyBones left, HumanBodyBones right) { return bone(side == 0 ? left : right); };
        Limb(world, pick(HumanBodyBones::LeftUpperArm, HumanBodyBones::RightUpperArm), n + "Sleeve",
             {s * P::kUpperArm, 0, 0}, 0.055f, m.jacket);
        Limb(world, pick(HumanBodyBones::LeftLowerArm, HumanBodyBones::RightLowerArm), n + "Forearm",
             {s * P::kLowerArm, 0, 0}, 0.045f, m.jacket);
        Part(world, pick(HumanBodyBones::LeftHand, HumanBodyBones::RightHand), n + "Glove",
             engine::MakeBoxMesh({0.14f, 0.05f, 0.09f}), {s * 0.06f, 0, 0}, m.gloves);
        Limb(world, pick(HumanBodyBones::LeftUpperLeg, HumanBodyBones::RightUpperLeg), n + "Thigh",
             {0, -P::kUpperLeg, 0}, 0.075f, m.trousers);
        Limb(world, pick(HumanBodyBones::LeftLowerLeg, HumanBodyBones::RightLowerLeg), n + "Shin",
             {0, -P::kLowerLeg, 0}, 0.06f, m.trousers);
        // The sole lies 0.03 + 0.045 = 0.075 below the ankle, the same 0.075 that
        // kStandingHipsHeight adds. Hips at 0.04 + 0.43 + 0.43 + 0.075 = 0.975 therefore put the
        // soles at height 0; change the boot and that constant together.
        Part(world, pick(HumanBodyBones::LeftFoot, HumanBodyBones::RightFoot), n + "Boot",
             engine::MakeBoxMesh({0.1f, 0.09f, 0.26f}), {0, -0.03f, 0.06f}, m.boots);
    }
    return bones;
}

engine::AnimatorControllerPtr BreathingController(const std::string& controllerName, const std::string& stateName) {
    auto clip = std::make_shared<engine::AnimationClip>("Breathe");
    // Neck, head and arms hang under the chest and take on its scale, so larger amounts would
    // visibly stretch them too. Only x and z get curves, z with twice the amount of x; height is
    // left alone.
    engine::ClipTrack& chest = clip->AddBoneTrack(HumanBodyBones::Chest, engine::ClipProperty::LocalScale);
    chest.x = engine::OscillationCurve(0.015f, 3.2f, 1.0f);
    chest.z = engine::OscillationCurve(0.03f, 3.2f, 1.0f);
    auto controller = std::make_shared<engine::AnimatorController>(controllerName);
    controller->AddLayer("Base Layer").AddState(stateName, clip);
    return controller;
}

}  // namespace scenes::kit
