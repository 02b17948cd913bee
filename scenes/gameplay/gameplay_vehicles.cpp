// The nine vehicles of the shop, all waiting at the start point, hidden until the shop shows the
// equipped one: seven bikes (indices 0-6, each its own colour, shape and tuning) with their
// riders, phone mounts, first-person views, food bags and mount zones, and two vans (7 and 8)
// on the car-physics package with their rear doors and zones. Also the shared cameras: the
// bikes' chase view, the van view and the minimap cameras that follow whichever vehicle is out.
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/packages/minimap_camera.h"
#include "engine/packages/minimap_item.h"
#include "engine/packages/vehicle_controller.h"
#include "engine/packages/virtual_camera.h"
#include "engine/packages/virtual_camera_brain.h"
#include "engine/physics/collider.h"
#include "engine/physics/fall_recovery.h"
#include "engine/physics/rigidbody.h"
#include "game/Scripts/bike_data.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/bike_trigger.h"
#include "game/Scripts/van_data.h"
#include "game/Scripts/van_pedals.h"
#include "game/Scripts/van_trigger.h"
#include "game/bike/bike_input_provider.h"
#include "game/bike/camera_controller.h"
#include "game/bike/torvik_bike_controller_pro.h"
#include "game/bike/ui_button_torvik_pro.h"
#include "scenes/bike_test/bike_builder.h"
#include "scenes/bike_test/bike_models.h"
#include "scenes/bike_test/bike_sounds.h"
#include "scenes/common/kit.h"
#include "scenes/gameplay/city_builder.h"
#include "scenes/rider/rider_mount.h"

namespace scenes::gameplay {

using namespace engine;
using L = CityLayout;
using Torvik_Pro::TorvikBikeControllerPro;

const std::array<VehicleRow, kShopRowCount> kVehicleRows{{{"Courier", 0},
                                                          {"Racer", 500},
                                                          {"Scrambler", 1000},
                                                          {"Scooter", 1500},
                                                          {"Cruiser", 2000},
                                                          {"Tourer", 3000},
                                                          {"Hyper", 4000},
                                                          {"Van", 5000},
                                                          {"Big Van", 6000}}};

namespace {

// ---- bikes ----

enum class BikeStyle { Street, Sport, Trail, Scooter, Cruiser, Tourer, Hyper };

// One of the test ground's tunings under the city's own object name.
constexpr bike_test::BikeModel Named(const bike_test::BikeModel& tuning, const char* name) {
    bike_test::BikeModel m = tuning;
    m.name = name;
    return m;
}

struct CityBike {
    BikeStyle style;
    bike_test::BikeModel model;  // object name, paint, top speed, pull, gears
};
// The first three ride as BikeTest's street, sport and trail bikes; the other four are the
// city's own, each with its own character: a slow nimble scooter, a heavy-pulling cruiser, a
// long-legged tourer and the hyper bike at the top of the shop.
const CityBike kBikes[GameManager::kBikeCount] = {
    {BikeStyle::Street, Named(bike_test::kStreetBike, "Bike_Courier")},
    {BikeStyle::Sport, Named(bike_test::kSportBike, "Bike_Racer")},
    {BikeStyle::Trail, Named(bike_test::kTrailBike, "Bike_Scrambler")},
    {BikeStyle::Scooter, {"Bike_Scooter", {0.35f, 0.8f, 0.68f, 1}, 45, 7, {5, 10, 15, 20, 25}}},
    {BikeStyle::Cruiser, {"Bike_Cruiser", {0.12f, 0.12f, 0.14f, 1}, 70, 9, {7, 14, 21, 28, 35}}},
    {BikeStyle::Tourer, {"Bike_Tourer", {0.16f, 0.46f, 0.26f, 1}, 85, 10.5f, {9, 17, 26, 34, 43}}},
    {BikeStyle::Hyper, {"Bike_Hyper", {0.55f, 0.16f, 0.72f, 1}, 110, 15, {11, 22, 33, 44, 55}}},
};

// Below the ground by this much, a vehicle or the walker is put back where it last stood.
constexpr float kFallLimit = -10;

kit::ObjectMaker Part(World& world, const std::string& name, Transform* parent, const Vector3& at,
                      const Vector3& euler = {}) {
    return kit::Make(world, name, parent).Layer(bike_test::kBikeLayer).At(at, Quaternion::Euler(euler.x, euler.y, euler.z));
}

// What makes each bike its own beside the paint: fairings, screens, bars, boxes.
void StyleBike(World& world, Transform* model, BikeStyle style, const MaterialPtr& paint) {
    const MaterialPtr dark = Material::Lit({0.1f, 0.1f, 0.11f, 1}, "BikeTrim");
    const MaterialPtr chrome = Material::Lit({0.78f, 0.79f, 0.8f, 1}, "BikeChrome");
    const MaterialPtr screen = Material::Transparent({0.6f, 0.75f, 0.85f, 0.45f}, "BikeScreen");
    switch (style) {
        case BikeStyle::Street: break;
        case BikeStyle::Sport:
            Part(world, "Fairing", model, {0, 0.78f, 0.5f}, {-25, 0, 0}).Box({0.42f, 0.34f, 0.3f}, paint);
            Part(world, "Windscreen", model, {0, 1.0f, 0.48f}, {-40, 0, 0}).Box({0.32f, 0.2f, 0.02f}, screen);
            break;
        case BikeStyle::Trail:
            Part(world, "FrontMudguard", model, {0, 0.78f, 0.62f}, {-10, 0, 0}).Box({0.14f, 0.03f, 0.5f}, paint);
            Part(world, "NumberBoard", model, {0, 0.95f, 0.56f}, {-20, 0, 0}).Box({0.26f, 0.24f, 0.03f}, dark);
            break;
        case BikeStyle::Scooter:
            Part(world, "LegShield", model, {0, 0.62f, 0.42f}, {-15, 0, 0}).Box({0.46f, 0.6f, 0.06f}, paint);
            Part(world, "Floorboard", model, {0, 0.34f, 0.1f}).Box({0.36f, 0.04f, 0.6f}, dark);
            Part(world, "RearCowl", model, {0, 0.6f, -0.5f}).Box({0.4f, 0.3f, 0.6f}, paint);
            break;
        case BikeStyle::Cruiser:
            Part(world, "CrashBar", model, {0, 0.5f, 0.32f}, {0, 0, 90}).Mesh(MakeCylinderMesh(0.025f, 0.7f, 8), chrome);
            Part(world, "Backrest", model, {0, 1.05f, -0.62f}, {-10, 0, 0}).Box({0.3f, 0.36f, 0.05f}, dark);
            Part(world, "LongTank", model, {0, 0.84f, 0.1f}).Box({0.36f, 0.18f, 0.6f}, paint);
            break;
        case BikeStyle::Tourer:
            Part(world, "TallScreen", model, {0, 1.12f, 0.46f}, {-30, 0, 0}).Box({0.46f, 0.42f, 0.02f}, screen);
            for (float x : {-0.3f, 0.3f}) Part(world, "Pannier", model, {x, 0.62f, -0.52f}).Box({0.18f, 0.32f, 0.5f}, paint);
            break;
        case BikeStyle::Hyper:
            Part(world, "FullFairing", model, {0, 0.62f, 0.25f}).Box({0.44f, 0.46f, 0.9f}, paint);
            Part(world, "TailCone", model, {0, 0.92f, -0.7f}, {-15, 0, 0}).Box({0.26f, 0.16f, 0.5f}, paint);
            Part(world, "Wing", model, {0, 0.98f, 0.55f}, {-35, 0, 0}).Box({0.5f, 0.02f, 0.12f}, dark);
            break;
    }
}

// The delivery bag on the tail: a box with a lid on a hinge at its back, the food inside
// (hidden until it is put in) and the zone where the on-foot player reaches it.
GameObject* FoodBag(World& world, Transform* model) {
    const MaterialPtr bagPaint = Material::Lit({0.95f, 0.55f, 0.1f, 1}, "FoodBag");
    const MaterialPtr stripe = Material::Lit({0.95f, 0.95f, 0.95f, 1}, "FoodBagStripe");
    GameObject* bag = Part(world, "DeliveryBag", model, {0, 1.12f, -0.74f});
    Part(world, "Box", bag->transform(), {}).Box({0.46f, 0.42f, 0.44f}, bagPaint);
    Part(world, "Stripe", bag->transform(), {0, 0, 0.225f}).Box({0.47f, 0.08f, 0.01f}, stripe);
    Transform* lid = Part(world, "BagLid", bag->transform(), {0, 0.21f, -0.22f}).transform();
    Part(world, "Lid", lid, {0, 0.02f, 0.22f}).Box({0.48f, 0.04f, 0.46f}, bagPaint);
    Part(world, "BagFood", bag->transform(), {0, -0.02f, 0}).Box({0.3f, 0.26f, 0.3f}, Material::Lit({0.8f, 0.3f, 0.15f, 1}, "Food")).Inactive();
    // Behind the bike at walking height, a trigger carried with it.
    Part(world, "BagZone", bag->transform(), {}).BoxCollider({1.6f, 2.2f, 1.6f}, {0, -0.4f, -0.5f}).Trigger();
    return bag;
}

// The rider's arms as seen from the saddle: shown in the first-person view; the left one goes
// away while the left hand holds the phone up.
GameObject* FirstPersonArms(World& world, Transform* lean, GameObject*& leftArm) {
    const MaterialPtr sleeve = Material::Lit({0.85f, 0.25f, 0.12f, 1}, "RiderSleeve");
    const MaterialPtr glove = Material::Lit({0.15f, 0.15f, 0.15f, 1}, "RiderGlove");
    GameObject* arms = Part(world, "FirstPersonView", lean, {}).Inactive();
    for (float side : {-1.0f, 1.0f}) {
        GameObject* arm = Part(world, side < 0 ? "LeftArm" : "RightArm", arms->transform(), {side * 0.24f, 1.24f, 0.18f},
                               {25, side * -12, 0});
        Part(world, "Sleeve", arm->transform(), {0, 0, 0}, {90, 0, 0}).Mesh(MakeCapsuleMesh(0.05f, 0.45f, 10, 6), sleeve);
        Part(world, "Glove", arm->transform(), {0, 0, 0.24f}).Box({0.09f, 0.07f, 0.11f}, glove);
        if (side < 0) leftArm = arm;
    }
    return arms;
}

MinimapCamera* MinimapFollowing(World& world, const std::string& name, Transform* parent, Transform* target,
                                bool turnWithTarget) {
    GameObject* go = kit::Make(world, name, parent);
    auto* cam = go->AddComponent<MinimapCamera>();
    cam->setTarget(target);
    cam->rotateWithTarget = turnWithTarget;
    cam->viewSize = 45;
    return cam;
}

MinimapItem* Marker(GameObject* on, const Color& colour, bool enabled) {
    auto* item = on->AddComponent<MinimapItem>();
    item->color = colour;
    item->size = 6;
    item->setEnabled(enabled);
    return item;
}

BikeParts BuildGameplayBike(World& world, Transform* parent, const CityBike& model, const bike_test::BikeClips& clips,
                            const GameplayHud& hud, Transform* minimaps) {
    bike_test::BikeBuildOptions o;
    o.parent = parent;
    o.position = L::kStartPoint;
    o.yawDegrees = L::kStartYaw;
    o.model = &model.model;
    o.fallLimit = kFallLimit;
    const bike_test::BikeHandles h = bike_test::BuildBike(world, o, &clips);
    TorvikBikeControllerPro& bike = *h.controller;
    const TorvikBikeControllerPro::BikeReferences& refs = bike.bikeReferences;
    // Zones know a vehicle by the tag of the collider that enters them.
    refs.collider->gameObject()->setTag("Vehicle");
    if (h.cameraRig) h.cameraRig->switchCameraButton = hud.switchCamera;
    kit::WireHoldButtons(hud, *h.input);

    Transform* lean = refs.LeanTransform.get();
    StyleBike(world, refs.BikeModel.get(), model.style, Material::Lit(model.model.paint, "BikePaint"));

    BikeParts parts;
    parts.root = h.root;
    parts.controller = h.controller;
    parts.input = h.input;
    parts.bag = FoodBag(world, refs.BikeModel.get());

    // The rider seen from outside is the third-person view object; the crash ragdoll and its
    // wreck share the bike's paint.
    rider::DummyBikeShape wreck;
    wreck.paint = model.model.paint;
    const rider::MountedRider rider = rider::MountRider(world, bike, rider::RiderSeat{}, rider::RiderLook{}, wreck);
    rider.rider.root->SetActive(false);  // the player starts on foot

    auto* data = h.root->AddComponent<BikeData>();
    parts.data = data;
    data->bikePosition = h.root->transform();
    data->bikeRigidBody = h.body;
    data->thirdPerson = rider.rider.root;
    GameObject* leftArm = nullptr;
    data->firstPerson = FirstPersonArms(world, lean, leftArm);
    data->leftArm = leftArm;
    data->mobileArm = leftArm;
    // Tipped down a little, so the bars and the hands on them are in the view.
    GameObject* fps = Part(world, "FirstPersonCamera", lean, {0, 1.52f, -0.12f}, {12, 0, 0}).Inactive();
    auto* fpsCam = fps->AddComponent<Camera>();
    fpsCam->nearClipPlane = 0.05f;
    fpsCam->fieldOfView = 70;
    fps->AddComponent<AudioListener>();
    data->fpsCamera = fps;
    data->mobileParent = Part(world, "PhoneMount", refs.BikeSteering.get(), {0, 0.16f, 0.02f}).transform();
    data->mobilePosition = {-0.12f, 0.34f, -0.34f};  // up in the left hand, in front of the eyes
    data->mobileStartPosition = Vector3::zero();
    data->playerExitPosition = kit::Point(world, h.root->transform(), "PlayerExitPosition", {-1.3f, 0, 0.2f});
    data->bikeFirstPersonMiniMapCamera =
        MinimapFollowing(world, std::string(model.model.name) + "_Minimap", minimaps, h.root->transform(), true);
    data->bikeMiniMapItem = Marker(h.root, {1.0f, 0.55f, 0.1f, 1}, false);
    data->pointingArrow = BuildArrow(world, "PointingArrow", h.root->transform(), {0, 2.6f, 0}, {1.0f, 0.55f, 0.1f, 1}, 0.7f);
    data->pointingArrow->SetActive(false);
    data->bikeInputProvider = h.input;

    // The zone where the on-foot player gets on: round the whole bike, at walking height.
    GameObject* mount = Part(world, "MountZone", lean, {}).BoxCollider({2.6f, 2.2f, 3.2f}, {0, 1.1f, 0}).Trigger();
    mount->AddComponent<BikeTrigger>();
    h.root->SetActive(false);  // the shop shows the equipped one
    return parts;
}

// ---- vans ----

struct VanModel {
    const char* objectName;
    Color paint;
    Vector3 size;  // the box body, metres
    float mass;
    float maxSpeed;
    float torque;
};
const VanModel kVans[2] = {
    {"Van_Delivery", {0.95f, 0.95f, 0.93f, 1}, {2.0f, 2.0f, 4.8f}, 1800, 24, 1800},
    {"Van_Big", {0.95f, 0.78f, 0.15f, 1}, {2.2f, 2.4f, 5.6f}, 2400, 22, 2400},
};

VanParts BuildVan(World& world, Transform* parent, const VanModel& m, Camera* vanCamera, const GameplayHud& hud) {
    SceneBuildScope build(world);
    const MaterialPtr paint = Material::Lit(m.paint, "VanPaint");
    const MaterialPtr glass = Material::Lit({0.18f, 0.24f, 0.3f, 1}, "VanGlass");
    const MaterialPtr tyre = Material::Lit({0.06f, 0.06f, 0.06f, 1}, "VanTyre");
    const MaterialPtr trim = Material::Lit({0.2f, 0.2f, 0.22f, 1}, "VanTrim");
    const float halfW = m.size.x * 0.5f, halfL = m.size.z * 0.5f;
    const float bodyBottom = 0.25f;  // above the body's origin (the wheel centres' height)

    VanParts v;
    v.root = kit::Make(world, m.objectName, parent)
                 .Tag("Vehicle")
                 .At(L::kStartPoint + Vector3(0, 0.45f, 0), Quaternion::Euler(0, L::kStartYaw, 0));
    Transform* root = v.root->transform();
    // The body: the cargo box and the cab in front, with its windows.
    GameObject* body = kit::Make(world, "Body", root)
                           .Tag("Vehicle")
                           .At({0, bodyBottom + m.size.y * 0.5f, -0.35f})
                           .Box({m.size.x, m.size.y, m.size.z - 0.7f}, paint)
                           .BoxCollider({m.size.x, m.size.y, m.size.z - 0.7f});
    (void)body;
    kit::Make(world, "Cab", root)
        .Tag("Vehicle")
        .At({0, bodyBottom + m.size.y * 0.35f, halfL - 0.55f})
        .Box({m.size.x, m.size.y * 0.7f, 1.1f}, paint)
        .BoxCollider({m.size.x, m.size.y * 0.7f, 1.1f});
    kit::Make(world, "Windscreen", root)
        .At({0, bodyBottom + m.size.y * 0.62f, halfL - 0.02f})
        .Box({m.size.x - 0.2f, m.size.y * 0.3f, 0.04f}, glass);
    for (float side : {-1.0f, 1.0f})
        kit::Make(world, "SideWindow", root)
            .At({side * (halfW + 0.01f), bodyBottom + m.size.y * 0.62f, halfL - 0.6f})
            .Box({0.03f, m.size.y * 0.26f, 0.8f}, glass);
    kit::Make(world, "Bumper", root).At({0, bodyBottom + 0.1f, halfL + 0.05f}).Box({m.size.x, 0.25f, 0.15f}, trim);
    kit::Make(world, "Stripe", root)
        .At({0, bodyBottom + m.size.y * 0.45f, -0.35f})
        .Box({m.size.x + 0.02f, 0.2f, m.size.z - 0.8f}, Material::Lit({0.85f, 0.2f, 0.12f, 1}, "VanStripe"));

    auto* rb = v.root->AddComponent<Rigidbody>();
    rb->setMass(m.mass);
    rb->setInterpolation(RigidbodyInterpolation::Interpolate);
    rb->setCenterOfMass({0, 0.5f, 0});
    v.root->AddComponent<FallRecovery>()->fallLimit = kFallLimit;
    auto* car = v.root->AddComponent<VehicleController>();
    v.controller = car;
    car->settings.maxSpeed = m.maxSpeed;
    car->settings.maxMotorTorque = m.torque;
    car->settings.maxBrakeForce = m.mass * 3;
    car->canControl = false;  // the player starts on foot
    car->useKeyboard = false;  // the pedals read the keys with the buttons
    const float wx = halfW - 0.15f, wz = halfL - 1.0f;
    const Vector3 wheelAt[kWheelCount] = {{-wx, 0, wz}, {wx, 0, wz}, {-wx, 0, -wz}, {wx, 0, -wz}};
    for (int i = 0; i < kWheelCount; ++i) {
        GameObject* wheel = kit::Make(world, "Wheel_" + std::to_string(i), root).At(wheelAt[i]);
        kit::Make(world, "Tyre", wheel->transform())
            .At({}, Quaternion::Euler(0, 0, 90))
            .Mesh(MakeCylinderMesh(0.4f, 0.3f, 18), tyre);
        car->wheels[static_cast<size_t>(i)].visual = wheel->transform();
        car->wheels[static_cast<size_t>(i)].localPosition = wheelAt[i];
    }
    auto* pedals = v.root->AddComponent<VanPedals>();
    pedals->vehicle = car;
    pedals->throttleButton = hud.vanThrottle;
    pedals->brakeButton = hud.vanBrake;
    pedals->steerLeftButton = hud.vanSteerLeft;
    pedals->steerRightButton = hud.vanSteerRight;
    pedals->handBrakeButton = hud.vanHandBrake;

    // The rear doors, hinged at the outer edges, with the food inside and their zone behind.
    v.rearDoors = kit::Make(world, "RearDoors", root).At({0, bodyBottom + m.size.y * 0.5f, -halfL - 0.02f});
    for (float side : {-1.0f, 1.0f}) {
        Transform* hinge = kit::Make(world, side < 0 ? "RearDoor_Left" : "RearDoor_Right", v.rearDoors->transform())
                               .At({side * halfW, 0, 0})
                               .transform();
        kit::Make(world, "Door", hinge).At({-side * halfW * 0.5f, 0, -0.03f}).Box({halfW - 0.02f, m.size.y - 0.1f, 0.05f}, paint);
    }
    kit::Make(world, "VanFood", v.rearDoors->transform())
        .At({0, -m.size.y * 0.3f, 0.6f})
        .Box({0.4f, 0.3f, 0.4f}, Material::Lit({0.85f, 0.35f, 0.15f, 1}, "FoodBag"))
        .Inactive();
    kit::Make(world, "RearDoorZone", v.rearDoors->transform()).BoxCollider({2.6f, 2.4f, 2.0f}, {0, -0.2f, -1.0f}).Trigger();

    auto* data = v.root->AddComponent<VanData>();
    v.data = data;
    data->VanPosition = root;
    data->VanRigidBody = rb;
    data->mobileParent = kit::Point(world, root, "PhoneMount", {0.45f, bodyBottom + m.size.y * 0.5f, halfL - 0.9f});
    data->mobilePosition = {0, 0.25f, -0.4f};
    data->playerExitPosition = kit::Point(world, root, "PlayerExitPosition", {-halfW - 1.2f, -0.45f, halfL - 1.2f});
    data->vanMiniMapItem = Marker(v.root, {1.0f, 0.55f, 0.1f, 1}, false);
    data->vanCamera = vanCamera;
    data->pointingArrow = BuildArrow(world, "PointingArrow", root, {0, m.size.y + 1.6f, 0}, {1.0f, 0.55f, 0.1f, 1}, 0.9f);
    data->pointingArrow->SetActive(false);
    data->carController = car;

    // The zone where the on-foot player gets in: along the driver's side and round the cab.
    kit::Make(world, "DriverZone", root)
        .BoxCollider({m.size.x + 3, 2.4f, m.size.z + 1}, {0, 1.2f, 0})
        .Trigger()
        .go()
        ->AddComponent<VanTrigger>();

    // The van's chase view: live while the van is out, shown through the van camera.
    GameObject* chase = kit::Make(world, "VanChaseCam", root);
    auto* vcam = chase->AddComponent<VirtualCamera>();
    vcam->followOffset = {0, m.size.y + 1.8f, -m.size.z - 3.5f};
    vcam->followDamping = {0.3f, 0.35f, 0.2f};
    vcam->lookAtOffset = {0, 1.2f, 3};
    vcam->setFollow(root);
    vcam->setLookAt(root);
    v.root->SetActive(false);
    return v;
}

}  // namespace

Vehicles BuildVehicles(World& world, const CityPlaces& places, const GameplayHud& hud) {
    (void)places;
    Vehicles out;
    GameObject* vehicles = kit::Node(world, "Vehicles", nullptr);
    GameObject* cameras = kit::Node(world, "VehicleCameras", nullptr);

    // The bikes' chase view: a camera shown while riding in third person, showing whichever
    // bike's rig is live.
    GameObject* bikeCam = kit::Make(world, "BikeCamera", cameras->transform()).At(L::kStartPoint + Vector3(-5, 2, 0)).Inactive();
    auto* bikeCamera = bikeCam->AddComponent<Camera>();
    bikeCamera->farClipPlane = 400;
    bikeCam->AddComponent<CameraBrain>();
    bikeCam->AddComponent<AudioListener>();
    out.bikeThirdPersonCamera = bikeCam;

    // The van view: on its own camera, switched on in the van.
    GameObject* vanCam = kit::Make(world, "VanCamera", cameras->transform()).At(L::kStartPoint + Vector3(-8, 4, 0));
    out.vanCamera = vanCam->AddComponent<Camera>();
    out.vanCamera->farClipPlane = 400;
    out.vanCamera->setEnabled(false);
    vanCam->AddComponent<CameraBrain>();
    out.mobileCameraPosition = kit::Point(world, vanCam->transform(), "PhoneHolder", {0.18f, -0.2f, 0.55f});

    // What follows the equipped vehicle: the hub keeps the traffic spawner at its origin, so the
    // shared minimap cameras follow the spawner.
    out.trafficSpawner = kit::Make(world, "TrafficSpawner").At(L::kStartPoint);
    out.bikeThirdPersonMinimap = MinimapFollowing(world, "BikeThirdPersonMinimap", cameras->transform(),
                                                  out.trafficSpawner->transform(), false);
    out.vanMinimap = MinimapFollowing(world, "VanMinimap", cameras->transform(), out.trafficSpawner->transform(), true);

    const bike_test::BikeClips clips = bike_test::MakeBikeClips();
    for (const CityBike& m : kBikes)
        out.bikes.push_back(BuildGameplayBike(world, vehicles->transform(), m, clips, hud, cameras->transform()));
    for (const VanModel& m : kVans) out.vans.push_back(BuildVan(world, vehicles->transform(), m, out.vanCamera, hud));
    return out;
}

}  // namespace scenes::gameplay
