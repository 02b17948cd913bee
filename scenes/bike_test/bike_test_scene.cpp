#include "scenes/bike_test/bike_test_scene.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/packages/virtual_camera_brain.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "game/bike/bike_switcher.h"
#include "game/bike/camera_controller.h"
#include "game/bike/ui_button_torvik_pro.h"
#include "game/bike/ragdoll_activator.h"
#include "game/bike/reset_bike.h"
#include "game/bike/torvik_bike_controller_pro.h"
#include "scenes/bike_test/bike_builder.h"
#include "scenes/bike_test/bike_sounds.h"
#include "scenes/bike_test/bike_test_hud.h"
#include "scenes/common/palette.h"
#include "scenes/common/prefabs.h"
#include "scenes/common/scene_object.h"
#include "scenes/common/stage.h"
#include "scenes/rider/rider_mount.h"

namespace scenes {

namespace {

using namespace engine;
using L = BikeTestLayout;

// A slab rising along +z at `angle` degrees whose top meets the ground at (x, 0, startZ).
// Returns the height of its top end.
float Slab(World& world, const char* name, float x, float startZ, float length, float width, float angle,
           const MaterialPtr& material) {
    const float thickness = 0.5f;
    const Quaternion q = Quaternion::Euler(-angle, 0, 0);  // negative pitch raises the far end
    const Vector3 lowTop{0, thickness * 0.5f, -length * 0.5f};
    const Vector3 centre = Vector3(x, 0, startZ) - q * lowTop;
    kit::Make(world, name).At(centre, q).Solid({width, thickness, length}, material);
    return length * std::sin(angle * Mathf::Deg2Rad);
}

// One mesh holding `count` copies of `piece`, each `step` further on: a row of road dashes is
// one draw instead of a hundred.
MeshPtr Repeated(const Mesh& piece, int count, const Vector3& step, const char* name) {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    const int n = piece.vertexCount();
    for (int i = 0; i < count; ++i) {
        const Vector3 offset = step * static_cast<float>(i);
        for (const Vector3& v : piece.vertices()) vertices.push_back(v + offset);
        normals.insert(normals.end(), piece.normals().begin(), piece.normals().end());
        uvs.insert(uvs.end(), piece.uv().begin(), piece.uv().end());
        for (int t : piece.triangles()) triangles.push_back(t + i * n);
    }
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUVs(uvs);
    mesh->SetTriangles(triangles);
    return mesh;
}

// Barriers standing just inside the ground's four edges, so no bike rides off the end of the
// world. Nothing sweeps a body between physics steps: a fast bike ends the step in which it
// meets a barrier well inside it, and the contact pushes it out the nearest way. Each barrier is
// therefore one box without seams (two boxes meeting edge to edge, or overlapping, offer a
// short way out sideways through their inner end faces), thick, and sunk deep into the ground,
// so the nearest way out is always back toward the road.
void BuildBarriers(World& world, const MaterialPtr& material) {
    const float h = L::kBarrierHeight, t = L::kBarrierThickness, sunk = L::kBarrierSunk;
    const float x = L::kGroundHalfWidth - t * 0.5f;
    const float z0 = L::kGroundStartZ + t * 0.5f, z1 = L::kGroundEndZ - t * 0.5f;
    struct Side {
        const char* name;
        Vector3 from, to;  // centre line of the barrier's foot
    };
    const Side sides[] = {{"BarrierLeft", {-x, 0, z0}, {-x, 0, z1}},
                          {"BarrierRight", {x, 0, z0}, {x, 0, z1}},
                          {"BarrierNear", {-x, 0, z0}, {x, 0, z0}},
                          {"BarrierFar", {-x, 0, z1}, {x, 0, z1}}};
    for (const Side& side : sides) {
        const Vector3 span = side.to - side.from;
        const float length = span.magnitude() + t;
        const bool alongZ = std::fabs(span.z) > std::fabs(span.x);
        const Vector3 across = alongZ ? Vector3(t, 0, length) : Vector3(length, 0, t);
        kit::Make(world, side.name)
            .At((side.from + side.to) * 0.5f + Vector3(0, h * 0.5f, 0))
            .Box(across + Vector3(0, h, 0), material)
            .BoxCollider(across + Vector3(0, h + sunk, 0), {0, -sunk * 0.5f, 0});
    }
}

void BuildTrack(World& world) {
    const kit::TownMaterials m;
    constexpr float kGroundLength = L::kGroundEndZ - L::kGroundStartZ;
    constexpr float kGroundMidZ = (L::kGroundEndZ + L::kGroundStartZ) * 0.5f;
    constexpr float kRoadLength = L::kRoadEndZ - L::kRoadStartZ;
    constexpr float kW = L::kGroundHalfWidth;

    // The ground collides as two triangles: ray casts against a box hundreds of metres wide
    // are less exact than against a triangle.
    GameObject* ground = kit::Make(world, "Ground")
                             .At({0, 0, kGroundMidZ})
                             .Mesh(MakePlaneMesh(2 * kW, kGroundLength, 6, 22), m.grass);
    const float g0 = L::kGroundStartZ - kGroundMidZ, g1 = L::kGroundEndZ - kGroundMidZ;
    ground->AddComponent<MeshCollider>()->SetTriangles({{-kW, 0, g0}, {-kW, 0, g1}, {kW, 0, g1}, {kW, 0, g0}},
                                                       {0, 1, 2, 0, 2, 3});
    // The road is drawn on the ground; its collider is the ground's. A dash every 10 m.
    GameObject* road = kit::Make(world, "Road")
                           .At({0, 0.005f, (L::kRoadStartZ + L::kRoadEndZ) * 0.5f})
                           .Mesh(MakePlaneMesh(L::kRoadWidth, kRoadLength, 1, 20), m.asphalt);
    const int dashes = static_cast<int>(kRoadLength / 10);
    kit::Make(world, "RoadDashes", road->transform())
        .At({0, 0.004f, -kRoadLength * 0.5f + 5})
        .Mesh(Repeated(*MakePlaneMesh(0.2f, 3), dashes, {0, 0, 10}, "RoadDashes"), m.stripe);
    BuildBarriers(world, m.concrete);

    // The jump, with a block under its top end.
    const float rampTop =
        Slab(world, "Ramp", L::kSpawnX, L::kRampStartZ, L::kRampLength, L::kRampWidth, L::kRampAngle, m.concrete);
    const float rampEndZ = L::kRampStartZ + L::kRampLength * std::cos(L::kRampAngle * Mathf::Deg2Rad);
    kit::Make(world, "RampSupport")
        .At({L::kSpawnX, rampTop * 0.5f - 0.3f, rampEndZ - 0.6f})
        .Solid({L::kRampWidth, rampTop - 0.6f, 1}, m.concrete);

    // The steep lane up to a platform.
    const float slopeTop = Slab(world, "Slope25", L::kSlopeX, L::kSlopeStartZ, L::kSlopeLength, L::kSlopeWidth,
                                L::kSlopeAngle, m.concrete);
    const float slopeEndZ = L::kSlopeStartZ + L::kSlopeLength * std::cos(L::kSlopeAngle * Mathf::Deg2Rad);
    kit::Make(world, "SlopePlatform")
        .At({L::kSlopeX, slopeTop * 0.5f, slopeEndZ + 5})
        .Solid({L::kSlopeWidth, slopeTop, 10}, m.concrete);

    kit::Make(world, "Wall").At({L::kWallX, 1.25f, 20}).Solid({1, 2.5f, 40}, m.brick);
    kit::Make(world, "BackWall").At({0, 1.25f, -15}).Solid({30, 2.5f, 1}, m.brick);

    const Vector3 crates[] = {{5, 0.4f, 24}, {6, 0.4f, 24.2f}, {5.5f, 1.2f, 24.1f}, {7.5f, 0.4f, 28}};
    for (const Vector3& c : crates) kit::Make(world, "Crate").At(c).Solid({0.8f, 0.8f, 0.8f}, m.wood).Body(15);

    // A gate the bike rides through: a trigger the wheel probes must see straight through.
    kit::TriggerZone(world, {.name = "TriggerGate",
                             .centre = {0, 1.5f, L::kTriggerZ},
                             .size = {10, 3, 1.5f},
                             .marker = kit::ZoneMarker(kit::colour::kZone, "Gate")});
    for (float x : {-5.2f, 5.2f})
        kit::Make(world, "GatePost").At({x, 1.6f, L::kTriggerZ}).Solid({0.3f, 3.2f, 0.3f}, m.stripe);
}

void BuildLightAndCamera(World& world) {
    kit::AddDaylight(world);
    Camera* camera = kit::AddMainCamera(
        world, {.position = {L::kSpawnX, 2, L::kSpawnZ - 5.5f}, .target = {L::kSpawnX, 0.8f, L::kSpawnZ + 2}});
    camera->gameObject()->AddComponent<CameraBrain>();
    camera->gameObject()->AddComponent<AudioListener>();
}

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
    GameObject* spawn = kit::Node(world, kBikeTestSpawnName, nullptr, {L::kSpawnX, 0, L::kSpawnZ});
    const bike_test::BikeClips clips = bike_test::MakeBikeClips();
    bike_test::BikeHandles bikes[kBikeTestBikeCount];
    for (int i = 0; i < kBikeTestBikeCount; ++i) {
        bike_test::BikeBuildOptions options;
        options.model = kBikeTestBikes[i];
        options.parent = spawn->transform();
        bikes[i] = bike_test::BuildBike(world, options, &clips);
        kit::WireHoldButtons(hud, *bikes[i].input);
        if (bikes[i].cameraRig) bikes[i].cameraRig->switchCameraButton = hud.switchCamera;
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
        wreck.paint = kBikeTestBikes[i]->paint;
        rider::MountRider(world, *bikes[i].controller, rider::RiderSeat{}, rider::RiderLook{}, wreck);
    }
}

void RegisterBikeTestScene(SceneRegistry& registry) {
    registry.Add(kBikeTestSceneName, [](World& world) { BuildBikeTestScene(world, true); });
}

}  // namespace scenes
