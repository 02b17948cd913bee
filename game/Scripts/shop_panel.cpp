// The vehicle shop panel: the rows (each row's price or "Owned", its buy and equip buttons, its
// equipped mark and the panel's coin display), buying with coins, the unlock by a rewarded video
// and the congratulation panel; and the HUD's shop button, which opens the panel only between
// orders. The row buttons are wired here at run time, so a second InitializeShop replaces the
// actions instead of adding more.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/AdsScripts/ads_manager.h"
#include "game/Scripts/food_delivery_manager.h"
#include "game/Scripts/shop_manager.h"
#include "game/Scripts/ui_manager.h"

using engine::Log::Str;

namespace {

constexpr const char* kShopHintKey = "Get_Fast_Vehicle";

void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

void SetEquipLabel(engine::Button& button, const char* label, bool interactable) {
    if (auto* text = button.GetComponentInChildren<engine::Text>(true)) text->setText(label);
    button.setInteractable(interactable);
}

int Balance() { return engine::Prefs().GetInt(UIManager::kCashKey, 0); }

// An order has been accepted and runs: the shop waits until it is delivered or failed.
bool OrderRunning() { return FoodDeliveryManager::acceptOrder; }

}  // namespace

// ---- the rows --------------------------------------------------------------------------------

void ShopManager::InitializeShop() {
    for (int i = 0; i < rowCount(); ++i) {
        VehicleItem& row = vehicles[static_cast<size_t>(i)];
        if (engine::Button* buy = row.cashButton.get()) {
            buy->onClick.RemoveAllListeners();
            buy->onClick.AddListener(this, [this, i] { PurchaseWithCash(i); });
        }
        if (engine::Button* equip = row.equipButton.get()) {
            equip->onClick.RemoveAllListeners();
            equip->onClick.AddListener(this, [this, i] { EquipVehicle(i); });
        }
        UpdateItemUI(i);
    }
}

void ShopManager::UpdateItemUI(int index) {
    if (!IsRow(index)) return;
    VehicleItem& row = vehicles[static_cast<size_t>(index)];
    const bool equipped = index == equippedVehicleIndex;
    engine::Text* price = row.priceText.get();
    if (row.isPurchased) {
        if (price) price->setText("Owned");
        SetShown(row.cashButton.get(), false);
        SetShown(row.equipButton.get(), !equipped);
        SetShown(row.equippedIndicator, equipped);
    } else {
        if (price) price->setText("Price: " + std::to_string(row.cashPrice));
        SetShown(row.cashButton.get(), true);
        SetShown(row.equipButton.get(), false);
        SetShown(row.equippedIndicator, false);
    }
    for (int j = 0; j < rowCount(); ++j) {
        if (j == index) continue;
        if (engine::Button* other = vehicles[static_cast<size_t>(j)].equipButton.get()) SetEquipLabel(*other, "EQUIP", true);
    }
    if (engine::Button* equip = row.equipButton.get(); equip && equipped) SetEquipLabel(*equip, "EQUIPPED", false);
}

void ShopManager::UpdateCashUI() {
    if (engine::Text* cash = cashText.get()) cash->setText(std::to_string(Balance()));
}

// ---- buying ----------------------------------------------------------------------------------

void ShopManager::PurchaseWithCash(int index) {
    if (!IsRow(index)) return;
    VehicleItem& row = vehicles[static_cast<size_t>(index)];
    if (row.isPurchased) {
        engine::Log::Info("Already purchased!");
        return;
    }
    if (Balance() < row.cashPrice) {
        engine::Log::Info(Str("Not enough cash! Need: ", row.cashPrice));
        if (UIManager* ui = UIManager::Instance.get()) SetShown(ui->lowCashPanel, true);
        return;
    }
    if (UIManager* ui = UIManager::Instance.get()) ui->SpendCoin(row.cashPrice);
    else engine::Prefs().SetInt(UIManager::kCashKey, Balance() - row.cashPrice);
    row.isPurchased = true;
    UpdateCashUI();
    SavePlayerData();  // flushes the new balance with the ownership
    if (engine::Text* price = row.priceText.get()) price->setText("Owned");
    engine::Log::Info("Purchased: " + row.vehicleName);
    SetShown(congratsPanel, true);
    if (static_cast<size_t>(index) < congratsPanelImage.size()) SetShown(congratsPanelImage[static_cast<size_t>(index)], true);
    EquipVehicle(index);
}

void ShopManager::PurchaseWithAds(int index) {
    if (!IsRow(index)) return;
    if (vehicles[static_cast<size_t>(index)].isPurchased) {
        engine::Log::Info("Already purchased!");
        return;
    }
    ShowRewardedAd(index);
}

// The unlock waits for a rewarded video the ad manager grants; without an ad manager nothing is
// unlocked, so a vehicle is never given away for an ad that was not watched.
void ShopManager::ShowRewardedAd(int index) {
    if (!IsRow(index)) return;
    engine::Log::Info("Showing Ad for: " + vehicles[static_cast<size_t>(index)].vehicleName);
    if (Ads_Manager* ads = Ads_Manager::instance.get())
        ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, [this, index] { OnAdWatchedSuccess(index); }));
}

void ShopManager::OnAdWatchedSuccess(int index) {
    if (!IsRow(index)) return;
    VehicleItem& row = vehicles[static_cast<size_t>(index)];
    row.isPurchased = true;
    SavePlayerData();
    engine::Log::Info("Unlocked via Ad: " + row.vehicleName);
    EquipVehicle(index);
}

void ShopManager::AddCash(int amount) {
    playerCash += amount;
    UpdateCashUI();
    SavePlayerData();
}

// Also deletes the main menu's character ownership: the two share the keys.
void ShopManager::ResetAllPurchases() {
    engine::PreferenceStore& prefs = engine::Prefs();
    for (int i = 0; i < rowCount(); ++i) {
        VehicleItem& row = vehicles[static_cast<size_t>(i)];
        row.isPurchased = false;
        prefs.DeleteKey(OwnedKey(i));
        SetShown(row.vehiclePrefab, false);
    }
    equippedVehicleIndex = kNoVehicle;
    prefs.SetInt(kEquippedVehicleKey, kNoVehicle);
    prefs.Save();
    InitializeShop();
    UpdateCashUI();
}

void ShopManager::CloseCongratsPanel() {
    if (UIManager* ui = UIManager::Instance.get()) SetShown(ui->shopPanel, false);
    SetShown(congratsPanel, false);
}

// ---- the HUD's shop button -------------------------------------------------------------------

// The panel's coin text is refreshed on opening: deliveries and videos change the balance
// while the shop is closed, and a stale figure would tell the player they cannot afford a row.
void UIManager::ShowShopPanel() {
    if (OrderRunning()) {
        ShowFirstOrderCompletePanel();
    } else {
        if (ShopManager* shop = ShopManager::instance.get()) shop->UpdateCashUI();
        SetShown(shopPanel, true);
    }
    engine::Prefs().SetInt(kShopHintKey, 1);
    engine::Prefs().Save();
    SetShown(tap_GetFastVehicle, false);
}

void UIManager::HideShopPanel() { SetShown(shopPanel, false); }
