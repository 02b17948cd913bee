// The refuel operations of the HUD hub: refill for 5 coins at a pump, refill after a rewarded
// video at the pump or anywhere (the control for the latter shows while the tank is empty, so
// an empty tank away from a pump never strands the player), close the pump panel, release the
// vehicle. Bikes use the HUD's one gauge, vans their car-physics tank.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/packages/navigation_marker_element.h"
#include "engine/packages/vehicle_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/AdsScripts/ads_manager.h"
#include "game/Scripts/bike_data.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/ui_manager.h"
#include "game/Scripts/van_data.h"
#include "game/bike/bike_input_provider.h"

namespace {

constexpr int kRefillPrice = 5;

// The low-fuel icon without a bike to clear the alert of (a van is equipped).
void HideFuelIcon(UIManager& ui) {
    if (engine::Image* icon = ui.fuelIndicator.get()) {
        engine::Tweens::Kill(icon);
        engine::Color c = icon->color();
        c.a = 0;
        icon->setColor(c);
        icon->gameObject()->SetActive(false);
    }
}

void StopLowFuelAlert(UIManager& ui, const VehicleSelection& v) {
    if (v.bike) v.bike->StopBlinkingAlert();
    else if (v.van) HideFuelIcon(ui);
}

void FillEquippedTank(UIManager& ui) {
    const VehicleSelection v = GameManager::Equipped();
    if (v.bike) {
        if (engine::Image* gauge = ui.fillImage.get()) gauge->setFillAmount(1);
        if (auto* input = v.bike->bikeInputProvider.get()) input->setEnabled(true);
    } else if (v.van) {
        if (engine::VehicleController* car = v.van->carController.get()) car->Refuel();
    }
}

// Markers off, alert off, drive controls back, vehicle released.
void FinishRefill(UIManager& ui) {
    if (const GameManager* hub = GameManager::instance.get())
        for (const engine::Ref<engine::NavigationMarker>& marker : hub->HudItem)
            if (engine::NavigationMarker* m = marker.get()) m->setEnabled(false);
    StopLowFuelAlert(ui, GameManager::Equipped());
    if (engine::CanvasGroup* controls = ui.bikePanelCanvas.get()) controls->setAlpha(1);
    ui.UNFreezeBike();
}

}  // namespace

void UIManager::FuelRefillWithCash() {
    if (engine::Prefs().GetInt(kCashKey, 0) < kRefillPrice) {
        engine::Log::Info(" You Have Insufficient Balance");
        if (engine::GameObject* panel = lowCashPanel.get()) panel->SetActive(true);
        return;
    }
    if (GameManager::Equipped().bike) SpendCoin(kRefillPrice);  // a van fills up free
    FillEquippedTank(*this);
    CloseFuelPumpPanel();
    FinishRefill(*this);
}

void UIManager::FuelRefillWithAd() {
    if (Ads_Manager* ads = Ads_Manager::instance.get())
        ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, [this] {
            FillEquippedTank(*this);
            CloseFuelPumpPanel();
            FinishRefill(*this);
        }));
}

void UIManager::FuelOnAd() {
    if (Ads_Manager* ads = Ads_Manager::instance.get())
        ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, [this] {
            FillEquippedTank(*this);
            FinishRefill(*this);
        }));
}

void UIManager::CloseFuelPumpPanel() {
    if (engine::GameObject* panel = fuelPanel.get()) panel->SetActive(false);
    const VehicleSelection v = GameManager::Equipped();
    if (engine::Rigidbody* body = v.body()) body->setDrag(0);
    if (v.bike) v.bike->StopBlinkingAlert();
}

void UIManager::UNFreezeBike() {
    if (engine::Rigidbody* body = GameManager::Equipped().body()) body->setDrag(0);
}
