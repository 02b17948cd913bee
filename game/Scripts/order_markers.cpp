/*
 * Every LateUpdate reads the order manager afresh and gives each marker either its place or null,
 * which the helper treats as "hide". Nothing is remembered between frames, so a phase change needs
 * no notification. Without a manager or a mission both markers get null and go dark.
 */
#include "game/Scripts/order_markers.h"

#include "engine/core/transform.h"
#include "engine/packages/navigation_marker_element.h"
#include "game/Scripts/food_delivery_manager.h"

namespace {

// Shows `marker` pointing at `target` while the target is shown; hides it otherwise.
void Lead(const engine::Ref<engine::GameObject>& marker, engine::GameObject* target) {
    engine::GameObject* m = marker.get();
    if (!m) return;
    const bool shown = target && target->activeInHierarchy();
    // Compares the marker's own flag, not its state in the hierarchy: under a hidden parent the
    // latter would differ every frame and repeat SetActive(true).
    if (m->activeSelf() != shown) m->SetActive(shown);
    if (!shown) return;
    if (engine::NavigationMarker* nav = m->GetComponent<engine::NavigationMarker>(); nav && nav->target.get() != target->transform())
        nav->target = target->transform();
}

}  // namespace

void OrderMarkers::LateUpdate() {
    using Phase = FoodDeliveryManager::GamePhase;
    FoodDeliveryManager* orders = FoodDeliveryManager::instance.get();
    const MissionData* mission = orders ? orders->CurrentMission() : nullptr;
    const Phase phase = orders ? orders->currentPhase : Phase::WaitingForOrder;
    Lead(restaurantMarker, mission && phase == Phase::PickingUpOrder ? mission->pickUpPoint.get() : nullptr);
    Lead(customerMarker, mission && phase == Phase::DeliveringOrder ? mission->deliverPoint.get() : nullptr);
}

void OrderMarkers::Inspect(engine::Inspector& in) {
    in.Field("restaurantMarker", restaurantMarker);
    in.Field("customerMarker", customerMarker);
}
