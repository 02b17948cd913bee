/*
 * Moves the food between the player and a vehicle, with one trigger for the bike's bag and one for
 * the van's rear doors. Entering a zone shows a button and attaches a handler; pressing it plays
 * an opening animation, and the food changes hands in a callback once the lid or doors are open.
 * The bike's trigger follows the order steps kept by GameManager, while the van's keeps its own
 * flag for whether it is loaded. In both, isEnter pairs each handled entry with one exit.
 */
#include "game/Scripts/deliver_bag_trigger.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/packages/outline_highlight.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "game/Scripts/food_delivery_manager.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/order_steps.h"
#include "game/Scripts/third_person_controller.h"
#include "game/Scripts/ui_manager.h"

using order_steps::Show;

namespace {

bool InOrderStep(CharacterCurrent step) {
    const GameManager* hub = GameManager::instance.get();
    return hub && hub->characterCurrent == step;
}

}  // namespace

// ---- the bike's bag ----------------------------------------------------------------------------

void DeliverBagTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || isEnter) return;
    // Returning before isEnter is set means the matching exit is ignored too. A player already
    // inside when the step changes has to enter again to get the button.
    if (!InOrderStep(CharacterCurrent::PickOrder) && !InOrderStep(CharacterCurrent::DeliverOrder)) return;
    order_steps::Enable(deliverBadOutine, true);
    if (UIManager* ui = UIManager::Instance.get()) {
        Show(ui->placeInbag, true);
        if (engine::Button* bag = order_steps::ButtonOf(ui->placeInbag)) {
            // A handler left from a press inside the zone is not stacked on.
            bag->onClick.RemoveListener(this, &DeliverBagTrigger::OrderPickUpButton);
            bag->onClick.AddListener(this, &DeliverBagTrigger::OrderPickUpButton);
        }
    }
    isEnter = true;
}

void DeliverBagTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player") || !isEnter) return;
    order_steps::Enable(deliverBadOutine, false);
    if (UIManager* ui = UIManager::Instance.get()) {
        Show(ui->placeInbag, false);
        if (engine::Button* bag = order_steps::ButtonOf(ui->placeInbag))
            bag->onClick.RemoveListener(this, &DeliverBagTrigger::OrderPickUpButton);
    }
    isEnter = false;
}

void DeliverBagTrigger::OrderPickUpButton() {
    // The arrow is hidden at the press, before the lid moves, and only if the equipped vehicle is
    // a bike.
    const VehicleSelection vehicle = GameManager::Equipped();
    if (vehicle.bike)
        if (engine::GameObject* arrow = vehicle.pointingArrow()) arrow->SetActive(false);
    if (UIManager* ui = UIManager::Instance.get()) Show(ui->placeInbag, false);
    order_steps::Enable(deliverBadOutine, false);
    engine::Transform* lid = bag_Open.get();
    // With no lid to animate, the food is moved at once, so the order can still go on.
    if (!lid) {
        OnLidOpen();
        return;
    }
    // The steps run in order: open, hand over, close. SetLink ties the sequence to this component,
    // which the callback uses through its captured pointer.
    engine::Tweens::Sequence()
        .Append(engine::Tweens::LocalRotate(lid, engine::Vector3(kLidOpenAngle, 0, 0), kLidSeconds))
        .AppendCallback([this] { OnLidOpen(); })
        .Append(engine::Tweens::LocalRotate(lid, engine::Vector3(0, 0, 0), kLidSeconds))
        .SetLink(this);
}

void DeliverBagTrigger::OnLidOpen() {
    // The step and the player's hands are checked when the lid is open, not at the press. In
    // PickOrder with empty hands neither branch runs, and isEnter stays set.
    if (order_steps::PlayerCarriesFood() && InOrderStep(CharacterCurrent::PickOrder)) {
        PlaceFoodInBag();
        // The player is still in the zone here, so the coming exit returns early and leaves the
        // handler attached; the next entry removes it before adding it again.
        isEnter = false;
    } else if (InOrderStep(CharacterCurrent::DeliverOrder)) {
        PickUpFoodFromBag();
        isEnter = false;
    }
}

void DeliverBagTrigger::PlaceFoodInBag() {
    Show(food_Bag, true);
    if (ThirdPersonController* player = ThirdPersonController::instance.get()) player->PlaceInBag();
    UIManager* ui = UIManager::Instance.get();
    if (ui) Show(ui->putOrder, false);
    GameManager* hub = GameManager::instance.get();
    // Leaving PickOrder closes this zone: with None, OnTriggerEnter ignores the player until the
    // step becomes DeliverOrder. Then the food is taken out again by PickUpFoodFromBag.
    if (hub) hub->characterCurrent = CharacterCurrent::None;
    if (ui) {
        Show(ui->takeOrderFormBag, false);
        Show(ui->SwitchButton, true);
    }
    ShowSwitchHandImage();
    if (hub) hub->deliveryState = DeliverState::Delivery;
}

void DeliverBagTrigger::PickUpFoodFromBag() {
    Show(food_Bag, false);
    if (ThirdPersonController* player = ThirdPersonController::instance.get()) player->PickUpFood();
    order_steps::SetFlag(kTakeOrderKey);
    if (UIManager* ui = UIManager::Instance.get()) Show(ui->takeOrderFormBag, false);
    // With the food back in hand, the route line turns to the drop-off point of the current
    // mission; without a mission it is left as it was.
    UpdateMobielForLocation();
    if (engine::GameObject* arrow = GameManager::Equipped().pointingArrow()) arrow->SetActive(false);
}

void DeliverBagTrigger::UpdateMobielForLocation() {
    FoodDeliveryManager* orders = FoodDeliveryManager::instance.get();
    if (const MissionData* mission = orders ? orders->CurrentMission() : nullptr)
        order_steps::PointRouteLineAt(mission->deliverArrow.get());
}

void DeliverBagTrigger::UpdateMobielLocation() { order_steps::PointRouteLineAtVehicle(); }

void DeliverBagTrigger::ShowSwitchHandImage() {
    if (UIManager* ui = UIManager::Instance.get()) order_steps::ShowHintUntil(ui->switchHandImage, kSwitchHandImageKey);
}

void DeliverBagTrigger::Inspect(engine::Inspector& in) {
    in.Field("deliverBadOutine", deliverBadOutine);
    in.Field("bag_Open", bag_Open);
    in.Field("food_Bag", food_Bag, engine::Required);
    in.Field("isEnter", isEnter);
    in.Field("isBagOpen", isBagOpen);
}

// ---- the van's rear doors ----------------------------------------------------------------------

void VanDeliverTrigger::Start() {
    // The closed pose is recorded once, before any animation. Both the opening and the closing
    // targets come from it, so repeated use does not let the doors drift.
    if (engine::Transform* d = door1.get()) door1ClosedRot = d->localRotation();
    if (engine::Transform* d = door2.get()) door2ClosedRot = d->localRotation();
}

void VanDeliverTrigger::OnTriggerEnter(engine::Collider& other) {
    // Unlike the bike's bag, this zone does not look at the order step; Transfer decides what
    // happens from the food and its own flag.
    if (!other.CompareTag("Player") || isEnter) return;
    order_steps::Enable(vanDoor, true);
    if (UIManager* ui = UIManager::Instance.get()) {
        Show(ui->vanPlaceInbag, true);
        if (engine::Button* doors = order_steps::ButtonOf(ui->vanPlaceInbag))
            doors->onClick.AddListener(this, &VanDeliverTrigger::OpenAndCloseDoors);
    }
    isEnter = true;
}

void VanDeliverTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player") || !isEnter) return;
    order_steps::Enable(vanDoor, false);
    if (UIManager* ui = UIManager::Instance.get()) {
        Show(ui->vanPlaceInbag, false);
        // Clears every listener on the button, not just this trigger's. Transfer leaves isEnter
        // set, so the exit does reach this line after a press.
        if (engine::Button* doors = order_steps::ButtonOf(ui->vanPlaceInbag)) doors->onClick.RemoveAllListeners();
    }
    isEnter = false;
}

void VanDeliverTrigger::OpenAndCloseDoors() {
    engine::Transform* left = door1.get();
    engine::Transform* right = door2.get();
    // The animation needs both doors; if either is missing, the food is moved without it.
    if (!left || !right) {
        Transfer();
        return;
    }
    // Each angle is applied on top of that door's closed rotation, with opposite signs so that the
    // two doors swing apart.
    const engine::Quaternion open1 = door1ClosedRot * engine::Quaternion::Euler(0, -openAngle, 0);
    const engine::Quaternion open2 = door2ClosedRot * engine::Quaternion::Euler(0, openAngle, 0);
    // Join runs the second door alongside the first. The food moves when both are open, and the
    // whole sequence lasts twice openDuration plus stayOpenTime.
    engine::Tweens::Sequence()
        .Append(engine::Tweens::LocalRotateQuaternion(left, open1, openDuration))
        .Join(engine::Tweens::LocalRotateQuaternion(right, open2, openDuration))
        .AppendCallback([this] {
            Transfer();
            engine::Log::Info("Doors fully OPEN");
        })
        .AppendInterval(stayOpenTime)
        .Append(engine::Tweens::LocalRotateQuaternion(left, door1ClosedRot, openDuration))
        .Join(engine::Tweens::LocalRotateQuaternion(right, door2ClosedRot, openDuration))
        .OnComplete([] { engine::Log::Info("Doors fully CLOSED"); })
        .SetLink(this);
}

void VanDeliverTrigger::Transfer() {
    ThirdPersonController* player = ThirdPersonController::instance.get();
    // isFoodBagToggled is true while the food is in the van. Carried food goes into an empty van,
    // a loaded van gives its food back, and with neither the doors just open and close.
    if (order_steps::PlayerCarriesFood() && !isFoodBagToggled) {
        Show(foodBag, true);
        if (player) player->PlaceInBag();
        const VehicleSelection vehicle = GameManager::Equipped();
        if (vehicle.van)
            if (engine::GameObject* arrow = vehicle.pointingArrow()) arrow->SetActive(false);
        isFoodBagToggled = true;
    } else if (isFoodBagToggled) {
        Show(foodBag, false);
        if (player) player->PickUpFood();
        isFoodBagToggled = false;
    }
}

void VanDeliverTrigger::Inspect(engine::Inspector& in) {
    in.Field("vanDoor", vanDoor);
    in.Field("door1", door1, engine::Required);
    in.Field("door2", door2, engine::Required);
    in.Field("foodBag", foodBag, engine::Required);
    in.Field("isEnter", isEnter);
    in.Field("openAngle", openAngle);
    in.Field("openDuration", openDuration);
    in.Field("stayOpenTime", stayOpenTime);
    in.Field("door1ClosedRot", door1ClosedRot);
    in.Field("door2ClosedRot", door2ClosedRot);
    in.Field("isFoodBagToggled", isFoodBagToggled);
}
