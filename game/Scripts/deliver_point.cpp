#include "game/Scripts/deliver_point.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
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
#include "game/Scripts/vehicle_hold.h"

using order_steps::Show;

const char* EnumName(DeliverCharacter value) { return value == DeliverCharacter::Female ? "Female" : "Male"; }

void DeliverPoint::Awake() {
    if (engine::GameObject* customer = character.get()) {
        startPosition_ = customer->transform()->localPosition();
        startRotation_ = customer->transform()->localRotation();
        hasStartPose_ = true;
    }
}

void DeliverPoint::OnTriggerEnter(engine::Collider& other) {
    UIManager* ui = UIManager::Instance.get();
    if (!order_steps::PlayerCarriesFood()) {
        // Also the vehicle ridden into the zone: the rider's hands are hidden with the rider.
        if (ui) {
            ui->ShowNotHoldingPanel();
            order_steps::ShowHintUntil(ui->takeOrderFormBag, kTakeOrderKey);
        }
        return;
    }
    if (!other.CompareTag("Player") || isPlayerEnter) return;
    order_steps::Enable(characterOutline, true);
    if (ui) {
        Show(ui->deliverPickUpOrder, true);
        if (engine::Button* give = order_steps::ButtonOf(ui->deliverPickUpOrder))
            give->onClick.AddListener(this, &DeliverPoint::DeliverFood);
    }
    isPlayerEnter = true;
}

void DeliverPoint::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player") || !isPlayerEnter) return;
    LeaveZone();
}

void DeliverPoint::OnDisable() {
    if (isPlayerEnter) LeaveZone();
}

void DeliverPoint::LeaveZone() {
    order_steps::Enable(characterOutline, false);
    if (UIManager* ui = UIManager::Instance.get()) {
        Show(ui->deliverPickUpOrder, false);
        if (engine::Button* give = order_steps::ButtonOf(ui->deliverPickUpOrder)) give->onClick.RemoveAllListeners();
        Show(ui->takeOrderFormBag, false);
    }
    isPlayerEnter = false;
}

void DeliverPoint::DeliverFood() {
    order_steps::SetFlag(kSwitchHandImageKey);
    UIManager* ui = UIManager::Instance.get();
    if (ui) {
        Show(ui->switchHandImage, false);
        Show(ui->deliverPickUpOrder, false);
        Show(ui->takeOrderFormBag, false);
        // Handed over once: the button no longer runs this customer's hand-over.
        if (engine::Button* give = order_steps::ButtonOf(ui->deliverPickUpOrder))
            give->onClick.RemoveListener(this, &DeliverPoint::DeliverFood);
    }
    isPlayerEnter = false;
    order_steps::PointRouteLineAtVehicle();
    if (GameManager* hub = GameManager::instance.get()) hub->characterCurrent = CharacterCurrent::None;
    Show(triggerArea, false);
    MoveWithTween(targetPoint.get());
    if (ThirdPersonController* player = ThirdPersonController::instance.get()) player->PlaceInBag();
    if (FoodDeliveryManager* orders = FoodDeliveryManager::instance.get()) orders->DeliverOrder();
    if (SoundManager* sound = SoundManager::instance.get()) {
        if (deliverCharacterType == DeliverCharacter::Female) sound->FemaleDeliveredOrderSound();
        else sound->MaleDeliveredOrderSound();
    }
    if (Ads_Manager* ads = Ads_Manager::instance.get()) ads->ShowInterstitial();
    vehicle_hold::ReleaseEquipped();
}

void DeliverPoint::MoveWithTween(engine::Transform* target) {
    engine::GameObject* customer = character.get();
    if (!customer) return;
    engine::Tweens::Kill(customer->transform());
    if (engine::Animator* animator = characterAnimator.get()) {
        animator->Play("Walk");
        animator->SetLayerWeight(kCarryLayer, 1.0f);
    }
    Show(food_bag, true);
    Show(characterArrow, false);
    walking_ = true;
    order_steps::WalkTo(customer->transform(), target, this, [this] {
        walking_ = false;
        Show(character, false);
        engine::Log::Info("Character is false");
        FoodDeliveryManager* orders = FoodDeliveryManager::instance.get();
        if (orders) {
            if (MissionData* mission = orders->CurrentMission()) Show(mission->deliverPoint, false);
            if (engine::GameObject* root = orders->MissionRootAt(orders->currentOrderIndex)) root->SetActive(false);
        }
        engine::Log::Info("Mission False Nhe Ho Rha");
        if (orders) orders->ShowNextOrder();
        if (UIManager* ui = UIManager::Instance.get()) Show(ui->deliverPickUpOrder, false);
    });
}

void DeliverPoint::UpdateMobielLocation() { order_steps::PointRouteLineAtVehicle(); }

void DeliverPoint::ShowSwitchHandImage() {
    if (UIManager* ui = UIManager::Instance.get()) order_steps::ShowHintUntil(ui->switchHandImage, kSwitchHandImageKey);
}

void DeliverPoint::Restore() {
    if (walking_) return;  // the walk's end moves the order on; the next offer brings the customer back
    if (isPlayerEnter) LeaveZone();
    if (engine::GameObject* customer = character.get()) {
        engine::Tweens::Kill(customer->transform());
        if (hasStartPose_) {
            customer->transform()->setLocalPosition(startPosition_);
            customer->transform()->setLocalRotation(startRotation_);
        }
        customer->SetActive(true);
    }
    if (engine::Animator* animator = characterAnimator.get()) {
        animator->Play("Idle");
        animator->SetLayerWeight(kCarryLayer, 0.0f);
    }
    Show(food_bag, false);
    Show(characterArrow, true);
    Show(triggerArea, true);
}

void DeliverPoint::Inspect(engine::Inspector& in) {
    in.Field("triggerArea", triggerArea, engine::Required);
    in.Field("characterOutline", characterOutline);
    in.Field("character", character, engine::Required);
    in.Field("characterAnimator", characterAnimator);
    in.Field("food_bag", food_bag);
    in.Field("characterArrow", characterArrow);
    in.Field("targetPoint", targetPoint, engine::Required);
    in.Field("isPlayerEnter", isPlayerEnter);
    in.Field("deliverCharacterType", deliverCharacterType);
    in.Field("walking", walking_);
}
