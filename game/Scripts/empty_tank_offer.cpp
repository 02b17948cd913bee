/*
 * Decides on each Update whether the refill control shows, from the equipped vehicle's fuel and
 * the state of the pump panel.
 */
#include "game/Scripts/empty_tank_offer.h"

#include "engine/packages/vehicle_controller.h"
#include "engine/ui/image.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/ui_manager.h"
#include "game/Scripts/van_data.h"

bool EmptyTankOffer::EquippedTankEmpty() {
    const VehicleSelection v = GameManager::Equipped();
    if (v.bike) {
        const UIManager* ui = UIManager::Instance.get();
        const engine::Image* gauge = ui ? ui->fillImage.get() : nullptr;
        // A missing UI or gauge counts as not empty, so the control stays hidden. A fill of 0.01
        // hides it as well; 0 shows it away from a pump.
        return gauge && gauge->fillAmount() <= 0;
    }
    if (v.van)
        if (const engine::VehicleController* car = v.van->carController.get()) return car->tankLevel <= 0;
    return false;
}

void EmptyTankOffer::Update() {
    engine::GameObject* control = offer.get();
    if (!control) return;
    const UIManager* ui = UIManager::Instance.get();
    const engine::GameObject* pumpPanel = ui ? ui->fuelPanel.get() : nullptr;
    const bool atPump = pumpPanel && pumpPanel->activeInHierarchy();
    const bool shown = EquippedTankEmpty() && !atPump;
    // SetActive is called only when the state changes, not on every frame.
    if (control->activeSelf() != shown) control->SetActive(shown);
}

void EmptyTankOffer::Inspect(engine::Inspector& in) {
    in.Field("offer", offer, engine::Required);
    in.Field("tankEmpty", EquippedTankEmpty());
}
