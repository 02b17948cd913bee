/*
 * Resolves which vehicle is equipped and points the scene's shared objects at it. The index is
 * read from the shop on request and becomes a VehicleSelection, whose bike or van pointer decides
 * the branch taken. UpdateMobielLocation moves the phone, route line and traffic spawner over,
 * ToggleCamera swaps a bike's views together with the marker and minimap cameras, and the pointer
 * events run the fuel drain and gate the bike's input by the gauge. Equipped goes through the
 * static instance that Awake sets and selects nothing before that.
 */
#include "game/Scripts/game_manager.h"

#include "engine/core/application.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/packages/minimap_camera.h"
#include "engine/packages/minimap_item.h"
#include "engine/packages/minimap_renderer.h"
#include "engine/packages/minimap_route.h"
#include "engine/packages/navigation_marker_element.h"
#include "engine/packages/navigation_marker_system.h"
#include "engine/packages/path_line_drawer.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/Scripts/bike_data.h"
#include "game/Scripts/camera_follow.h"
#include "game/Scripts/shop_manager.h"
#include "game/Scripts/sound_manager.h"
#include "game/Scripts/third_person_controller.h"
#include "game/Scripts/ui_manager.h"
#include "game/Scripts/van_data.h"
#include "game/bike/bike_input_provider.h"

engine::Ref<GameManager> GameManager::instance;

const char* EnumName(CharacterCurrent value) {
    switch (value) {
        case CharacterCurrent::None: return "None";
        case CharacterCurrent::PickOrder: return "PickOrder";
        case CharacterCurrent::DeliverOrder: return "DeliverOrder";
    }
    // Reached only by a value outside the enumerators, such as 3 cast from an integer.
    return "?";
}

const char* EnumName(DeliverState value) {
    switch (value) {
        case DeliverState::None: return "None";
        case DeliverState::Delivery: return "Delivery";
    }
    return "?";
}

// ---- the selection ---------------------------------------------------------------------------

engine::Rigidbody* VehicleSelection::body() const {
    // LookupVehicle sets at most one of the two pointers, so the order of the tests does not
    // matter. Null can also mean that the vehicle exists but its own reference is empty, so
    // callers test the result even when any() is true.
    if (bike) return bike->bikeRigidBody.get();
    if (van) return van->VanRigidBody.get();
    return nullptr;
}

engine::GameObject* VehicleSelection::object() const {
    if (bike) return bike->gameObject();
    if (van) return van->gameObject();
    return nullptr;
}

engine::Transform* VehicleSelection::position() const {
    if (bike) return bike->bikePosition.get();
    if (van) return van->VanPosition.get();
    return nullptr;
}

engine::GameObject* VehicleSelection::pointingArrow() const {
    if (bike) return bike->pointingArrow.get();
    if (van) return van->pointingArrow.get();
    return nullptr;
}

// ---- the lookup ------------------------------------------------------------------------------

VehicleSelection GameManager::LookupVehicle(int index) const {
    VehicleSelection v;
    // Kept even when nothing is found: index 9 gives both pointers null but still reads 9. Test
    // any(), not the index.
    v.index = index;
    // The lower bound is tested before the cast to size_t, where a negative index would turn into
    // a huge one.
    if (index >= 0 && index < kBikeCount) {
        if (static_cast<size_t>(index) < bikeData.size()) v.bike = bikeData[static_cast<size_t>(index)].get();
    } else if (index >= kFirstVanIndex && index < kVehicleCount) {
        // Vans are stored from 0, so vehicle 8 becomes 8 - 7 = entry 1, which needs a vanData of
        // at least two entries.
        const auto van = static_cast<size_t>(index - kFirstVanIndex);
        if (van < vanData.size()) v.van = vanData[van].get();
    }
    return v;
}

int GameManager::EquippedIndex() {
    // Asked of the shop at each call and not cached here, so a newly equipped vehicle counts from
    // the next lookup on.
    const ShopManager* shop = ShopManager::instance.get();
    return shop ? shop->equippedVehicleIndex : ShopManager::kNoVehicle;
}

VehicleSelection GameManager::EquippedVehicle() const { return LookupVehicle(EquippedIndex()); }

VehicleSelection GameManager::Equipped() {
    const GameManager* hub = instance.get();
    return hub ? hub->EquippedVehicle() : VehicleSelection{};
}

// ---- lifecycle -------------------------------------------------------------------------------

void GameManager::Awake() { instance = this; }

void GameManager::Start() {
    engine::Application::SetTargetFrameRate(60);
    // With no vehicle equipped at this moment the call returns at once, and phone, route line and
    // spawner stay where the scene put them.
    UpdateMobielLocation();
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayGameplayMusic();
    characterCurrent = CharacterCurrent::None;
    deliveryState = DeliverState::None;
}

// ---- placing the phone, the route line and the traffic spawner -------------------------------

namespace {

// Under `mount` at its origin, facing its way; `holder` records where the phone sits now.
void MountPhone(engine::GameObject* phone, engine::Transform* mount, engine::Ref<engine::GameObject>& holder) {
    if (phone && mount) {
        // Parent first: the local position and rotation set below are relative to the parent, so
        // zeroing them earlier would place the phone by its old mount.
        phone->transform()->SetParent(mount, true);
        phone->transform()->setLocalPosition(engine::Vector3::zero());
        phone->transform()->setLocalRotation(engine::Quaternion::identity());
    }
    holder = phone;
}

void RenderPhoneWith(engine::Canvas* canvas, engine::Camera* camera) {
    // Only a missing canvas stops this. A null camera is passed on, as happens for a bike without
    // a first-person camera.
    if (!canvas) return;
    canvas->setRenderMode(engine::RenderMode::WorldSpace);
    canvas->setWorldCamera(camera);
}

void PointRouteLineAt(engine::Transform* destination) {
    const ThirdPersonController* player = ThirdPersonController::instance.get();
    // A missing player, destination or line leaves the route line's present destination alone.
    if (!player || !destination) return;
    if (engine::NavMeshPathLine* line = player->playerPathDraw.get()) line->SetDestination(destination);
}

}  // namespace

void GameManager::UpdateMobielLocation() {
    const VehicleSelection v = EquippedVehicle();
    if (!v.any()) return;
    if (BikeData* b = v.bike) {
        MountPhone(mobile.get(), b->mobileParent.get(), b->mobile);
        // fpsCamera is an object, so its Camera component has to be fetched; the van branch holds
        // a Camera directly.
        engine::GameObject* fps = b->fpsCamera.get();
        RenderPhoneWith(mobileCanvas.get(), fps ? fps->GetComponent<engine::Camera>() : nullptr);
        PointRouteLineAt(b->transform());
    } else if (VanData* van = v.van) {
        MountPhone(mobile.get(), van->mobileParent.get(), van->mobile);
        RenderPhoneWith(mobileCanvas.get(), van->vanCamera.get());
        PointRouteLineAt(van->transform());
    }
    const ShopManager* shop = ShopManager::instance.get();
    engine::GameObject* spawner = trafficSpwaner.get();
    // The shop's rows are a separate array from bikeData and vanData, so the lookup's range check
    // does not cover the subscript below; IsRow does.
    if (!shop || !spawner || !shop->IsRow(v.index)) return;
    if (engine::GameObject* vehicle = shop->vehicles[static_cast<size_t>(v.index)].vehiclePrefab.get()) {
        // The spawner rides on the shop row's object, not on the BikeData or VanData object. Only
        // its local position is reset; unlike the phone, it gets no new local rotation.
        spawner->transform()->SetParent(vehicle->transform(), true);
        spawner->transform()->setLocalPosition(engine::Vector3::zero());
    }
}

void GameManager::LoadVehicleStartingPosition() {
    // This is the object carrying the vehicle's data component, not the node that position()
    // returns. Without a vehicle or a start point nothing moves.
    engine::GameObject* vehicle = EquippedVehicle().object();
    engine::Transform* start = vehicleStartingPosition.get();
    if (!vehicle || !start) return;
    vehicle->transform()->setPosition(start->position());
    vehicle->transform()->setRotation(start->rotation());
}

// ---- the bike's views ------------------------------------------------------------------------

namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

engine::Camera* CameraOn(const engine::Ref<engine::GameObject>& go) {
    engine::GameObject* g = go.get();
    return g ? g->GetComponent<engine::Camera>() : nullptr;
}

void ShowOnMinimap(engine::MinimapCamera* camera) {
    const UIManager* ui = UIManager::Instance.get();
    engine::MinimapRenderer* renderer = ui ? ui->miniMapRenderer.get() : nullptr;
    // Without a UI, renderer or camera the minimap keeps the view it has.
    if (renderer && camera) renderer->Show(camera);
}

}  // namespace

void GameManager::ThirdPersonCameraToggle() {
    CameraFollow* follow = playerFollowCamera.get();
    // Leaving before the flag changes keeps isPlayerFirstPerson in step with the values the camera
    // really has. With the defaults, the first call sets distance 2 and limit 60 and the flag to
    // true; the next restores 5 and 80.
    if (!follow) return;
    if (isPlayerFirstPerson) {
        follow->distance = thirdPersonDistance;
        follow->yMaxLimit = thirdPersonYMaxLimit;
        isPlayerFirstPerson = false;
    } else {
        follow->distance = firstPersonDistance;
        follow->yMaxLimit = firstPersonYMaxLimit;
        isPlayerFirstPerson = true;
    }
}

void GameManager::ToggleCamera() {
    BikeData* b = EquippedVehicle().bike;
    // With a van or nothing equipped the flag stays as it is, so the next toggle on a bike still
    // picks the view that was due.
    if (!b) return;
    engine::NavigationMarkerSystem* markers = navigationSystem.get();
    // The flag names the view to switch to, not the one on screen. It starts true, so the first
    // call shows the first-person view and stores false, and the second comes back through the
    // other branch.
    if (isFirstPerson) {
        SetShown(b->firstPerson, true);
        SetShown(b->thirdPerson, false);
        SetShown(b->fpsCamera, true);
        // The markers and the minimap hold camera references of their own, so both are switched
        // along with the view; otherwise they would go on using the camera of the view just left.
        if (markers) markers->playerCamera = CameraOn(b->fpsCamera);
        ShowOnMinimap(b->bikeFirstPersonMiniMapCamera.get());
        isFirstPerson = false;
    } else {
        // The third-person camera and its minimap camera belong to the hub and serve whichever
        // bike is equipped, while the first-person ones come from the bike itself.
        SetShown(bikeThirdPersonCamera, true);
        if (markers) markers->playerCamera = CameraOn(bikeThirdPersonCamera);
        SetShown(b->firstPerson, false);
        SetShown(b->thirdPerson, true);
        SetShown(b->fpsCamera, false);
        ShowOnMinimap(bikeThirdPersonMiniMapCamera.get());
        b->MobileArm();
        isFirstPerson = true;
    }
}

// ---- the throttle ----------------------------------------------------------------------------

namespace {

float GaugeLevel() {
    const UIManager* ui = UIManager::Instance.get();
    const engine::Image* gauge = ui ? ui->fillImage.get() : nullptr;
    // A missing UI or gauge reads as an empty tank, so GateBikeInput then turns the bike's input
    // off.
    return gauge ? gauge->fillAmount() : 0.0f;
}

}  // namespace

// While the gauge is empty the input stays off across presses; only a refill turns it on.
void GameManager::GateBikeInput(const VehicleSelection& v) const {
    if (!v.bike) return;
    // Sets the input both ways: a level of 0.2 enables it, exactly 0 disables it. Vans have
    // returned above and are not gated here.
    if (auto* input = v.bike->bikeInputProvider.get()) input->setEnabled(GaugeLevel() > 0);
}

// A release and a new press within one frame would leave the last press's drain alive beside the
// new one (it ends only at its next step, and by then the throttle is down again): the gauge
// would run down twice as fast, or on a van. One drain runs at a time.
void GameManager::OnPointerDown() {
    // Raised before the drain starts, because a drain lasts only while the throttle is held.
    isPressing = true;
    StopRoutine(drain_);
    // The handle is emptied here because a van returns below without starting a drain, and drain_
    // would otherwise still name the stopped one.
    drain_ = {};
    const VehicleSelection v = EquippedVehicle();
    if (!v.bike) return;
    drain_ = StartRoutine(v.bike->DecreaseFill());
    GateBikeInput(v);
}

void GameManager::OnPointerUp() {
    // The drain is not stopped here; it ends by itself at its next step once the flag is down. The
    // gauge may have run empty during the press, so the input is gated again.
    isPressing = false;
    GateBikeInput(EquippedVehicle());
}

// ---- inspection ------------------------------------------------------------------------------

void GameManager::Inspect(engine::Inspector& in) {
    using engine::Required;
    in.Field("bikeThirdPersonCamera", bikeThirdPersonCamera, Required);
    in.Field("bikeThirdPersonMiniMapCamera", bikeThirdPersonMiniMapCamera, Required);
    in.Field("vehicleStartingPosition", vehicleStartingPosition, Required);
    in.Field("trafficSpwaner", trafficSpwaner);
    in.Field("bikeData", bikeData, Required);
    in.Field("vanData", vanData, Required);
    in.Field("destinationPoint", destinationPoint);
    in.Field("isFirstPerson", isFirstPerson);
    in.Field("player", player, Required);
    in.Field("playerCamera", playerCamera, Required);
    in.Field("playerUI", playerUI);
    in.Field("playerCharacterControl", playerCharacterControl, Required);
    in.Field("thirdPersonController", thirdPersonController, Required);
    in.Field("thirdPersonMiniMapItem", thirdPersonMiniMapItem, Required);
    in.Field("playerFollowCamera", playerFollowCamera);
    in.Field("playerMiniMapCamera", playerMiniMapCamera, Required);
    in.Field("thirdPersonDistance", thirdPersonDistance);
    in.Field("thirdPersonYMaxLimit", thirdPersonYMaxLimit);
    in.Field("firstPersonDistance", firstPersonDistance);
    in.Field("firstPersonYMaxLimit", firstPersonYMaxLimit);
    in.Field("mobile", mobile, Required);
    in.Field("mobileCanvas", mobileCanvas, Required);
    in.Field("isPlayerFirstPerson", isPlayerFirstPerson);
    in.Field("isPlayerOnBike", isPlayerOnBike);
    in.Field("isPlayerInVan", isPlayerInVan);
    in.Field("minimapRoutes", minimapRoutes, Required);
    in.Field("vanCamera", vanCamera, Required);
    in.Field("vanUI", vanUI);
    in.Field("mobileCameraPosition", mobileCameraPosition, Required);
    in.Field("vanMinimapCamera", vanMinimapCamera, Required);
    in.Field("isPressing", isPressing);
    in.Field("navigationSystem", navigationSystem);
    in.Field("HudItem", HudItem);
    in.Field("dummyPoint", dummyPoint, Required);
    in.Field("characterCurrent", characterCurrent);
    in.Field("deliveryState", deliveryState);
    // Not a field of the hub: the value is read from the shop for display and shows -1 without
    // one.
    in.Field("equippedVehicle", EquippedIndex());
}
