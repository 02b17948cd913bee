/*
 * Handles the food's handover at a restaurant. Entering the trigger puts PickOrder on the shared
 * button, and leaving takes it off. PickOrder starts the cook's walk and, without waiting for it,
 * gives the player the food, advances the order and updates hints, sound and ads; WalkEnded hides
 * the cook and the restaurant's objects later. Restore makes the zone ready again.
 */
#include "game/Scripts/pick_up_point.h"

#include "engine/physics/collider.h"
#include "game/AdsScripts/ads_manager.h"
#include "game/Scripts/food_delivery_manager.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/order_steps.h"
#include "game/Scripts/sound_manager.h"
#include "game/Scripts/third_person_controller.h"
#include "game/Scripts/ui_manager.h"

using order_steps::Show;

const char* EnumName(Character value) { return value == Character::Female ? "Female" : "Male"; }

PickUpPoint::PickUpPoint() : PersonAtDoor(/*holdsBagAtDoor=*/true, &UIManager::orderPickUp, &UIManager::tapToPickOrder) {}

void PickUpPoint::OnTriggerEnter(engine::Collider& other) {
    // The flag keeps a repeated enter from adding a second handler, which would run PickOrder
    // twice on one tap.
    if (!other.CompareTag("Player") || isPlayerEnter) return;
    OfferButton(this, &PickUpPoint::PickOrder);
    if (UIManager* ui = UIManager::Instance.get()) order_steps::ShowHintUntil(ui->tapToPickOrder, kPickOrderKey);
}

void PickUpPoint::OnTriggerExit(engine::Collider& other) {
    // After a pick the flag is already false, so walking out does not clear a button that another
    // zone may be offering by then.
    if (!other.CompareTag("Player") || !isPlayerEnter) return;
    LeaveZone();
}

void PickUpPoint::PickOrder() {
    order_steps::PointRouteLineAtVehicle();
    Show(TriggerParticle, false);
    if (GameManager* hub = GameManager::instance.get()) hub->characterCurrent = CharacterCurrent::PickOrder;
    MoveWithTween(targetPoint.get());
    if (ThirdPersonController* player = ThirdPersonController::instance.get()) player->PickUpFood();
    if (FoodDeliveryManager* orders = FoodDeliveryManager::instance.get()) orders->PickupOrder();
    if (engine::GameObject* arrow = GameManager::Equipped().pointingArrow()) arrow->SetActive(true);
    // Once stored, the pick hint stays hidden on later entries. The next hint, for putting the
    // order away, depends on its own separate flag.
    order_steps::SetFlag(kPickOrderKey);
    if (UIManager* ui = UIManager::Instance.get()) {
        Show(ui->tapToPickOrder, false);
        order_steps::ShowHintUntil(ui->putOrder, kPutOrderKey);
    }
    if (SoundManager* sound = SoundManager::instance.get())
        sound->PlaySoundFX(characteratype == Character::Female ? sound->femalepickUpOrder : sound->malepickUpOrder);
    if (Ads_Manager* ads = Ads_Manager::instance.get()) ads->ShowInterstitial();
    // The food is handed over once: the button goes back to the next zone that offers it.
    LetGoOfButton(this, &PickUpPoint::PickOrder);
}

void PickUpPoint::WalkEnded() {
    Show(character, false);
    // The mission is looked up when the walk ends, not when the pick was made, so CurrentMission
    // must still give this restaurant's order by then.
    if (FoodDeliveryManager* orders = FoodDeliveryManager::instance.get())
        if (MissionData* mission = orders->CurrentMission()) Show(mission->pickUpPoint, false);
}

void PickUpPoint::UpdateMobielLocation() { order_steps::PointRouteLineAtVehicle(); }

void PickUpPoint::Restore() {
    // While the cook is still walking in, StandBackAtDoor refuses and the particle stays hidden
    // too, so the marker never shows at a door without its cook.
    if (StandBackAtDoor()) Show(TriggerParticle, true);
}

void PickUpPoint::Inspect(engine::Inspector& in) {
    in.Field("characterOutline", characterOutline);
    in.Field("TriggerParticle", TriggerParticle);
    InspectPerson(in);
    in.Field("characteratype", characteratype);
    in.Field("walking", walking_);
}
