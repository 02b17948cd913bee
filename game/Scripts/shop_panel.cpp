// The vehicle shop panel's rows: each row's price or "Owned", its buy and equip buttons, its
// equipped mark and the panel's coin display. The buttons are wired here at run time, so a
// second InitializeShop replaces the actions instead of adding more.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/Scripts/shop_manager.h"
#include "game/Scripts/ui_manager.h"

namespace {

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

}  // namespace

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
    if (engine::Text* cash = cashText.get()) cash->setText(std::to_string(engine::Prefs().GetInt(UIManager::kCashKey, 0)));
}

// Buying is the shop panel's next step; the rows already offer the button.
void ShopManager::PurchaseWithCash(int index) {
    if (!IsRow(index)) return;
    if (vehicles[static_cast<size_t>(index)].isPurchased) engine::Log::Info("Already purchased!");
}
