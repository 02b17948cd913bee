#include "game/Scripts/pick_up_point.h"

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/packages/outline_highlight.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "game/AdsScripts/ads_manager.h"
#include "game/Scripts/food_delivery_manager.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/order_steps.h"
#include "game/Scripts/sound_manager.h"
#include "game/Scripts/third_person_controller.h"
#include "game/Scripts/ui_manager.h"

using order_steps::Show;

const char* EnumName(Character value) { return value == Character::Female ? "Female" : "Male"; }

void PickUpPoint::Awake() {
    if (engine::GameObject* cook = character.get()) {
        startPosition_ = cook->transform()->localPosition();
        startRotation_ = cook->transform()->localRotation();
        hasStartPose_ = true;
    }
}

void PickUpPoint::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || isPlayerEnter) return;
    order_steps::Enable(characterOutline, true);
    if (UIManager* ui = UIManager::Instance.get()) {
        Show(ui->orderPickUp, true);
        if (engine::Button* pick = order_steps::ButtonOf(ui->orderPickUp)) pick->onClick.AddListener(this, &PickUpPoint::PickOrder);
        order_steps::ShowHintUntil(ui->tapToPickOrder, kPickOrderKey);
    }
    isPlayerEnter = true;
}

void PickUpPoint::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player") || !isPlayerEnter) return;
    LeaveZone();
}

// A hidden zone hears no exit: let go of the shared button now.
void PickUpPoint::OnDisable() {
    if (isPlayerEnter) LeaveZone();
}

void PickUpPoint::LeaveZone() {
    order_steps::Enable(characterOutline, false);
    if (UIManager* ui = UIManager::Instance.get()) {
        Show(ui->orderPickUp, false);
        if (engine::Button* pick = order_steps::ButtonOf(ui->orderPickUp)) pick->onClick.RemoveAllListeners();
        Show(ui->tapToPickOrder, false);
    }
    isPlayerEnter = false;
}

void PickUpPoint::PickOrder() {
    order_steps::PointRouteLineAtVehicle();
    Show(TriggerParticle, false);
    if (GameManager* hub = GameManager::instance.get()) hub->characterCurrent = CharacterCurrent::PickOrder;
    MoveWithTween(targetPoint.get());
    if (ThirdPersonController* player = ThirdPersonController::instance.get()) player->PickUpFood();
    if (FoodDeliveryManager* orders = FoodDeliveryManager::instance.get()) orders->PickupOrder();
    if (engine::GameObject* arrow = GameManager::Equipped().pointingArrow()) arrow->SetActive(true);
    order_steps::SetFlag(kPickOrderKey);
    UIManager* ui = UIManager::Instance.get();
    if (ui) {
        Show(ui->tapToPickOrder, false);
        order_steps::ShowHintUntil(ui->putOrder, kPutOrderKey);
    }
    if (SoundManager* sound = SoundManager::instance.get())
        sound->PlaySoundFX(characteratype == Character::Female ? sound->femalepickUpOrder : sound->malepickUpOrder);
    if (Ads_Manager* ads = Ads_Manager::instance.get()) ads->ShowInterstitial();
    if (ui) {
        Show(ui->orderPickUp, false);
        // The food is handed over once: the button goes back to the next zone that offers it.
        if (engine::Button* pick = order_steps::ButtonOf(ui->orderPickUp)) pick->onClick.RemoveListener(this, &PickUpPoint::PickOrder);
    }
    isPlayerEnter = false;
}

void PickUpPoint::MoveWithTween(engine::Transform* target) {
    engine::GameObject* cook = character.get();
    if (!cook) return;
    engine::Tweens::Kill(cook->transform());
    if (engine::Animator* animator = characterAnimator.get()) {
        animator->Play("Walk");
        animator->SetLayerWeight(kCarryLayer, 0.0f);
    }
    Show(food_bag, false);
    Show(characterArrow, false);
    walking_ = true;
    order_steps::WalkTo(cook->transform(), target, this, [this] {
        walking_ = false;
        Show(character, false);
        if (FoodDeliveryManager* orders = FoodDeliveryManager::instance.get())
            if (MissionData* mission = orders->CurrentMission()) Show(mission->pickUpPoint, false);
    });
}

void PickUpPoint::UpdateMobielLocation() { order_steps::PointRouteLineAtVehicle(); }

void PickUpPoint::Restore() {
    if (walking_) return;  // the walk's end hides the restaurant; the next offer brings the cook back
    if (isPlayerEnter) LeaveZone();
    if (engine::GameObject* cook = character.get()) {
        engine::Tweens::Kill(cook->transform());
        if (hasStartPose_) {
            cook->transform()->setLocalPosition(startPosition_);
            cook->transform()->setLocalRotation(startRotation_);
        }
        cook->SetActive(true);
    }
    if (engine::Animator* animator = characterAnimator.get()) {
        animator->Play("Idle");
        animator->SetLayerWeight(kCarryLayer, 1.0f);
    }
    Show(food_bag, true);
    Show(characterArrow, true);
    Show(TriggerParticle, true);
}

void PickUpPoint::Inspect(engine::Inspector& in) {
    in.Field("characterOutline", characterOutline);
    in.Field("TriggerParticle", TriggerParticle);
    in.Field("character", character, engine::Required);
    in.Field("characterAnimator", characterAnimator);
    in.Field("food_bag", food_bag);
    in.Field("characterArrow", characterArrow);
    in.Field("targetPoint", targetPoint, engine::Required);
    in.Field("isPlayerEnter", isPlayerEnter);
    in.Field("characteratype", characteratype);
    in.Field("walking", walking_);
}
