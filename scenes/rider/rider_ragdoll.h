#pragma once
// Templates the crash instantiates: the rider as a ragdoll (the shared skeleton with fifteen
// rigid bodies, their colliders and character joints, a humanoid animator for the pose copy
// and a RagdollReference naming the bodies) and a loose copy of the bike. Both are placed by
// their root at the bike's leaning body, so their layout is in that body's frame, and both
// carry a FallRecovery, so a copy thrown out of the level comes back where it last lay.
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "scenes/rider/rider_model.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Torvik_Pro {
class CameraController;
class RagdollActivator;
class TorvikBikeControllerPro;
}  // namespace Torvik_Pro

namespace scenes::rider {

// Physics layers of the crash copies. The rider ragdoll starts inside the loose bike, so the
// two layers never collide with each other.
inline constexpr int kRagdollLayer = 12;
inline constexpr int kBikeWreckLayer = 13;

engine::GameObject* BuildRiderRagdollTemplate(engine::World& world, const RiderSeat& seat = {},
                                              const RiderLook& look = {});

// The loose bike, in the leaning body's frame (origin on the road between the wheels). The
// defaults look like the test-ground street bike.
struct DummyBikeShape {
    float wheelRadius = 0.34f;
    engine::Vector3 frontWheel{0, 0.34f, 0.7f};
    engine::Vector3 rearWheel{0, 0.34f, -0.7f};
    engine::Vector3 bodyCentre{0, 0.62f, 0};
    engine::Vector3 bodySize{0.3f, 0.34f, 1.1f};
    float mass = 140;  // kg
    engine::Color paint{0.82f, 0.12f, 0.1f, 1};
    engine::Color tyres{0.05f, 0.05f, 0.05f, 1};
    engine::Color metal{0.75f, 0.76f, 0.78f, 1};
};

engine::GameObject* BuildDummyBikeTemplate(engine::World& world, const DummyBikeShape& shape = {});

// Puts a RagdollActivator on the bike's object (beside its rigid body) and wires it to the
// bike, its camera rig, the live rider and the two templates.
Torvik_Pro::RagdollActivator* AddCrashRagdoll(engine::GameObject* bikeObject, Torvik_Pro::TorvikBikeControllerPro* bike,
                                              Torvik_Pro::CameraController* cameraRig, const RiderParts& rider,
                                              engine::GameObject* ragdollTemplate, engine::GameObject* dummyBikeTemplate);

}  // namespace scenes::rider
