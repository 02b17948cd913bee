// The scene's managers and the wires between the world and the HUD: the hub (GameManager) with
// every reference it holds, the shop (ShopManager) with its nine rows, the throttle's pointer
// events, the low-fuel markers on the pumps and the minimap's first camera.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/packages/minimap_camera.h"
#include "engine/packages/minimap_item.h"
#include "engine/packages/minimap_route.h"
#include "engine/packages/minimap_renderer.h"
#include "engine/packages/navigation_marker_element.h"
#include "engine/packages/navigation_marker_system.h"
#include "engine/graphics/camera.h"
#include "engine/packages/character_motor.h"
#include "engine/ui/button.h"
#include "game/Scripts/bike_data.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/shop_manager.h"
#include "game/Scripts/third_person_controller.h"
#include "game/Scripts/ui_manager.h"
#include "game/Scripts/van_data.h"
#include "game/bike/torvik_bike_controller_pro.h"
#include "game/bike/ui_button_torvik_pro.h"
#include "scenes/common/kit.h"
#include "scenes/gameplay/city_builder.h"

namespace scenes::gameplay {

using namespace engine;

namespace {

// Fills a freshly made hub with pointers to objects that are already built; it creates nothing
// itself. The lists are appended to, not replaced, so a second call on the same hub would double
// them.
void WireHub(GameManager& hub, const CityPlaces& places, const Vehicles& vehicles, const PlayerParts& player,
             const GameplayHud& hud) {
    hub.bikeThirdPersonCamera = vehicles.bikeThirdPersonCamera;
    hub.bikeThirdPersonMiniMapCamera = vehicles.bikeThirdPersonMinimap;
    hub.vehicleStartingPosition = places.vehicleStart;
    hub.trafficSpwaner = vehicles.trafficSpawner;
    // Build order becomes the index: bikeData[i] is the bike of shop row i, and vanData[j] is the
    // van of row kBikeCount + j, so row 8 is vanData[1].
    for (const BikeParts& b : vehicles.bikes) hub.bikeData.push_back(b.data);
    for (const VanParts& v : vehicles.vans) hub.vanData.push_back(v.data);
    // The same point BuildPlayer gave both ends of the minimap route, so hub and route start out
    // agreeing on the destination.
    hub.destinationPoint = places.dummyPoint;
    hub.player = player.player;
    hub.playerCamera = player.camera;
    hub.playerUI = hud.playerUI;
    // Found here because BuildPlayer adds the motor itself, ahead of the controller.
    hub.playerCharacterControl = player.player->GetComponent<CharacterMotor>();
    hub.thirdPersonController = player.controller;
    hub.thirdPersonMiniMapItem = player.minimapItem;
    hub.playerMiniMapCamera = player.minimap;
    hub.mobile = player.phone;
    hub.mobileCanvas = player.phoneCanvas;
    hub.minimapRoutes = player.minimapRoute;
    hub.vanCamera = vehicles.vanCamera;
    hub.vanUI = hud.vanUI;
    hub.mobileCameraPosition = vehicles.mobileCameraPosition;
    hub.vanMinimapCamera = vehicles.vanMinimap;
    hub.navigationSystem = hud.navigationSystem;
    // HUD order is kept, so HudItem[i] is the marker WireManagers aims at pump i modulo the pump
    // count: with three pumps, marker 4 would lead to pump 1.
    for (NavigationMarker* marker : hud.fuelMarkers) hub.HudItem.push_back(marker);
    hub.dummyPoint = places.dummyPoint;
}

// Builds the shop's rows by one shared index: row i takes its name and price from kVehicleRows,
// its vehicle from the bikes or vans, and its widgets from the HUD's row i. Reordering any one of
// these alone would sell one vehicle under another's name or button.
void WireShop(ShopManager& shop, const Vehicles& vehicles, const GameplayHud& hud) {
    for (int i = 0; i < kShopRowCount; ++i) {
        ShopManager::VehicleItem row;
        row.vehicleName = kVehicleRows[static_cast<size_t>(i)].name;
        row.cashPrice = kVehicleRows[static_cast<size_t>(i)].price;
        const bool bike = i < GameManager::kBikeCount;
        // For a bike row the subtraction is negative and wraps to a huge size_t, so this value is
        // read only when bike is false. Row 7 gives van 0, row 8 gives van 1.
        const size_t van = static_cast<size_t>(i - GameManager::kBikeCount);
        // With no vehicle at that index the prefab is left unset, yet the row is still added, so
        // later rows keep their numbers.
        if (bike && static_cast<size_t>(i) < vehicles.bikes.size()) row.vehiclePrefab = vehicles.bikes[static_cast<size_t>(i)].root;
        else if (!bike && van < vehicles.vans.size()) row.vehiclePrefab = vehicles.vans[van].root;
        const ShopRowElements& ui = hud.shopRows[static_cast<size_t>(i)];
        row.priceText = ui.priceText;
        row.itemPanel = ui.itemPanel;
        row.cashButton = ui.cashButton;
        row.equipButton = ui.equipButton;
        row.equippedIndicator = ui.equippedIndicator;
        shop.vehicles.push_back(row);
        // Pushed in the same pass as the row, so image i belongs to vehicle i.
        shop.congratsPanelImage.push_back(ui.congratsImage);
    }
    // Bikes only: this list is shorter than the row list, and a van's row number has no entry in
    // it.
    for (const BikeParts& b : vehicles.bikes) shop.bikes.push_back(b.controller);
    shop.cashText = hud.shopCashText;
    shop.congratsPanel = hud.congratsPanel;
}

}  // namespace

// Runs after the city, HUD, vehicles and player are built, since it copies their pointers. If the
// HUD has fuel markers, places.fuel must not be empty, because its size is the divisor that picks
// the pump.
void WireManagers(World& world, const CityPlaces& places, const Vehicles& vehicles, const PlayerParts& player,
                  const GameplayHud& hud) {
    GameObject* managers = kit::Node(world, "Managers", nullptr);
    auto* shop = kit::Make(world, "ShopManager", managers->transform()).go()->AddComponent<ShopManager>();
    auto* hub = kit::Make(world, "GameManager", managers->transform()).go()->AddComponent<GameManager>();
    WireHub(*hub, places, vehicles, player, hud);
    WireShop(*shop, vehicles, hud);

    // The throttle's hold start and end drain the fuel and gate the bike's input.
    if (Torvik_Pro::UiButton_Torvik_Pro* throttle = hud.accelerate) {
        // Press and release are registered as a pair; without the second the hub would not hear
        // from this button that the hold has ended.
        throttle->onButtonDown.AddPersistentListener(hub, &GameManager::OnPointerDown);
        throttle->onButtonUp.AddPersistentListener(hub, &GameManager::OnPointerUp);
    }
    // The on-foot "View" button: the follow camera near or far.
    if (Button* view = hud.onFootViewToggle) {
        view->onClick.AddPersistentListener(hub, &GameManager::ThirdPersonCameraToggle);
        // Shown whatever state the HUD left it in, once its click has a listener.
        view->gameObject()->SetActive(true);
    }
    // The low-fuel markers lead to the pumps.
    for (size_t i = 0; i < hud.fuelMarkers.size(); ++i)
        if (NavigationMarker* marker = hud.fuelMarkers[i]) marker->target = places.fuel[i % places.fuel.size()].pump;
    if (NavigationMarkerSystem* markers = hud.navigationSystem) {
        // The marker system wants the Camera component, while the hub was given the camera's whole
        // object.
        markers->playerTransform = player.player->transform();
        markers->playerCamera = player.camera->GetComponent<Camera>();
    }
    // The player starts on foot: the minimap shows the on-foot camera.
    if (UIManager* ui = hud.ui)
        if (MinimapRenderer* map = ui->miniMapRenderer.get()) map->Show(player.minimap);
}

}  // namespace scenes::gameplay
