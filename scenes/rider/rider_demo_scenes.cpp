#include "scenes/rider/rider_demo_scenes.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/material.h"
#include "engine/packages/virtual_camera.h"
#include "game/bike/bike_input_provider.h"
#include "game/bike/ragdoll_activator.h"
#include "game/bike/torvik_bike_controller_pro.h"
#include "scenes/bike_test/bike_test_scene.h"
#include "scenes/common/scene_object.h"
#include "scenes/rider/rider_mount.h"

namespace scenes::rider {

using engine::Quaternion;
using engine::Vector3;

void RiderDemoPilot::Start() { startedAt_ = world().time().time; }

void RiderDemoPilot::Update() {
    Torvik_Pro::TorvikBikeControllerPro* b = bike.get();
    if (!b) return;
    const double t = world().time().time - startedAt_;
    for (const Leg& leg : plan) {
        if (t < leg.until) {
            b->provideInput(leg.accelerate, leg.reverse, 0, leg.steerLeft, leg.steerRight, 0);
            return;
        }
    }
    b->provideInput(0, 0, 0, 0, 0, 0);
}

namespace {

struct PilotedBike {
    Torvik_Pro::TorvikBikeControllerPro* bike = nullptr;
    MountedRider mounted;
};

// The test ground with its bike, the rider on it and a pilot in place of the keys.
PilotedBike GroundWithPilotedBike(engine::World& world, const Vector3& at, float yaw,
                                  std::vector<RiderDemoPilot::Leg> plan) {
    PilotedBike p;
    BuildBikeTestScene(world);
    engine::GameObject* bikeObject = world.Find(kBikeTestBikeName);
    if (!bikeObject) return p;
    p.bike = bikeObject->GetComponent<Torvik_Pro::TorvikBikeControllerPro>();
    if (!p.bike) return p;
    bikeObject->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
    if (auto* keys = bikeObject->GetComponent<Torvik_Pro::BikeInputProvider>()) keys->setEnabled(false);
    p.mounted = MountRider(world, *p.bike);
    auto* pilot = world.CreateGameObject("DemoPilot")->AddComponent<RiderDemoPilot>();
    pilot->bike = p.bike;
    pilot->plan = std::move(plan);
    return p;
}

// A camera of the demo that outranks the bike's own rig, so the rider is seen from the side.
engine::VirtualCamera* DemoCamera(engine::World& world, const Vector3& at) {
    auto* cam = kit::Node(world, "DemoCamera", nullptr, at)->AddComponent<engine::VirtualCamera>();
    cam->priority = 50;
    cam->followDamping = {0.2f, 0.2f, 0.2f};
    cam->lens.fieldOfView = 45;
    return cam;
}

}  // namespace

void BuildRiderTurnDemo(engine::World& world) {
    // Up to speed on the open ground left of the road, then a coasting right-hand turn, seen
    // from ahead.
    PilotedBike p = GroundWithPilotedBike(world, {-10, 0, -12}, 0, {{0.9f, 1, 0, 0, 0}, {60.0f, 0, 0, 0, 1}});
    if (!p.bike || !p.mounted.rider.root) return;
    // Show-off tuning: most of the full lean already at town speeds.
    p.bike->bikeCurves.LeanCurve = engine::AnimationCurve({{0, 0.5f}, {0.25f, 0.9f}, {1, 1}});
    engine::VirtualCamera* cam = DemoCamera(world, {-3, 1.5f, 3});
    cam->binding = engine::FollowBinding::LockToTargetWithWorldUp;
    cam->followOffset = {-0.6f, 1.3f, 4.2f};
    cam->setFollow(p.bike->bikeReferences.Rotator.get());
    cam->setLookAt(Bone(p.mounted.rider.bones, engine::HumanBodyBones::Hips));
}

void BuildRiderCrashDemo(engine::World& world) {
    // Straight across the road, throttle wide open, into a wall whose face leans out over the
    // road: the bike's nose meets it above the middle of its collider, as a crash needs.
    PilotedBike p = GroundWithPilotedBike(world, {-8, 0, 20}, 90, {{60.0f, 1, 0, 0, 0}});
    const Vector3 wallSize{1, 3, 8};
    kit::Make(world, "CrashWall")
        .At({8.5f, 1.5f, 20}, Quaternion::Euler(0, 0, 15))
        .BoxCollider(wallSize)
        .Box(wallSize, engine::Material::Lit(engine::Color(0.62f, 0.3f, 0.24f, 1), "CrashWall"));
    if (!p.bike || !p.mounted.crash) return;

    // A fixed camera beside the road that watches the bike, then the ragdoll's hips.
    engine::VirtualCamera* cam = DemoCamera(world, {4, 1.8f, 15.5f});
    cam->binding = engine::FollowBinding::World;
    cam->setLookAt(p.bike->bikeReferences.Rotator.get());
    Torvik_Pro::RagdollActivator* crash = p.mounted.crash;
    crash->onRagdollActivated.AddPersistentListener(cam, [cam, crash] { cam->setLookAt(crash->hipTransform.get()); });
}

void RegisterRiderDemoScenes(engine::SceneRegistry& registry) {
    registry.Add(kRiderTurnDemoName, BuildRiderTurnDemo);
    registry.Add(kRiderCrashDemoName, BuildRiderCrashDemo);
}

}  // namespace scenes::rider
