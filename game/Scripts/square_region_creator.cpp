/*
 * Makes two street areas act on the order when a vehicle drives in. Start gives each area its
 * trigger box, and OnTriggerEnter does the work from there: the restaurant's side runs a timed
 * hold, the customer's side holds the vehicle and writes the order's step into GameManager. The
 * mission, the UI and the hub are looked up on entry and their part is skipped when they are
 * absent.
 */
#include "game/Scripts/square_region_creator.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/Scripts/food_delivery_manager.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/order_steps.h"
#include "game/Scripts/ui_manager.h"
#include "game/Scripts/vehicle_hold.h"

namespace {

engine::BoxCollider* AddAreaTrigger(engine::GameObject& area) {
    auto* box = area.AddComponent<engine::BoxCollider>();
    box->setSize(SquareRegionCreator::kTriggerSize);
    box->setCenter(engine::Vector3::zero());
    // A trigger reports the overlap and lets the vehicle drive in; a solid box would block it at
    // the edge.
    box->setIsTrigger(true);
    return box;
}

void ShowSwitchHandHint() {
    if (UIManager* ui = UIManager::Instance.get())
        order_steps::ShowHintUntil(ui->switchHandImage, SquareRegionCreator::kSwitchHandImageKey);
}

// Null when there is no order manager or when it has no current mission, so callers test the
// result.
MissionData* CurrentMission() {
    FoodDeliveryManager* orders = FoodDeliveryManager::instance.get();
    return orders ? orders->CurrentMission() : nullptr;
}

void LogEntered() { engine::Log::Info("Player entered the square region"); }
void LogExited() { engine::Log::Info("Player exited the square region"); }

}  // namespace

// ---- the restaurant's area ---------------------------------------------------------------------

void SquareRegionCreator::Start() { boxCollider = AddAreaTrigger(*gameObject()); }

void SquareRegionCreator::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Vehicle")) return;
    // The wait runs as a routine, so the route line and the hint below do not have to wait for it.
    StartRoutine(HoldForAWhile());
    if (const MissionData* mission = CurrentMission()) order_steps::PointRouteLineAt(mission->pickPointArrow.get());
    ShowSwitchHandHint();
    LogEntered();
}

void SquareRegionCreator::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Vehicle")) LogExited();
}

// Leaving the area does not shorten the hold, as OnTriggerExit just logs. The release applies to
// whatever vehicle is equipped when the time is up.
engine::Routine SquareRegionCreator::HoldForAWhile() {
    vehicle_hold::HoldStep();
    co_await engine::WaitForSeconds{kHoldSeconds};
    vehicle_hold::ReleaseEquipped();
}

void SquareRegionCreator::Inspect(engine::Inspector& in) {
    in.Field("regionSize", regionSize);
    in.Field("gizmoColor", gizmoColor);
    in.Field("boxCollider", boxCollider);
}

// ---- the customer's area -----------------------------------------------------------------------

void SquareRegionCreatorDeliver::Start() { boxCollider = AddAreaTrigger(*gameObject()); }

void SquareRegionCreatorDeliver::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Vehicle")) return;
    // No timed release follows here, unlike in HoldForAWhile.
    vehicle_hold::HoldStep();
    if (engine::GameObject* arrow = GameManager::Equipped().pointingArrow()) arrow->SetActive(true);
    ShowSwitchHandHint();
    if (const MissionData* mission = CurrentMission()) order_steps::Show(mission->deliverPointingArrow, false);
    if (GameManager* hub = GameManager::instance.get()) {
        // SwitchPrompt::Now reads this value: together with the held vehicle it turns the hint to
        // getting off.
        hub->characterCurrent = CharacterCurrent::DeliverOrder;
        hub->deliveryState = DeliverState::None;
    }
    LogEntered();
}

void SquareRegionCreatorDeliver::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Vehicle")) LogExited();
}

void SquareRegionCreatorDeliver::Inspect(engine::Inspector& in) {
    in.Field("regionSize", regionSize);
    in.Field("gizmoColor", gizmoColor);
    in.Field("boxCollider", boxCollider);
}
