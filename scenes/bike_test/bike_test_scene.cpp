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
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/bike/bike_input_provider.h"
#include "game/bike/ui_button_torvik_pro.h"
#include "scenes/bike_test/bike_builder.h"
#include "scenes/bike_test/bike_sounds.h"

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

Torvik_Pro::UiButton_Torvik_Pro* HoldButton(World& world, Transform* canvas, const L::ButtonRect& r,
                                            const char* label) {
    GameObject* go = world.CreateGameObject(r.name, canvas);
    auto* rt = go->AddComponent<RectTransform>();
    RectLayout v;
    v.anchorMin = v.anchorMax = {0, 0};
    v.pivot = {0, 0};
    v.anchoredPosition = {r.x, r.y};
    v.sizeDelta = {r.w, r.h};
    rt->setValues(v);
    go->AddComponent<Image>()->setColor(Color(0.1f, 0.1f, 0.12f, 0.45f));
    auto* button = go->AddComponent<Torvik_Pro::UiButton_Torvik_Pro>();

    GameObject* text = world.CreateGameObject("Label", go->transform());
    auto* trt = text->AddComponent<RectTransform>();
    trt->StretchToParent();
    auto* t = text->AddComponent<Text>();
    t->setText(label);
    t->setFontSize(26);
    t->setColor(Color(1, 1, 1, 0.9f));
    t->setAlignment(TextAnchor::MiddleCenter);
    t->setRaycastTarget(false);
    return button;
}

void BuildHud(World& world, Torvik_Pro::BikeInputProvider& input) {
    GameObject* root = world.CreateGameObject("HUD");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->setSortingOrder(10);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->setUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({L::kReferenceWidth, L::kReferenceHeight});
    scaler->setMatchWidthOrHeight(0.5f);
    Transform* c = root->transform();

    input.SteeringLeftButton = HoldButton(world, c, L::kSteerLeft, "Left");
    input.SteeringRightButton = HoldButton(world, c, L::kSteerRight, "Right");
    input.ReverseButton = HoldButton(world, c, L::kReverse, "Brake");
    input.AccelerateButton = HoldButton(world, c, L::kAccelerate, "Throttle");
    input.HandBrakeButton = HoldButton(world, c, L::kHandBrake, "Hand brake");
    input.WheelieButton = HoldButton(world, c, L::kWheelie, "Wheelie");

    GameObject* hint = world.CreateGameObject("KeysHint", c);
    auto* rt = hint->AddComponent<RectTransform>();
    RectLayout v;
    v.anchorMin = v.anchorMax = {0, 1};
    v.pivot = {0, 1};
    v.anchoredPosition = {20, -16};
    v.sizeDelta = {900, 40};
    rt->setValues(v);
    auto* t = hint->AddComponent<Text>();
    t->setText("W throttle   S brake / reverse   A D steer   Space hand brake   Shift wheelie   C camera");
    t->setFontSize(20);
    t->setColor(Color(1, 1, 1, 0.85f));
    t->setAlignment(TextAnchor::UpperLeft);
    t->setRaycastTarget(false);
}

}  // namespace

void BuildBikeTestScene(World& world) {
    BuildTrack(world);
    BuildLightAndCamera(world);
    const bike_test::BikeClips clips = bike_test::MakeBikeClips();
    bike_test::BikeBuildOptions options;
    options.name = kBikeTestBikeName;
    options.position = {L::kSpawnX, 0, L::kSpawnZ};
    const bike_test::BikeHandles bike = bike_test::BuildBike(world, options, &clips);
    BuildHud(world, *bike.input);
}

void RegisterBikeTestScene(SceneRegistry& registry) { registry.Add(kBikeTestSceneName, BuildBikeTestScene); }

}  // namespace scenes
