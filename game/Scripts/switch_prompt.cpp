/*
 * Keeps the mount labels and the switch-hand hint in step with the game by polling its state in
 * LateUpdate. Now boils the order phase, the hub's flags and the carried bag down to one Moment,
 * and the static functions turn that into words and visibility. The hint is hidden through its
 * group's alpha, which leaves the object's active state to the order's steps.
 */
#include "game/Scripts/switch_prompt.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/Scripts/food_delivery_manager.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/third_person_controller.h"
#include "game/Scripts/vehicle_hold.h"

using Phase = FoodDeliveryManager::GamePhase;

SwitchPrompt::Moment SwitchPrompt::Now() {
    const GameManager* hub = GameManager::instance.get();
    if (!hub) return Moment::OnFoot;
    const FoodDeliveryManager* orders = FoodDeliveryManager::instance.get();
    // Without an order manager the phase counts as waiting, which rules out the hints that depend
    // on the phase.
    const Phase phase = orders ? orders->currentPhase : Phase::WaitingForOrder;
    // The areas hold the vehicle on the way to the cook and at the customer's hand-over step;
    // riding towards one, there is nothing to get off for yet.
    const bool getOffHere =
        (phase == Phase::PickingUpOrder || hub->characterCurrent == CharacterCurrent::DeliverOrder) &&
        vehicle_hold::EquippedHeld();
    // Both vehicle cases return before the bag is looked at. That order matters, because
    // IsCarryingFood also reads false while the on-foot player is hidden on a vehicle.
    if (hub->isPlayerOnBike) return getOffHere ? Moment::OnBikeGetOff : Moment::OnBike;
    if (hub->isPlayerInVan) return getOffHere ? Moment::InVanGetOut : Moment::InVan;
    const ThirdPersonController* player = ThirdPersonController::instance.get();
    const bool carrying = player && player->IsCarryingFood();
    // The food is in the vehicle and the customer waits: ride on.
    const bool backToVehicle =
        phase == Phase::DeliveringOrder && !carrying && hub->characterCurrent == CharacterCurrent::None;
    // With the bag stowed during delivery this gives OnFootBackToVehicle; once the customer's area
    // sets DeliverOrder it falls back to OnFoot.
    return backToVehicle ? Moment::OnFootBackToVehicle : Moment::OnFoot;
}

std::string_view SwitchPrompt::SwitchLabel(Moment m) {
    return m == Moment::OnBike || m == Moment::OnBikeGetOff ? "Get off" : "Get on";
}

std::string_view SwitchPrompt::VanSwitchLabel(Moment m) {
    return m == Moment::InVan || m == Moment::InVanGetOut ? "Get out" : "Get in";
}

std::string_view SwitchPrompt::HintText(Moment m, bool vanEquipped) {
    switch (m) {
        case Moment::OnBikeGetOff: return "Get off here";
        case Moment::InVanGetOut: return "Get out here";
        case Moment::OnFootBackToVehicle: return vanEquipped ? "Get back in the van" : "Get back on the bike";
        default: return "";
    }
}

// Must name the same moments as the non-empty cases of HintText: one missing here would never be
// seen, one missing there would show no words.
bool SwitchPrompt::HintSeen(Moment m) {
    return m == Moment::OnBikeGetOff || m == Moment::InVanGetOut || m == Moment::OnFootBackToVehicle;
}

void SwitchPrompt::LateUpdate() {
    const Moment m = Now();
    const bool van = GameManager::Equipped().van != nullptr;
    const engine::GameObject* mount = mountHint.get();
    const bool seen = HintSeen(m) && !(mount && mount->activeInHierarchy());
    if (engine::CanvasGroup* group = hintGroup.get()) {
        const float alpha = seen ? 1.0f : 0.0f;
        // Exact comparison is enough, as the values written here are exactly 0 or 1.
        if (group->alpha() != alpha) group->setAlpha(alpha);
    }
    // Doubling leaves the lowest bit for the vehicle kind: OnFootBackToVehicle is 1, so it gives 2
    // with a bike and 3 with a van. Keys start at 0, so the initial -1 forces the first write.
    const int key = static_cast<int>(m) * 2 + (van ? 1 : 0);
    // The alpha has to be handled above this return, since the mount hint can come or go while the
    // key stays the same.
    if (key == shown_) return;
    shown_ = key;
    if (engine::Text* t = switchLabel.get()) t->setText(SwitchLabel(m));
    if (engine::Text* t = vanSwitchLabel.get()) t->setText(VanSwitchLabel(m));
    // At other moments the old words stay in place, unseen at alpha 0.
    if (engine::Text* t = hintText.get(); t && HintSeen(m)) t->setText(HintText(m, van));
}

void SwitchPrompt::Inspect(engine::Inspector& in) {
    in.Field("switchLabel", switchLabel);
    in.Field("vanSwitchLabel", vanSwitchLabel);
    in.Field("hintText", hintText);
    in.Field("hintGroup", hintGroup);
    in.Field("mountHint", mountHint);
}
