/*
 * Ties the van button to the player's presence in the zone. Entry shows the button and adds a
 * click listener that calls UIManager::ToggleVan; exit hides it and drops the listeners, with
 * `isEnter` pairing the two.
 */
#include "game/Scripts/van_trigger.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "game/Scripts/ui_manager.h"

namespace {

engine::Button* VanButton(UIManager& ui) {
    engine::GameObject* go = ui.vanSwitchBtn.get();
    return go ? go->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void VanTrigger::OnTriggerEnter(engine::Collider& other) {
    // The flag stops a second entry from adding a second listener, which would make one click
    // toggle the van twice.
    if (!other.CompareTag("Player") || isEnter) return;
    isEnter = true;
    UIManager* ui = UIManager::Instance.get();
    if (!ui) return;
    if (engine::GameObject* go = ui->vanSwitchBtn.get()) go->SetActive(true);
    if (engine::Button* button = VanButton(*ui))
        button->onClick.AddListener(this, [] {
            // The UI manager is looked up at click time, so the listener holds no pointer to it.
            if (UIManager* hud = UIManager::Instance.get()) hud->ToggleVan();
        });
}

void VanTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player") || !isEnter) return;
    if (UIManager* ui = UIManager::Instance.get()) {
        if (engine::GameObject* go = ui->vanSwitchBtn.get()) go->SetActive(false);
        if (engine::Button* button = VanButton(*ui)) button->onClick.RemoveAllListeners();
    }
    isEnter = false;
}

void VanTrigger::Inspect(engine::Inspector& in) { in.Field("isEnter", isEnter); }
