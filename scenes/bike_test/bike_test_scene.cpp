#include "scenes/bike_test/bike_test_scene.h"

#include <cmath>
#include <utility>

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_system.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/packages/virtual_camera_brain.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "game/bike/bike_switcher.h"
#include "game/bike/ragdoll_activator.h"
#include "game/bike/reset_bike.h"
#include "game/bike/torvik_bike_controller_pro.h"
#include "scenes/bike_test/bike_builder.h"
#include "scenes/bike_test/bike_sounds.h"
#include "scenes/bike_test/bike_test_hud.h"
#include "scenes/rider/rider_mount.h"

namespace scenes {

namespace {

using namespace engine;
using L = BikeTestLayout;

GameObject* Solid(World& world, const char* name, const Vector3& position, const Vector3& size,
                  const MaterialPtr& material, const Quaternion& rotation = Quaternion::identity()) {
    GameObject* go = world.CreateGameObject(name);
    go->transform()->SetPositionAndRotation(position, rotation);
    go->AddComponent<MeshFilter>(MakeBoxMesh(size));
    go->AddComponent<MeshRenderer>(material);
    go->AddComponent<BoxCollider>()->setSize(size);
    return go;
}

// A slab rising along +z at `angle` degrees whose top meets the ground at (x, 0, startZ).
// Returns the height of its top end.
float Slab(World& world, const char* name, float x, float startZ, float length, float width, float angle,
           const MaterialPtr& material) {
    const float thickness = 0.5f;
    const Quaternion q = Quaternion::Euler(-angle, 0, 0);  // negative pitch raises the far end
    const Vector3 lowTop{0, thickness * 0.5f, -length * 0.5f};
    const Vector3 centre = Vector3(x, 0, startZ) - q * lowTop;
    Solid(world, name, centre, {width, thickness, length}, material, q);
    return length * std::sin(angle * Mathf::Deg2Rad);
}

void BuildTrack(World& world) {
    const MaterialPtr grass = Material::Lit(Color(0.38f, 0.56f, 0.30f, 1), "Grass");
    const MaterialPtr asphalt = Material::Lit(Color(0.22f, 0.22f, 0.24f, 1), "Asphalt");
    const MaterialPtr concrete = Material::Lit(Color(0.62f, 0.61f, 0.58f, 1), "Concrete");
    const MaterialPtr brick = Material::Lit(Color(0.62f, 0.30f, 0.22f, 1), "Brick");
    const MaterialPtr crate = Material::Lit(Color(0.70f, 0.52f, 0.28f, 1), "Crate");
    const MaterialPtr stripe = Material::Lit(Color(0.95f, 0.9f, 0.6f, 1), "Stripe");

    // The ground collides as two triangles: ray casts against a box hundreds of metres wide
    // are less exact than against a triangle.
    GameObject* ground = world.CreateGameObject("Ground");
    ground->transform()->setPosition({0, 0, 30});
    ground->AddComponent<MeshFilter>(MakePlaneMesh(300, 300, 6, 6));
    ground->AddComponent<MeshRenderer>(grass);
    ground->AddComponent<MeshCollider>()->SetTriangles({{-150, 0, -150}, {-150, 0, 150}, {150, 0, 150}, {150, 0, -150}},
                                                       {0, 1, 2, 0, 2, 3});
    // The road is drawn on the ground; its collider is the ground's.
    GameObject* road = world.CreateGameObject("Road");
    road->transform()->setPosition({0, 0.005f, 40});
    road->AddComponent<MeshFilter>(MakePlaneMesh(8, 160));
    road->AddComponent<MeshRenderer>(asphalt);
    for (int i = 0; i < 16; ++i) {
        GameObject* dash = world.CreateGameObject("RoadDash", road->transform());
        dash->transform()->setLocalPosition({0, 0.004f, -75.0f + static_cast<float>(i) * 10.0f});
        dash->AddComponent<MeshFilter>(MakePlaneMesh(0.2f, 3));
        dash->AddComponent<MeshRenderer>(stripe);
    }

    // The jump, with a block under its top end.
    const float rampTop =
        Slab(world, "Ramp", L::kSpawnX, L::kRampStartZ, L::kRampLength, L::kRampWidth, L::kRampAngle, concrete);
    const float rampEndZ = L::kRampStartZ + L::kRampLength * std::cos(L::kRampAngle * Mathf::Deg2Rad);
    Solid(world, "RampSupport", {L::kSpawnX, rampTop * 0.5f - 0.3f, rampEndZ - 0.6f},
          {L::kRampWidth, rampTop - 0.6f, 1}, concrete);

    // The steep lane up to a platform.
    const float slopeTop =
        Slab(world, "Slope25", L::kSlopeX, L::kSlopeStartZ, L::kSlopeLength, L::kSlopeWidth, L::kSlopeAngle, concrete);
    const float slopeEndZ = L::kSlopeStartZ + L::kSlopeLength * std::cos(L::kSlopeAngle * Mathf::Deg2Rad);
    Solid(world, "SlopePlatform", {L::kSlopeX, slopeTop * 0.5f, slopeEndZ + 5}, {L::kSlopeWidth, slopeTop, 10},
          concrete);

    Solid(world, "Wall", {L::kWallX, 1.25f, 20}, {1, 2.5f, 40}, brick);
    Solid(world, "BackWall", {0, 1.25f, -15}, {30, 2.5f, 1}, brick);

    const Vector3 crates[] = {{5, 0.4f, 24}, {6, 0.4f, 24.2f}, {5.5f, 1.2f, 24.1f}, {7.5f, 0.4f, 28}};
    for (const Vector3& c : crates) {
        GameObject* box = Solid(world, "Crate", c, {0.8f, 0.8f, 0.8f}, crate);
        box->AddComponent<Rigidbody>()->setMass(15);
    }

    // A gate the bike rides through: a trigger the wheel probes must see straight through.
    GameObject* gate = world.CreateGameObject("TriggerGate");
    gate->transform()->setPosition({0, 1.5f, L::kTriggerZ});
    auto* trigger = gate->AddComponent<BoxCollider>();
    trigger->setSize({10, 3, 1.5f});
    trigger->setIsTrigger(true);
    gate->AddComponent<MeshFilter>(MakeBoxMesh({10, 3, 1.5f}));
    gate->AddComponent<MeshRenderer>(Material::Transparent(Color(0.3f, 0.7f, 1.0f, 0.18f), "Gate"));
    for (float x : {-5.2f, 5.2f}) Solid(world, "GatePost", {x, 1.6f, L::kTriggerZ}, {0.3f, 3.2f, 0.3f}, stripe);
}

void BuildLightAndCamera(World& world) {
    RenderSettings& rs = world.GetSystem<GraphicsSystem>().renderSettings();
    rs.ambientLight = Color(0.42f, 0.45f, 0.52f, 1);
    rs.fog = true;
    rs.fogStartDistance = 60;
    rs.fogEndDistance = 220;

    GameObject* sun = world.CreateGameObject("Sun");
    sun->transform()->setRotation(Quaternion::Euler(50, -35, 0));
    Light* light = sun->AddComponent<Light>();
    light->color = Color(1.0f, 0.96f, 0.88f, 1);
    light->shadows = LightShadows::Soft;
    light->shadowStrength = 0.6f;

    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({L::kSpawnX, 2, L::kSpawnZ - 5.5f});
    cam->transform()->LookAt(Vector3(L::kSpawnX, 0.8f, L::kSpawnZ + 2));
    Camera* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->farClipPlane = 400;
    cam->AddComponent<CameraBrain>();
    cam->AddComponent<AudioListener>();
}

// The bikes of the spawn point, in the order of kBikeTestBikeNames: paint and pull.
struct BikeTuning {
    Color paint;
    float maxSpeed;      // m/s
    float acceleration;  // m/s^2
};
const BikeTuning kModels[kBikeTestBikeCount] = {
    {Color(0.82f, 0.12f, 0.10f, 1), 80, 10},  // Street: the controller's own tuning
    {Color(0.12f, 0.32f, 0.80f, 1), 95, 13},  // Sport: quicker and faster
    {Color(0.85f, 0.62f, 0.10f, 1), 60, 8},   // Trail: gentle
};

// A bike that comes back from a crash stands where it fell; the reset and switch buttons pick
// the rider up first, so the switcher never shows a bike that still lies in pieces and a reset
// puts the whole bike back at the spawn.
void PickUpCrashedRider(const Torvik_Pro::BikeSwitcher& switcher) {
    const Torvik_Pro::TorvikBikeControllerPro* bike = switcher.GetCurrentBike();
    if (!bike) return;
    if (auto* crash = bike->GetComponent<Torvik_Pro::RagdollActivator>()) crash->ResetBike();
}

}  // namespace

void BuildBikeTestScene(World& world, bool seatRiders) {
    BuildTrack(world);
    BuildLightAndCamera(world);
    const bike_test::BikeTestHud hud = bike_test::BuildBikeTestHud(world);

    // All three wait at the spawn point; the switcher shows one. A reset brings the current one
    // back to this point's origin.
    GameObject* spawn = world.CreateGameObject(kBikeTestSpawnName);
    spawn->transform()->setPosition({L::kSpawnX, 0, L::kSpawnZ});
    const bike_test::BikeClips clips = bike_test::MakeBikeClips();
    bike_test::BikeHandles bikes[kBikeTestBikeCount];
    for (int i = 0; i < kBikeTestBikeCount; ++i) {
        bike_test::BikeBuildOptions options;
        options.name = kBikeTestBikeNames[i];
        options.parent = spawn->transform();
        options.paint = kModels[i].paint;
        bikes[i] = bike_test::BuildBike(world, options, &clips);
        bikes[i].controller->bikeSettings.maxSpeed = kModels[i].maxSpeed;
        bikes[i].controller->bikeSettings.acceleration = kModels[i].acceleration;
        bike_test::WireHoldButtons(hud, *bikes[i].input);
    }

    GameObject* tools = world.CreateGameObject(kBikeTestToolsName);
    auto* switcher = tools->AddComponent<Torvik_Pro::BikeSwitcher>();
    for (const bike_test::BikeHandles& b : bikes) switcher->bikes.push_back(b.controller);
    switcher->previousBikeButton = hud.previousBike;
    switcher->nextBikeButton = hud.nextBike;
    auto* reset = tools->AddComponent<Torvik_Pro::ResetBike>();
    reset->bikeSwitcher = switcher;
    reset->resetBikeButton = hud.resetBike;
    // Scene-bound, so they run before the listeners the tools add for themselves when they wake
    // and start.
    for (Button* b : {hud.previousBike, hud.nextBike, hud.resetBike})
        b->onClick.AddPersistentListener(switcher, [switcher] { PickUpCrashedRider(*switcher); });

    if (!seatRiders) return;
    for (int i = 0; i < kBikeTestBikeCount; ++i) {
        rider::DummyBikeShape wreck;
        wreck.paint = kModels[i].paint;
        rider::MountRider(world, *bikes[i].controller, rider::RiderSeat{}, rider::RiderLook{}, wreck);
    }
}

void RegisterBikeTestScene(SceneRegistry& registry) {
    registry.Add(kBikeTestSceneName, [](World& world) { BuildBikeTestScene(world, true); });
}

}  // namespace scenes
