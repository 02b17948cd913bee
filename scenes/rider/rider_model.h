#pragma once
// The procedural rider on a bike: the shared skeleton, a humanoid animator, a rig of
// constraints (hips, spine root and tip, two legs, two hands, head) with their live targets,
// one pose point per body part and riding state, and the pose component that drives them
// from the bike. Everything is placed in the frame of the bike's leaning body, so the rider
// leans with it.
#include "engine/math/vector3.h"
#include "scenes/rider/rider_skeleton.h"

namespace engine {
class Animator;
class GameObject;
class Rig;
}  // namespace engine

namespace Torvik_Pro {
class BikerAnimationController;
class BikerAnimationTargets;
class BikerRigReferences;
class TorvikBikeControllerPro;
}  // namespace Torvik_Pro

namespace scenes::rider {

// Where the rider meets the bike, in the frame of the bike's leaning body (x right, y up,
// z forward), metres. groundY is the height of the road in that frame, for the feet put down.
// The defaults fit the test-ground street bike: seat top at 0.83 m, grips at the ends of a
// 0.72 m bar on a 15-degree raked head, pegs beside the engine.
struct RiderSeat {
    engine::Vector3 hips{0, 0.93f, -0.2f};
    engine::Vector3 leftGrip{-0.3f, 1.03f, 0.45f};
    engine::Vector3 rightGrip{0.3f, 1.03f, 0.45f};
    engine::Vector3 leftPeg{-0.2f, 0.36f, -0.12f};
    engine::Vector3 rightPeg{0.2f, 0.36f, -0.12f};
    float groundY = 0;
};

struct RiderParts {
    engine::GameObject* root = nullptr;  // "Rider", a child of the leaning body
    RiderBones bones{};
    engine::Animator* animator = nullptr;
    engine::Rig* rig = nullptr;
    Torvik_Pro::BikerAnimationController* pose = nullptr;
    Torvik_Pro::BikerAnimationTargets* targets = nullptr;
    Torvik_Pro::BikerRigReferences* rigReferences = nullptr;
};

// Builds the rider under `leanBody` and points its pose at `bike` (which may be null and set
// later through parts.pose->bikeController).
RiderParts BuildRider(engine::World& world, engine::Transform* leanBody, Torvik_Pro::TorvikBikeControllerPro* bike,
                      const RiderSeat& seat = {}, const RiderLook& look = {});

}  // namespace scenes::rider
