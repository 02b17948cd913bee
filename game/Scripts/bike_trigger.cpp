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

// Shown and switched on: a hidden player is not standing anywhere.
bool Present(const engine::Collider* c) { return c && c->enabled() && c->gameObject()->activeInHierarchy(); }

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
    player_ = &other;
}

// The same test as an entry, so a refused entry counts once the order step is over.
void BikeTrigger::OnTriggerStay(engine::Collider& other) {
    if (!isEnter) OnTriggerEnter(other);
}

void BikeTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player") || !isEnter) return;
    WithdrawButton();
}

void BikeTrigger::Update() {
    if (!isEnter) return;
    const engine::Collider* player = player_.get();
    if (!Present(player)) {
        isEnter = false;
        player_ = nullptr;
    }
}

// A hidden bike (another vehicle equipped) hears no exit: let go of the button now, unless the
// player is away on a vehicle and the button is theirs.
void BikeTrigger::OnDisable() {
    if (!isEnter) return;
    if (Present(player_.get())) WithdrawButton();
    isEnter = false;
    player_ = nullptr;
}

void BikeTrigger::WithdrawButton() {
    if (UIManager* ui = UIManager::Instance.get()) {
        SetShown(ui->SwitchButton, false);
        SetShown(ui->tapToEnterAndExit, false);
    }
    isEnter = false;
    player_ = nullptr;
}

void BikeTrigger::Inspect(engine::Inspector& in) { in.Field("isEnter", isEnter); }
