/*
 * Builds the two templates a crash needs, a jointed rider and a one-piece loose bike, and wires
 * them to a live bike. The rider comes from a constant table with one row per body part, which a
 * single loop turns into rigid bodies, colliders and joints on the skeleton's bones. The row order
 * matters twice: it pairs rows with the reference's fields, and it puts a body before whatever
 * hangs on it. Both builders first set up the shared physics layers, so they can run in either
 * order. The activator receives pointers to finished templates, so it is added last.
 */
#include "scenes/rider/rider_ragdoll.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/material.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/physics/fall_recovery.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/bike/camera_controller.h"
#include "game/bike/ragdoll_activator.h"
#include "game/bike/ragdoll_reference.h"
#include "game/bike/torvik_bike_controller_pro.h"
#include "scenes/common/scene_object.h"

namespace scenes::rider {

using engine::HumanBodyBones;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using P = RiderProportions;

namespace {

// Names the two layers and switches off contact between them in the world's physics. Both template
// builders call it, so the rule holds even if just one template is built; a second call sets the
// same values again.
void KeepCrashLayersApart(engine::World& world) {
    auto& physics = world.GetSystem<engine::PhysicsWorld>();
    physics.SetLayerName(kRagdollLayer, "Ragdoll");
    physics.SetLayerName(kBikeWreckLayer, "BikeWreck");
    physics.IgnoreLayerCollision(kRagdollLayer, kBikeWreckLayer, true);
}

// One limb body: collider, mass and, below the hips, a joint to the body above.
struct BodySpec {
    HumanBodyBones bone;
    // The joint's other end. Its row must stand earlier in the table, because the builder looks
    // the body up among those already made.
    HumanBodyBones connectedTo;  // LastBone: none (the hips)
    float mass;                  // kg
    enum Shape { Box, Capsule, Sphere } shape;
    Vector3 centre;  // collider centre in the bone's frame
    // The capsule's direction is a number stored as a float: 0 lays it along the bone's x axis
    // (arms), 1 along y (legs). The builder casts it back to int.
    Vector3 size;    // box: size; capsule: (radius, height, direction); sphere: (radius, -, -)
    // In the bone's frame. The hips leave it zero, which is harmless because they get no joint.
    Vector3 twistAxis;
    float lowTwist, highTwist, swing1, swing2;  // degrees
};

// Knees bend about the bone's x axis and elbows about its y axis (forward is +x turn for the
// shin, +y for the left forearm and -y for the right); that axis is the joint's twist, so the
// bend gets the asymmetric twist range. The other joints twist along the limb and swing about it.
constexpr float kLeg = P::kUpperLeg, kShin = P::kLowerLeg, kArm = P::kUpperArm, kFore = P::kLowerArm;
// Rows must keep the order of the slots array in BuildRiderRagdollTemplate, since the two are
// matched by position alone; a row added, removed or moved here needs the same change there.
// Parents come before children. The masses add up to 65 kg: 12 for the hips, 11.5 per leg, 16 for
// the chest, 4.5 per arm and 5 for the head. The right elbow's range is the left one's mirrored,
// -130 to 5 against -5 to 130, because both twist about +y.
const BodySpec kBodies[] = {
    {HumanBodyBones::Hips, HumanBodyBones::LastBone, 12, BodySpec::Box, {0, 0.04f, 0}, {0.32f, 0.22f, 0.2f}, {}, 0, 0, 0, 0},
    {HumanBodyBones::LeftUpperLeg, HumanBodyBones::Hips, 7, BodySpec::Capsule, {0, -kLeg / 2, 0}, {0.075f, kLeg, 1}, {0, -1, 0}, -20, 20, 70, 30},
    {HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftUpperLeg, 3.5f, BodySpec::Capsule, {0, -kShin / 2, 0}, {0.06f, kShin, 1}, {1, 0, 0}, -5, 130, 5, 5},
    {HumanBodyBones::LeftFoot, HumanBodyBones::LeftLowerLeg, 1, BodySpec::Box, {0, -0.03f, 0.06f}, {0.1f, 0.09f, 0.26f}, {1, 0, 0}, -30, 30, 10, 10},
    {HumanBodyBones::RightUpperLeg, HumanBodyBones::Hips, 7, BodySpec::Capsule, {0, -kLeg / 2, 0}, {0.075f, kLeg, 1}, {0, -1, 0}, -20, 20, 70, 30},
    {HumanBodyBones::RightLowerLeg, HumanBodyBones::RightUpperLeg, 3.5f, BodySpec::Capsule, {0, -kShin / 2, 0}, {0.06f, kShin, 1}, {1, 0, 0}, -5, 130, 5, 5},
    {HumanBodyBones::RightFoot, HumanBodyBones::RightLowerLeg, 1, BodySpec::Box, {0, -0.03f, 0.06f}, {0.1f, 0.09f, 0.26f}, {1, 0, 0}, -30, 30, 10, 10},
    {HumanBodyBones::Chest, HumanBodyBones::Hips, 16, BodySpec::Box, {0, 0.1f, 0}, {0.38f, 0.34f, 0.22f}, {0, 1, 0}, -20, 20, 25, 20},
    {HumanBodyBones::LeftUpperArm, HumanBodyBones::Chest, 2.5f, BodySpec::Capsule, {-kArm / 2, 0, 0}, {0.055f, kArm, 0}, {-1, 0, 0}, -30, 30, 100, 70},
    {HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftUpperArm, 1.5f, BodySpec::Capsule, {-kFore / 2, 0, 0}, {0.045f, kFore, 0}, {0, 1, 0}, -5, 130, 5, 5},
    {HumanBodyBones::LeftHand, HumanBodyBones::LeftLowerArm, 0.5f, BodySpec::Box, {-0.06f, 0, 0}, {0.14f, 0.05f, 0.09f}, {-1, 0, 0}, -30, 30, 30, 20},
    {HumanBodyBones::RightUpperArm, HumanBodyBones::Chest, 2.5f, BodySpec::Capsule, {kArm / 2, 0, 0}, {0.055f, kArm, 0}, {1, 0, 0}, -30, 30, 100, 70},
    {HumanBodyBones::RightLowerArm, HumanBodyBones::RightUpperArm, 1.5f, BodySpec::Capsule, {kFore / 2, 0, 0}, {0.045f, kFore, 0}, {0, 1, 0}, -130, 5, 5, 5},
    {HumanBodyBones::RightHand, HumanBodyBones::RightLowerArm, 0.5f, BodySpec::Box, {0.06f, 0, 0}, {0.14f, 0.05f, 0.09f}, {1, 0, 0}, -30, 30, 30, 20},
    {HumanBodyBones::Head, HumanBodyBones::Chest, 5, BodySpec::Sphere, {0, 0.11f, 0}, {0.13f, 0, 0}, {0, 1, 0}, -40, 40, 40, 30},
};

// Gives a unit vector at right angles to the axis, for the joint's swing. The cross product with
// forward vanishes when the axis itself points along z, so up steps in for that case. For example,
// (1, 0, 0) gives (0, -1, 0) and (0, 1, 0) gives (1, 0, 0). The axis must not be zero, as both
// products would then be zero.
Vector3 Perpendicular(const Vector3& axis) {
    Vector3 p = Vector3::Cross(axis, Vector3::forward());
    if (p.sqrMagnitude() < 1e-6f) p = Vector3::Cross(axis, Vector3::up());
    return p.normalized();
}

}  // namespace

// Lays the skeleton out at the seat's hips position, then walks kBodies once to dress its bones.
// The seat and look should be those of the live rider, so that the copy matches it in size and
// place.
engine::GameObject* BuildRiderRagdollTemplate(engine::World& world, const RiderSeat& seat, const RiderLook& look) {
    KeepCrashLayersApart(world);
    engine::GameObject* root = world.CreateTemplate("RiderRagdoll");
    const RiderBones bones = BuildRiderSkeleton(world, root->transform(), seat.hips, look);
    // Runs after the skeleton is built, so that the bones are there to receive the layer.
    kit::SetLayerBelow(root->transform(), kRagdollLayer);

    auto* animator = root->AddComponent<engine::Animator>();
    animator->humanoid().MapByBoneNames(root->transform());
    auto* reference = root->AddComponent<Torvik_Pro::RagdollReference>();
    // Same order as kBodies: hips, left leg, right leg, chest, left arm, right arm, head. The loop
    // fills one slot per row and has no other check that they agree.
    engine::Ref<engine::Rigidbody>* slots[] = {
        &reference->hips,         &reference->leftUpperLeg,  &reference->leftLowerLeg,  &reference->leftFoot,
        &reference->rightUpperLeg, &reference->rightLowerLeg, &reference->rightFoot,    &reference->chest,
        &reference->leftUpperArm, &reference->leftLowerArm,  &reference->leftHand,      &reference->rightUpperArm,
        &reference->rightLowerArm, &reference->rightHand,    &reference->head};

    // Indexed by bone, unlike the slots, so that a joint can find the body it connects to. Bones
    // without a row stay null.
    engine::Rigidbody* bodies[engine::kHumanBoneCount] = {};
    int slot = 0;
    for (const BodySpec& s : kBodies) {
        engine::GameObject* go = Bone(bones, s.bone)->gameObject();
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->setMass(s.mass);
        body->setDrag(0.05f);
        body->setAngularDrag(0.5f);
        // Recorded before any later row asks for it as its parent.
        bodies[static_cast<int>(s.bone)] = body;
        *slots[slot++] = body;
        switch (s.shape) {
            case BodySpec::Box: kit::Edit(*go).BoxCollider(s.size, s.centre); break;
            case BodySpec::Capsule:
                kit::Edit(*go).CapsuleCollider(s.size.x, s.size.y, static_cast<int>(s.size.z), s.centre);
                break;
            case BodySpec::Sphere: kit::Edit(*go).SphereCollider(s.size.x, s.centre); break;
        }
        // The hips are the free root of the jointed body: they get a collider and mass but no
        // joint.
        if (s.connectedTo == HumanBodyBones::LastBone) continue;
        auto* joint = go->AddComponent<engine::CharacterJoint>();
        joint->setConnectedBody(bodies[static_cast<int>(s.connectedTo)]);
        joint->setAxis(s.twistAxis);
        // The swing axis has to differ from the twist axis, so it is derived from it instead of
        // being stored in the table.
        joint->setSwingAxis(Perpendicular(s.twistAxis));
        joint->setLowTwistLimit({s.lowTwist, 0, 0});
        joint->setHighTwistLimit({s.highTwist, 0, 0});
        joint->setSwing1Limit({s.swing1, 0, 0});
        joint->setSwing2Limit({s.swing2, 0, 0});
    }
    // A rider thrown over a barrier or off an edge comes back, limbs and all, where it last lay.
    root->AddComponent<engine::FallRecovery>()->tracked = bodies[static_cast<int>(HumanBodyBones::Hips)]->transform();
    return root;
}

// Makes one rigid body on the root with the parts as its children, so the wreck tumbles as a
// single piece and its wheels don't turn on their own. The wheels and the frame are given
// colliders; the hubs, tank, seat, fork and handlebar are just for show.
engine::GameObject* BuildDummyBikeTemplate(engine::World& world, const DummyBikeShape& shape) {
    KeepCrashLayersApart(world);
    engine::GameObject* root = world.CreateTemplate("DummyBike");
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->setMass(shape.mass);
    body->setAngularDrag(0.3f);

    const auto paint = engine::Material::Lit(shape.paint, "Wreck Paint");
    const auto tyres = engine::Material::Lit(shape.tyres, "Wreck Tyres");
    const auto metal = engine::Material::Lit(shape.metal, "Wreck Metal");
    // Returns the object's editor, so a caller can chain a collider onto the part.
    auto part = [&](const char* name, engine::MeshPtr mesh, const Vector3& at, const Quaternion& turn,
                    const engine::MaterialPtr& material) {
        return kit::Make(world, name, root->transform()).At(at, turn).Mesh(std::move(mesh), material);
    };

    const Quaternion sideways = Quaternion::Euler(0, 0, 90);  // a cylinder's axis along x
    for (const Vector3& at : {shape.frontWheel, shape.rearWheel}) {
        // The name goes by the sign of z, so the front wheel must lie ahead of the origin. The
        // sphere has the wheel's radius: with the default centre at 0.34 m it just touches the
        // road at height 0.
        part(at.z > 0 ? "FrontWheel" : "RearWheel", engine::MakeCylinderMesh(shape.wheelRadius, 0.14f, 20), at,
             sideways, tyres)
            .SphereCollider(shape.wheelRadius);
        // Slightly wider than the tyre, 0.16 m against 0.14 m, so it shows 1 cm on each side
        // instead of being buried in it.
        part("Hub", engine::MakeCylinderMesh(shape.wheelRadius * 0.4f, 0.16f, 12), at, sideways, metal);
    }
    part("Frame", engine::MakeBoxMesh(shape.bodySize), shape.bodyCentre, Quaternion::identity(), paint)
        .BoxCollider(shape.bodySize);
    // Placed from the frame's top, so it follows a changed body size. With the defaults the top is
    // at 0.79 m and the tank's centre at 0.87 m, which sinks its underside 2 cm into the frame and
    // leaves no gap.
    part("Tank", engine::MakeBoxMesh({0.34f, 0.2f, 0.42f}),
         shape.bodyCentre + Vector3(0, shape.bodySize.y * 0.5f + 0.08f, 0.18f), Quaternion::identity(), paint);
    part("Seat", engine::MakeBoxMesh({0.28f, 0.08f, 0.5f}),
         shape.bodyCentre + Vector3(0, shape.bodySize.y * 0.5f + 0.04f, -0.3f), Quaternion::identity(), tyres);
    // Starts from the midpoint between front wheel and frame, (0, 0.48, 0.35) by default, and is
    // moved to (0, 0.63, 0.45). The -20 degree turn leans its top back towards the rider.
    part("Fork", engine::MakeCylinderMesh(0.03f, 0.8f, 8), (shape.frontWheel + shape.bodyCentre) * 0.5f +
         Vector3(0, 0.15f, 0.1f), Quaternion::Euler(-20, 0, 0), metal);
    part("Handlebar", engine::MakeCylinderMesh(0.025f, 0.66f, 8),
         Vector3(0, shape.bodyCentre.y + shape.bodySize.y * 0.5f + 0.25f, shape.frontWheel.z - 0.3f), sideways, metal);
    // Must follow the last part: one added later would miss the wreck layer.
    kit::SetLayerBelow(root->transform(), kBikeWreckLayer);
    // The rigid body is on this root, so no other transform is named; the ragdoll's root has no
    // body, which is why its recovery is given the hips.
    root->AddComponent<engine::FallRecovery>();
    return root;
}

// Adds a new activator on each call, so call it once per bike. The bike's object must not be null.
// The animator handed over is the live rider's, not the one on the template.
Torvik_Pro::RagdollActivator* AddCrashRagdoll(engine::GameObject* bikeObject, Torvik_Pro::TorvikBikeControllerPro* bike,
                                              Torvik_Pro::CameraController* cameraRig, const RiderParts& rider,
                                              engine::GameObject* ragdollTemplate, engine::GameObject* dummyBikeTemplate) {
    auto* activator = bikeObject->AddComponent<Torvik_Pro::RagdollActivator>();
    activator->bikeController = bike;
    activator->cameraController = cameraRig;
    activator->characterAnimator = rider.animator;
    activator->characterRagdollPrefab = ragdollTemplate;
    activator->dummyBikePrefab = dummyBikeTemplate;
    return activator;
}

}  // namespace scenes::rider
