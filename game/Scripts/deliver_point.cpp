/*
 * Runs the customer's end of an order, from the arrival in the zone to the next order's page.
 * Entry branches on whether the player carries food: empty hands bring up a reminder, full hands
 * get DeliverFood offered on the button. DeliverFood starts the customer's walk and books the
 * order through FoodDeliveryManager. WalkEnded then hides the order's objects and moves the cycle
 * on, and Restore readies the customer for another round.
 */
#include "game/Scripts/deliver_point.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/AdsScripts/ads_manager.h"
#include "game/Scripts/food_delivery_manager.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/order_steps.h"
#include "game/Scripts/sound_manager.h"
#include "game/Scripts/third_person_controller.h"
#include "game/Scripts/ui_manager.h"
#include "game/Scripts/vehicle_hold.h"

using order_steps::Show;

const char* EnumName(DeliverCharacter value) { return value == DeliverCharacter::Female ? "Female" : "Male"; }

DeliverPoint::DeliverPoint()
    : PersonAtDoor(/*holdsBagAtDoor=*/false, &UIManager::deliverPickUpOrder, &UIManager::takeOrderFormBag) {}

void DeliverPoint::OnTriggerEnter(engine::Collider& other) {
    if (!order_steps::PlayerCarriesFood()) {
        // Also the vehicle ridden into the zone: the rider's hands are hidden with the rider.
        if (UIManager* ui = UIManager::Instance.get()) {
            ui->ShowNotHoldingPanel();
            order_steps::ShowHintUntil(ui->takeOrderFormBag, kTakeOrderKey);
        }
        return;
    }
    // An entry while isPlayerEnter is already set is ignored, so the handler is not offered a
    // second time during one stay.
    if (!other.CompareTag("Player") || isPlayerEnter) return;
    OfferButton(this, &DeliverPoint::DeliverFood);
}

void DeliverPoint::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player") || !isPlayerEnter) return;
    LeaveZone();
}

void DeliverPoint::DeliverFood() {
    order_steps::SetFlag(kSwitchHandImageKey);
    if (UIManager* ui = UIManager::Instance.get()) {
        Show(ui->switchHandImage, false);
        Show(ui->takeOrderFormBag, false);
    }
    // Handed over once: the button no longer runs this customer's hand-over.
    LetGoOfButton(this, &DeliverPoint::DeliverFood);
    order_steps::PointRouteLineAtVehicle();
    if (GameManager* hub = GameManager::instance.get()) hub->characterCurrent = CharacterCurrent::None;
    Show(triggerArea, false);
    MoveWithTween(targetPoint.get());
    if (ThirdPersonController* player = ThirdPersonController::instance.get()) player->PlaceInBag();
    // DeliverOrder pays only in the DeliveringOrder phase. It leaves currentOrderIndex alone, so
    // WalkEnded can still find this order's objects.
    if (FoodDeliveryManager* orders = FoodDeliveryManager::instance.get()) orders->DeliverOrder();
    if (SoundManager* sound = SoundManager::instance.get()) {
        if (deliverCharacterType == DeliverCharacter::Female) sound->FemaleDeliveredOrderSound();
        else sound->MaleDeliveredOrderSound();
    }
    if (Ads_Manager* ads = Ads_Manager::instance.get()) ads->ShowInterstitial();
    vehicle_hold::ReleaseEquipped();
}

void DeliverPoint::WalkEnded() {
    Show(character, false);
    engine::Log::Info("Character is false");
    FoodDeliveryManager* orders = FoodDeliveryManager::instance.get();
    if (orders) {
        // Both lookups go by currentOrderIndex, so they must come before ShowNextOrder. With three
        // pages and index 2, mission 2 is hidden here and the index then wraps to 0; the other way
        // round, mission 0 would be hidden and mission 2 left standing.
        if (MissionData* mission = orders->CurrentMission()) Show(mission->deliverPoint, false);
        if (engine::GameObject* root = orders->MissionRootAt(orders->currentOrderIndex)) root->SetActive(false);
    }
    engine::Log::Info("Mission False Nhe Ho Rha");
    if (orders) orders->ShowNextOrder();
    if (UIManager* ui = UIManager::Instance.get()) Show(ui->deliverPickUpOrder, false);
}

void DeliverPoint::UpdateMobielLocation() { order_steps::PointRouteLineAtVehicle(); }

void DeliverPoint::ShowSwitchHandImage() {
    if (UIManager* ui = UIManager::Instance.get()) order_steps::ShowHintUntil(ui->switchHandImage, kSwitchHandImageKey);
}

void DeliverPoint::Restore() {
    // The zone that DeliverFood hid comes back only when StandBackAtDoor returns true.
    if (StandBackAtDoor()) Show(triggerArea, true);
}

void DeliverPoint::Inspect(engine::Inspector& in) {
    in.Field("triggerArea", triggerArea, engine::Required);
    in.Field("characterOutline", characterOutline);
    InspectPerson(in);
    in.Field("deliverCharacterType", deliverCharacterType);
    in.Field("walking", walking_);
}
