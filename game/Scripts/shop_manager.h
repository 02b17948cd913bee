#pragma once
// Which vehicle the player uses, and the vehicle shop's rows. The shop loads the equipped index
// and every vehicle's ownership from the preference store when the scene starts, stores both on
// every change, keeps exactly one vehicle object shown and switches the bikes' camera rigs on and
// off. Some twenty operations of the scene read ShopManager::instance->equippedVehicleIndex;
// turning it into a bike or a van is GameManager::LookupVehicle.
//
// The set-up must run before the hub's (GameManager reads the equipped index to place the phone
// prop): the execution order below puts it first. The shop panel's rows (price or "Owned", buy and
// equip buttons, the equipped mark, the coin display) are refreshed here too (shop_panel.cpp).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Torvik_Pro {
class TorvikBikeControllerPro;
}  // namespace Torvik_Pro

class ShopManager : public engine::Component {
public:
    // Before GameManager (order 0) and UIManager: the equipped vehicle is in place when they start.
    static constexpr int kExecutionOrder = -100;

    static constexpr const char* kEquippedVehicleKey = "EquippedVehicle";
    static constexpr const char* kOwnedKeyPrefix = "Vehicle_";  // + row index: 1 owned
    static constexpr int kNoVehicle = -1;

    struct VehicleItem {
        std::string vehicleName;
        int cashPrice = 0;
        bool isPurchased = false;
        engine::Ref<engine::Text> priceText;
        engine::Ref<engine::GameObject> vehiclePrefab;  // the vehicle's object in the scene
        engine::Ref<engine::GameObject> itemPanel;      // nothing reads it
        engine::Ref<engine::Button> cashButton;
        engine::Ref<engine::Button> equipButton;
        engine::Ref<engine::GameObject> equippedIndicator;

        void Inspect(engine::Inspector& in) const;
    };

    // ---- set by the scene, in declaration order ----
    std::vector<VehicleItem> vehicles;  // rows 0-6 bikes, 7-8 vans
    std::vector<engine::Ref<Torvik_Pro::TorvikBikeControllerPro>> bikes;  // by bike index
    engine::Ref<engine::Text> cashText;
    int playerCash = 1000;
    int equippedVehicleIndex = kNoVehicle;
    engine::Ref<engine::GameObject> CurrentActiveBike;  // the vehicle shown now
    engine::Ref<engine::GameObject> congratsPanel;
    std::vector<engine::Ref<engine::GameObject>> congratsPanelImage;  // by row

    // The scene's shop, set at creation; never cleared.
    static engine::Ref<ShopManager> instance;

    static std::string OwnedKey(int row);

    // ---- stored values ----
    void LoadPlayerData();
    void SavePlayerData();  // and flushes the store

    // ---- equip and spawn ----
    void LoadEquippedVehicle();
    void EquipVehicle(int index);
    void SpawnVehicle(int index);
    void EnableBike(int index);
    void DisableBike(int index);

    // ---- the shop panel's rows (shop_panel.cpp) ----
    // Wires every row's buy and equip buttons once (again never duplicates) and refreshes it.
    void InitializeShop();
    // One row's price text, buttons and mark, and every row's equip label.
    void UpdateItemUI(int index);
    // The panel's coin display from the stored balance.
    void UpdateCashUI();
    // The buy button's action: takes the price from the balance, stores the ownership, shows
    // the congratulation panel and equips the vehicle (shop_panel.cpp).
    void PurchaseWithCash(int index);
    // The unlock by a rewarded video: the grant comes from the ad manager, never without an ad.
    void PurchaseWithAds(int index);
    void ShowRewardedAd(int index);
    void OnAdWatchedSuccess(int index);
    void AddCash(int amount);
    void ResetAllPurchases();
    void CloseCongratsPanel();

    int rowCount() const { return static_cast<int>(vehicles.size()); }
    bool IsRow(int index) const { return index >= 0 && index < rowCount(); }

    void Awake() override;
    void Start() override;
    void Inspect(engine::Inspector& in) override;
};
