#include "game/Scripts/bike_trigger.h"

#include "engine/core/game_object.h"
#include "engine/core/prefs.h"
#include "engine/physics/collider.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/third_person_controller.h"
#include "game/Scripts/ui_manager.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

bool PlayerCarriesFood() {
    const ThirdPersonController* player = ThirdPersonController::instance.get();
    return player && player->IsCarryingFood();
}

}  // namespace

void BikeTrigger::OnTriggerEnter(engine::Collider& other) {
    const GameManager* hub = GameManager::instance.get();
    if (!other.CompareTag("Player") || isEnter || !hub || hub->characterCurrent != CharacterCurrent::None) return;
    UIManager* ui = UIManager::Instance.get();
    if (PlayerCarriesFood()) {
        if (ui) SetShown(ui->SwitchButton, false);
    } else if (ui) {
        SetShown(ui->SwitchButton, true);
        SetShown(ui->tapToEnterAndExit, engine::Prefs().GetInt(kMountHintKey, 0) == 0);
    }
    isEnter = true;
}

void BikeTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player") || !isEnter) return;
    if (UIManager* ui = UIManager::Instance.get()) {
        SetShown(ui->SwitchButton, false);
        SetShown(ui->tapToEnterAndExit, false);
    }
    isEnter = false;
}

void BikeTrigger::Inspect(engine::Inspector& in) { in.Field("isEnter", isEnter); }
