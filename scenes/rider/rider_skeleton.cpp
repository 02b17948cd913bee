/*
 * Creates the rider's bones as a hierarchy of transforms and dresses them with simple meshes. One
 * pass over a table makes the bone objects and records them by bone id; a second stage looks them
 * up there and hangs the body parts on them. At rest no bone is turned, the arms lie along x and
 * the legs point down, so part offsets can be written directly in each bone's frame. No physics or
 * animation is added, which lets the live rider and the ragdoll share the same skeleton.
 */
#include "scenes/rider/rider_skeleton.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/primitive_mesh.h"

namespace scenes::rider {

using engine::HumanBodyBones;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using P = RiderProportions;

namespace {

struct BoneSpec {
    HumanBodyBones bone;
    HumanBodyBones parent;  // LastBone: the skeleton's parent
    // Rest position in the parent's frame. The hips' entry is ignored, because the caller supplies
    // their position.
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

// Gives the mesh an object of its own below the bone. Its offset and turn therefore shape only the
// visible part and do not disturb the bone or the joints further down the limb.
void Part(engine::World& world, Transform* bone, const std::string& name, engine::MeshPtr mesh,
          const Vector3& centre, const Quaternion& rotation, const engine::MaterialPtr& material) {
    engine::GameObject* go = world.CreateGameObject(name, bone);
    go->transform()->SetLocalPositionAndRotation(centre, rotation);
    go->AddComponent<engine::MeshFilter>(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>(material);
}

// A capsule covering the segment from the bone's joint to `toChild`.
void Limb(engine::World& world, Transform* bone, const std::string& name, const Vector3& toChild, float radius,
          const engine::MaterialPtr& material) {
    const float length = toChild.magnitude();
    // The extra radius makes the capsule longer than the distance between the joints, so
    // neighbouring limbs overlap and no gap opens when a joint bends. The mesh stands along y and
    // is turned toward the child. For a leg that is a half turn, and the capsule's symmetry makes
    // the choice of turning axis irrelevant.
    Part(world, bone, name, engine::MakeCapsuleMesh(radius, length + radius, 12, 8), toChild * 0.5f,
         Quaternion::FromToRotation(Vector3::up(), toChild), material);
}

}  // namespace

// Returns the bones indexed by bone id; ids that have no row in the table stay null. `hipsLocal`
// is in the frame of `parent`.
RiderBones BuildRiderSkeleton(engine::World& world, Transform* parent, const Vector3& hipsLocal,
                              const RiderLook& look) {
    RiderBones bones{};
    for (const BoneSpec& s : kBones) {
        Transform* p = s.parent == HumanBodyBones::LastBone ? parent : Bone(bones, s.parent);
        // The object's name matters: callers map the humanoid by bone names, so it must stay what
        // HumanBoneName returns.
        Transform* t = world.CreateGameObject(std::string(engine::HumanBoneName(s.bone)), p)->transform();
        t->SetLocalPositionAndRotation(s.bone == HumanBodyBones::Hips ? hipsLocal : s.offset, Quaternion::identity());
        // Recorded at once, because the following rows look up their parent in this array.
        bones[static_cast<size_t>(s.bone)] = t;
    }

    // One material per kind of surface, shared by all parts of this rider. Each call creates a new
    // set, so two riders can differ in look.
    const auto jacket = engine::Material::Lit(look.jacket, "Rider Jacket");
    const auto trousers = engine::Material::Lit(look.trousers, "Rider Trousers");
    const auto skin = engine::Material::Lit(look.skin, "Rider Skin");
    const auto helmet = engine::Material::Lit(look.helmet, "Rider Helmet");
    const auto boots = engine::Material::Lit(look.boots, "Rider Boots");
    const auto gloves = engine::Material::Lit(look.gloves, "Rider Gloves");
    const Quaternion none = Quaternion::identity();
    auto bone = [&](HumanBodyBones b) { return Bone(bones, b); };

    Part(world, bone(HumanBodyBones::Hips), "Pelvis", engine::MakeBoxMesh({0.32f, 0.16f, 0.2f}), {0, 0.02f, 0}, none,
         trousers);
    Part(world, bone(HumanBodyBones::Spine), "Belly", engine::MakeBoxMesh({0.3f, 0.2f, 0.19f}), {0, 0.09f, 0}, none,
         jacket);
    Part(world, bone(HumanBodyBones::Chest), "Torso", engine::MakeBoxMesh({0.38f, 0.26f, 0.22f}), {0, 0.12f, 0},
         none, jacket);
    Limb(world, bone(HumanBodyBones::Neck), "NeckPart", {0, P::kHead, 0}, 0.05f, skin);
    Part(world, bone(HumanBodyBones::Head), "Face", engine::MakeSphereMesh(0.11f, 16, 10), {0, 0.1f, 0.01f}, none,
         skin);
    // The helmet is larger than the face but sits further back and higher. Its front ends at z =
    // 0.115 and the face's at 0.12, so a little of the face shows through at the front.
    Part(world, bone(HumanBodyBones::Head), "Helmet", engine::MakeSphereMesh(0.135f, 16, 10), {0, 0.13f, -0.02f},
         none, helmet);
    // Spans z = 0.095 to 0.135 and so stands out 2 cm in front of the helmet. It borrows the dark
    // boot material by default instead of having a colour of its own.
    Part(world, bone(HumanBodyBones::Head), "Visor", engine::MakeBoxMesh({0.18f, 0.06f, 0.04f}), {0, 0.12f, 0.115f},
         none, boots);

    for (int side = 0; side < 2; ++side) {
        // Mirrors offsets along x: -1 for the left side, +1 for the right. The legs and boots lie
        // at x = 0 in their bones' frames and need no sign.
        const float s = side == 0 ? -1.0f : 1.0f;
        const char* n = side == 0 ? "Left" : "Right";
        const auto pick = [&](HumanBodyBones left, HumanBodyBones right) { return bone(side == 0 ? left : right); };
        Limb(world, pick(HumanBodyBones::LeftUpperArm, HumanBodyBones::RightUpperArm), std::string(n) + "Sleeve",
             {s * P::kUpperArm, 0, 0}, 0.055f, jacket);
        Limb(world, pick(HumanBodyBones::LeftLowerArm, HumanBodyBones::RightLowerArm), std::string(n) + "Forearm",
             {s * P::kLowerArm, 0, 0}, 0.045f, jacket);
        // The box has the same size and centre as the hand's collider in the ragdoll table, so
        // change the two together.
        Part(world, pick(HumanBodyBones::LeftHand, HumanBodyBones::RightHand), std::string(n) + "Glove",
             engine::MakeBoxMesh({0.14f, 0.05f, 0.09f}), {s * 0.06f, 0, 0}, none, gloves);
        Limb(world, pick(HumanBodyBones::LeftUpperLeg, HumanBodyBones::RightUpperLeg), std::string(n) + "Thigh",
             {0, -P::kUpperLeg, 0}, 0.075f, trousers);
        Limb(world, pick(HumanBodyBones::LeftLowerLeg, HumanBodyBones::RightLowerLeg), std::string(n) + "Shin",
             {0, -P::kLowerLeg, 0}, 0.06f, trousers);
        // Size and centre also match the ragdoll's foot collider. The sole lies 0.075 m below the
        // ankle, which the height of the rider's foot targets on the road relies on.
        Part(world, pick(HumanBodyBones::LeftFoot, HumanBodyBones::RightFoot), std::string(n) + "Boot",
             engine::MakeBoxMesh({0.1f, 0.09f, 0.26f}), {0, -0.03f, 0.06f}, none, boots);
    }
    return bones;
}

}  // namespace scenes::rider
