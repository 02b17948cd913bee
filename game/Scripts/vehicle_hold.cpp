/*
 * Holds or frees the equipped vehicle by writing its body's drag, and reads the same drag back to
 * tell whether it is held. No separate flag is kept, so other code that changes the drag also
 * changes the answer of EquippedHeld.
 */
#include "game/Scripts/vehicle_hold.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/canvas_group.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/ui_manager.h"

namespace vehicle_hold {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

}  // namespace

void BrakeEquipped() {
    const VehicleSelection v = GameManager::Equipped();
    if (engine::Rigidbody* body = v.body()) body->setDrag(v.bike ? kBikeHoldDamping : kVanHoldDamping);
}

void ReleaseEquipped() {
    if (engine::Rigidbody* body = GameManager::Equipped().body()) body->setDrag(0);
}

bool EquippedHeld() {
    const VehicleSelection v = GameManager::Equipped();
    const engine::Rigidbody* body = v.body();
    // Exact float comparison works because BrakeEquipped writes these same constants. The kind
    // matters: a van with a drag of 40 does not count as held.
    return body && body->drag() == (v.bike ? kBikeHoldDamping : kVanHoldDamping);
}

void HoldStep() {
    const VehicleSelection v = GameManager::Equipped();
    if (!v.any()) return;
    BrakeEquipped();
    UIManager* ui = UIManager::Instance.get();
    if (v.bike) {
        if (ui) {
            // Only the alpha changes here; the canvas object stays active, unlike the van's pedals
            // below, which are deactivated.
            if (engine::CanvasGroup* riding = ui->playerBikeCanvas.get()) riding->setAlpha(0);
            SetShown(ui->SwitchButton, true);
        }
    } else {
        if (const GameManager* hub = GameManager::instance.get()) SetShown(hub->vanUI, false);
        if (ui) SetShown(ui->vanSwitchBtn, true);
    }
}

}  // namespace vehicle_hold
