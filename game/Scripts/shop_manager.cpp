/*
 * Keeps the equipped index, the ownership flags and the vehicle on show in step with the
 * preference store. Start loads the stored values, refreshes the panel, shows the stored vehicle
 * and, on a first run, grants and equips row 0. Later changes of vehicle go through EquipVehicle,
 * which checks ownership, saves, and has SpawnVehicle hide every vehicle and show one. Other
 * scripts reach the result through the static instance and its equippedVehicleIndex, so the index
 * has to be either -1 or a real row.
 */
#include "game/Scripts/shop_manager.h"

#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/Scripts/game_manager.h"
#include "game/bike/camera_controller.h"
#include "game/bike/torvik_bike_controller_pro.h"

using engine::Log::Str;

engine::Ref<ShopManager> ShopManager::instance;

// Row 3 gives "Vehicle_3". The row number is part of the stored key, so reordering the rows would
// hand a player's ownership to other vehicles.
std::string ShopManager::OwnedKey(int row) { return kOwnedKeyPrefix + std::to_string(row); }

void ShopManager::Awake() { instance = this; }

// ---- stored values ---------------------------------------------------------------------------

// The game never stores an index outside -1..8; one that is there (an edited or damaged file,
// or a value of another type) would spawn nothing and then stand as "a vehicle is equipped", so
// the first-run path would never equip vehicle 0 and the player would start with no vehicle at
// all. It is read as -1 instead, with a warning.
void ShopManager::LoadPlayerData() {
    engine::PreferenceStore& prefs = engine::Prefs();
    // A default that no real index equals. HasKey then separates a value that could not be read as
    // an int, which earns a warning, from a key that is absent, as on a first run.
    constexpr int kNotAnInt = std::numeric_limits<int>::min();
    const int stored = prefs.GetInt(kEquippedVehicleKey, kNotAnInt);
    if (stored == kNotAnInt && prefs.HasKey(kEquippedVehicleKey)) {
        engine::Log::Warning(Str("ShopManager: the stored \"", kEquippedVehicleKey,
                                 "\" is not a number; starting as on a first run"));
        equippedVehicleIndex = kNoVehicle;
    } else if (stored == kNotAnInt) {
        equippedVehicleIndex = kNoVehicle;
    } else if (stored != kNoVehicle && !IsRow(stored)) {
        engine::Log::Warning(Str("ShopManager: the stored \"", kEquippedVehicleKey, "\" ", stored,
                                 " is no vehicle; starting as on a first run"));
        equippedVehicleIndex = kNoVehicle;
    } else {
        // Reached by a real row or by -1: with nine rows, 8 and -1 are kept as they are, while 9
        // was caught above.
        equippedVehicleIndex = stored;
    }
    // Exactly 1 counts as owned; 0, an absent key or any other number does not. This overwrites
    // whatever ownership the scene set.
    for (int i = 0; i < rowCount(); ++i)
        vehicles[static_cast<size_t>(i)].isPurchased = prefs.GetInt(OwnedKey(i), 0) == 1;
}

// Writes every row, not just the changed one. LoadPlayerData must have run first, or the scene's
// initial flags would replace the stored ownership.
void ShopManager::SavePlayerData() {
    engine::PreferenceStore& prefs = engine::Prefs();
    prefs.SetInt(kEquippedVehicleKey, equippedVehicleIndex);
    for (int i = 0; i < rowCount(); ++i) prefs.SetInt(OwnedKey(i), vehicles[static_cast<size_t>(i)].isPurchased ? 1 : 0);
    prefs.Save();
}

// ---- set-up ----------------------------------------------------------------------------------

void ShopManager::Start() {
    LoadPlayerData();
    InitializeShop();
    UpdateCashUI();
    LoadEquippedVehicle();
    // Row 0 is free. The grant has to come before the EquipVehicle(0) below, which refuses a
    // vehicle that is not owned.
    if (!vehicles.empty() && !vehicles[0].isPurchased) {
        vehicles[0].isPurchased = true;
        UpdateItemUI(0);
        SavePlayerData();
    }
    // With no rows at all, EquipVehicle logs and returns, and the index stays -1.
    if (equippedVehicleIndex == kNoVehicle) EquipVehicle(0);

    // Done last because spawning may have placed the vehicle where another one stood; the start
    // point overrides that position but leaves the rotation alone.
    const GameManager* hub = GameManager::instance.get();
    engine::Transform* start = hub ? hub->vehicleStartingPosition.get() : nullptr;
    if (start && IsRow(equippedVehicleIndex))
        if (engine::GameObject* vehicle = vehicles[static_cast<size_t>(equippedVehicleIndex)].vehiclePrefab.get())
            vehicle->transform()->setPosition(start->position());
}

void ShopManager::LoadEquippedVehicle() {
    if (IsRow(equippedVehicleIndex)) SpawnVehicle(equippedVehicleIndex);
}

// ---- equip and spawn -------------------------------------------------------------------------

void ShopManager::EquipVehicle(int index) {
    // The range test comes first so that the ownership lookup never indexes outside the list.
    if (!IsRow(index) || !vehicles[static_cast<size_t>(index)].isPurchased) {
        engine::Log::Info("Cannot equip! Vehicle not purchased.");
        return;
    }
    if (equippedVehicleIndex != kNoVehicle && equippedVehicleIndex != index) UpdateItemUI(equippedVehicleIndex);
    // Set before the calls below, which depend on it: SavePlayerData stores it and SpawnVehicle
    // reads it to choose the height.
    equippedVehicleIndex = index;
    UpdateItemUI(index);
    SavePlayerData();
    SpawnVehicle(index);
    InitializeShop();
    engine::Log::Info("Equipped: " + vehicles[static_cast<size_t>(index)].vehicleName);
}

void ShopManager::SpawnVehicle(int index) {
    // Everything is hidden first, the current vehicle included, so no path can leave two on show.
    // Its transform is still read further down, through CurrentActiveBike.
    for (int j = 0; j < rowCount(); ++j) {
        if (engine::GameObject* v = vehicles[static_cast<size_t>(j)].vehiclePrefab.get()) v->SetActive(false);
        DisableBike(j);
    }
    if (IsRow(index)) {
        const VehicleItem& row = vehicles[static_cast<size_t>(index)];
        if (engine::GameObject* next = row.vehiclePrefab.get()) {
            // Shown where the last one stood; a van comes one unit higher so it never starts inside
            // the ground a bike stood on.
            if (engine::GameObject* previous = CurrentActiveBike.get()) {
                engine::Vector3 position = previous->transform()->position();
                // The test reads the equipped index, not the `index` argument, so a caller must
                // set the equipped index before spawning. A van following a bike that stood at
                // height 2 is placed at height 3.
                if (equippedVehicleIndex > GameManager::kBikeCount - 1) position.y += 1;
                next->transform()->setPosition(position);
                next->transform()->setRotation(previous->transform()->rotation());
            }
            next->SetActive(true);
            CurrentActiveBike = next;
            engine::Log::Info("Vehicle activated: " + row.vehicleName);
        }
    }
    // Comes after the loop has switched all the rigs off, leaving at most this one on.
    EnableBike(index);
    // Called after the swap, so the hub finds the new vehicle already shown and in place.
    if (GameManager* hub = GameManager::instance.get()) hub->UpdateMobielLocation();
}

namespace {

// Follows the chain from bike to camera controller to its object, and gives null as soon as a link
// is unset.
engine::GameObject* RigOf(const engine::Ref<Torvik_Pro::TorvikBikeControllerPro>& bike) {
    const Torvik_Pro::TorvikBikeControllerPro* b = bike.get();
    const Torvik_Pro::CameraController* rig = b ? b->bikeReferences.cameraController.get() : nullptr;
    return rig ? rig->gameObject() : nullptr;
}

}  // namespace

// Checked against `bikes`, not the rows: vans have rows but no bike entry, so index 7 with seven
// bikes does nothing here. The same check absorbs -1.
void ShopManager::EnableBike(int index) {
    if (index < 0 || index >= static_cast<int>(bikes.size())) return;
    if (engine::GameObject* rig = RigOf(bikes[static_cast<size_t>(index)])) rig->SetActive(true);
}

void ShopManager::DisableBike(int index) {
    if (index < 0 || index >= static_cast<int>(bikes.size())) return;
    if (engine::GameObject* rig = RigOf(bikes[static_cast<size_t>(index)])) rig->SetActive(false);
}

// ---- inspection ------------------------------------------------------------------------------

void ShopManager::VehicleItem::Inspect(engine::Inspector& in) const {
    using engine::Required;
    in.Field("vehicleName", vehicleName);
    in.Field("cashPrice", cashPrice);
    in.Field("isPurchased", isPurchased);
    in.Field("priceText", priceText);
    in.Field("vehiclePrefab", vehiclePrefab, Required);
    in.Field("itemPanel", itemPanel);
    in.Field("cashButton", cashButton);
    in.Field("equipButton", equipButton);
    in.Field("equippedIndicator", equippedIndicator);
}

// The static instance is not listed, since Awake sets it rather than the scene.
void ShopManager::Inspect(engine::Inspector& in) {
    using engine::Required;
    in.Field("vehicles", vehicles);
    in.Field("bikes", bikes, Required);
    in.Field("cashText", cashText);
    in.Field("playerCash", playerCash);
    in.Field("equippedVehicleIndex", equippedVehicleIndex);
    in.Field("CurrentActiveBike", CurrentActiveBike);
    in.Field("congratsPanel", congratsPanel);
    in.Field("congratsPanelImage", congratsPanelImage);
}
