#pragma once
// The gameplay scene's hub: the scene's references to the seven bikes and two vans, the on-foot
// player and its cameras, the minimap and navigation-marker objects and the phone prop, plus
// where the player stands in the current order's hand-over. Every other gameplay component
// reaches it through GameManager::instance.
//
// It also owns the one vehicle lookup of the scene: the equipped vehicle index (ShopManager)
// 0-6 is bike i, 7 the first van, 8 the second, and anything else nothing. Every operation that
// acts on "the equipped vehicle" goes through LookupVehicle, which checks the index against the
// arrays as they are, so a short or half-filled array never reads out of range.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Camera;
class Canvas;
class CharacterMotor;
class MinimapCamera;
class MinimapItem;
class MinimapRoute;
class NavigationMarker;
class NavigationMarkerSystem;
class Rigidbody;
class Transform;
}  // namespace engine

class BikeData;
class CameraFollow;
class ThirdPersonController;
class VanData;

enum class CharacterCurrent : int { None = 0, PickOrder = 1, DeliverOrder = 2 };
enum class DeliverState : int { None = 0, Delivery = 1 };
const char* EnumName(CharacterCurrent value);
const char* EnumName(DeliverState value);

// What an equipped index selects: a bike, a van or nothing (both null).
struct VehicleSelection {
    int index = -1;
    BikeData* bike = nullptr;  // 0-6
    VanData* van = nullptr;    // 7-8

    bool any() const { return bike || van; }
    // The vehicle's rigid body (the brake convention acts on its damping), or null.
    engine::Rigidbody* body() const;
    // The object of the BikeData or VanData component, or null.
    engine::GameObject* object() const;
    // The mission route's start: the bike's or van's position node, or null.
    engine::Transform* position() const;
    // The arrow that leads the on-foot player back to the vehicle, or null.
    engine::GameObject* pointingArrow() const;
};

class GameManager : public engine::Component {
public:
    // Vehicle indices of the lookup.
    static constexpr int kBikeCount = 7;
    static constexpr int kFirstVanIndex = 7;
    static constexpr int kVehicleCount = 9;

    // ---- set by the scene, in declaration order ----
    engine::Ref<engine::GameObject> bikeThirdPersonCamera;
    engine::Ref<engine::MinimapCamera> bikeThirdPersonMiniMapCamera;
    engine::Ref<engine::Transform> vehicleStartingPosition;
    engine::Ref<engine::GameObject> trafficSpwaner;
    std::vector<engine::Ref<BikeData>> bikeData;  // entry i = vehicle index i
    std::vector<engine::Ref<VanData>> vanData;    // entry 0 = vehicle 7, entry 1 = vehicle 8
    engine::Ref<engine::Transform> destinationPoint;  // nothing reads it
    bool isFirstPerson = true;  // the next ToggleCamera selects the bike's first-person view
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> playerCamera;
    engine::Ref<engine::GameObject> playerUI;
    engine::Ref<engine::CharacterMotor> playerCharacterControl;
    engine::Ref<ThirdPersonController> thirdPersonController;
    engine::Ref<engine::MinimapItem> thirdPersonMiniMapItem;
    engine::Ref<CameraFollow> playerFollowCamera;
    engine::Ref<engine::MinimapCamera> playerMiniMapCamera;
    float thirdPersonDistance = 5, thirdPersonYMaxLimit = 80;
    float firstPersonDistance = 2, firstPersonYMaxLimit = 60;
    engine::Ref<engine::GameObject> mobile;  // the phone prop; first child's first child = screen
    engine::Ref<engine::Canvas> mobileCanvas;
    bool isPlayerFirstPerson = false;
    bool isPlayerOnBike = false;
    bool isPlayerInVan = false;
    engine::Ref<engine::MinimapRoute> minimapRoutes;
    engine::Ref<engine::Camera> vanCamera;
    engine::Ref<engine::GameObject> vanUI;
    engine::Ref<engine::Transform> mobileCameraPosition;
    engine::Ref<engine::MinimapCamera> vanMinimapCamera;
    bool isPressing = false;  // the throttle button is held
    engine::Ref<engine::NavigationMarkerSystem> navigationSystem;
    std::vector<engine::Ref<engine::NavigationMarker>> HudItem;  // low-fuel markers
    engine::Ref<engine::Transform> dummyPoint;  // the order route is reset to it
    CharacterCurrent characterCurrent = CharacterCurrent::None;
    DeliverState deliveryState = DeliverState::None;

    // The scene's hub: the last one created; never cleared (test it: it reads null once the
    // scene that made it is gone).
    static engine::Ref<GameManager> instance;

    // ---- the vehicle lookup ----
    // What `index` selects in this hub's arrays; nothing for an index outside 0-8 or an entry
    // that is missing.
    VehicleSelection LookupVehicle(int index) const;
    // The equipped vehicle (ShopManager::instance's index); nothing without a shop.
    VehicleSelection EquippedVehicle() const;
    // The same through the scene's hub, for components that have no hub at hand.
    static VehicleSelection Equipped();
    // The equipped index, or -1 without a shop.
    static int EquippedIndex();

    // ---- operations ----
    // Phone prop, phone canvas, on-foot route line and traffic spawner follow the equipped vehicle.
    void UpdateMobielLocation();
    // The equipped vehicle's object takes the start point's world position, then its rotation.
    void LoadVehicleStartingPosition();
    // The equipped bike between its first-person and third-person view.
    void ToggleCamera();
    // The on-foot follow camera between its near and far distance and pitch limit.
    void ThirdPersonCameraToggle();
    // The throttle button's pointer events: start the fuel drain and gate the bike's input.
    void OnPointerDown();
    void OnPointerUp();

    void Awake() override;
    void Start() override;
    void Inspect(engine::Inspector& in) override;

private:
    void GateBikeInput(const VehicleSelection& v) const;
    engine::RoutineHandle drain_;  // the fuel drain of the last press
};
