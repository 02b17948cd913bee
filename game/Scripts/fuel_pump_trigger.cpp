/*
 * Brakes the equipped vehicle when a tagged collider enters a zone. The pump zone pairs that with
 * the shared fuel panel, while the stop zone runs a timed routine that releases the vehicle and
 * hands over to the next point. In both, isFuelTrigger swallows repeat entries until an exit
 * clears it.
 */
#include "game/Scripts/fuel_pump_trigger.h"

#include "engine/physics/collider.h"
#include "game/Scripts/ui_manager.h"
#include "game/Scripts/vehicle_hold.h"

namespace {

constexpr const char* kVehicleTag = "Vehicle";

void SetFuelPanelShown(bool shown) {
    if (UIManager* ui = UIManager::Instance.get())
        if (engine::GameObject* panel = ui->fuelPanel.get()) panel->SetActive(shown);
}

}  // namespace

void FuelPumpTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(kVehicleTag) || isFuelTrigger) return;
    SetFuelPanelShown(true);
    isFuelTrigger = true;
    vehicle_hold::BrakeEquipped();
}

void FuelPumpTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag(kVehicleTag) || !isFuelTrigger) return;
    SetFuelPanelShown(false);
    isFuelTrigger = false;
}

void FuelPumpTrigger::Inspect(engine::Inspector& in) { in.Field("isFuelTrigger", isFuelTrigger); }

void StopVehicle::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(kVehicleTag) || isFuelTrigger) return;
    isFuelTrigger = true;
    StartRoutine(HoldAndHandOver());
}

void StopVehicle::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag(kVehicleTag) || !isFuelTrigger) return;
    SetFuelPanelShown(false);
    isFuelTrigger = false;
}

engine::Routine StopVehicle::HoldAndHandOver() {
    vehicle_hold::HoldStep();
    co_await engine::WaitForSeconds{kHoldSeconds};
    vehicle_hold::ReleaseEquipped();
    // Hiding comes after the wait and the release, so the vehicle is free before this point goes.
    // No wait follows, so the next point appears in the same step.
    gameObject()->SetActive(false);
    if (engine::GameObject* next = triggerAreaOn.get()) next->SetActive(true);
}

void StopVehicle::Inspect(engine::Inspector& in) {
    in.Field("triggerAreaOn", triggerAreaOn);
    in.Field("isFuelTrigger", isFuelTrigger);
}
