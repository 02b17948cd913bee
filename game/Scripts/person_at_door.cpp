/*
 * Runs a person's stay at a door: it offers and withdraws a shared HUD button, walks the person in
 * and puts them back for the next order. The derived zone calls the offer on entry and LeaveZone
 * on exit, and its WalkEnded finishes the walk. Two flags steer this: isPlayerEnter says the zone
 * holds the button, walking_ blocks a reset during the walk. The pose saved in Awake is what a
 * reset returns to.
 */
#include "game/Scripts/person_at_door.h"

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/packages/outline_highlight.h"
#include "engine/tween/tweens.h"
#include "game/Scripts/order_steps.h"
#include "game/Scripts/ui_manager.h"

using order_steps::Show;

void PersonAtDoor::Awake() {
    if (engine::GameObject* person = character.get()) {
        startPosition_ = person->transform()->localPosition();
        startRotation_ = person->transform()->localRotation();
        hasStartPose_ = true;
    }
}

// A hidden zone hears no exit: let go of the shared button now.
void PersonAtDoor::OnDisable() {
    if (isPlayerEnter) LeaveZone();
}

engine::GameObject* PersonAtDoor::ButtonObject() const {
    // The member pointer picks the button field on whichever UIManager is current, so it is
    // resolved at each call and is null without one.
    UIManager* ui = UIManager::Instance.get();
    return ui ? (ui->*button_).get() : nullptr;
}

engine::Button* PersonAtDoor::ZoneButton() const {
    engine::GameObject* go = ButtonObject();
    return go ? go->GetComponent<engine::Button>() : nullptr;
}

void PersonAtDoor::OfferButtonShown() {
    order_steps::Enable(characterOutline, true);
    if (engine::GameObject* go = ButtonObject()) go->SetActive(true);
}

void PersonAtDoor::LeaveZone() {
    order_steps::Enable(characterOutline, false);
    if (UIManager* ui = UIManager::Instance.get()) {
        Show(ui->*button_, false);
        // Takes off every run-time handler, unlike LetGoOfButton, which removes just the one it is
        // given.
        if (engine::Button* b = ZoneButton()) b->onClick.RemoveAllListeners();
        Show(ui->*leaveHint_, false);
    }
    isPlayerEnter = false;
}

void PersonAtDoor::MoveWithTween(engine::Transform* target) {
    engine::GameObject* person = character.get();
    if (!person) return;
    engine::Tweens::Kill(person->transform());
    // The cook holds the bag at the door, so walks with carry weight 0 and the bag hidden; the
    // customer walks with weight 1 and the bag shown.
    const bool carries = !holdsBagAtDoor_;  // the bag changes hands at the door
    if (engine::Animator* animator = characterAnimator.get()) {
        animator->Play("Walk");
        animator->SetLayerWeight(kCarryLayer, carries ? 1.0f : 0.0f);
    }
    Show(food_bag, carries);
    Show(characterArrow, false);
    // Must precede WalkTo, which runs the callback at once when `target` is null; set afterwards,
    // the flag would stay true and StandBackAtDoor would refuse from then on.
    walking_ = true;
    order_steps::WalkTo(person->transform(), target, this, [this] {
        walking_ = false;
        WalkEnded();
    });
}

bool PersonAtDoor::StandBackAtDoor() {
    if (walking_) return false;
    if (isPlayerEnter) LeaveZone();
    if (engine::GameObject* person = character.get()) {
        engine::Tweens::Kill(person->transform());
        // Without a character at Awake no pose was saved, and the person is left where they are.
        if (hasStartPose_) {
            person->transform()->setLocalPosition(startPosition_);
            person->transform()->setLocalRotation(startRotation_);
        }
        person->SetActive(true);
    }
    if (engine::Animator* animator = characterAnimator.get()) {
        animator->Play("Idle");
        animator->SetLayerWeight(kCarryLayer, holdsBagAtDoor_ ? 1.0f : 0.0f);
    }
    Show(food_bag, holdsBagAtDoor_);
    Show(characterArrow, true);
    return true;
}

void PersonAtDoor::InspectPerson(engine::Inspector& in) {
    in.Field("character", character, engine::Required);
    in.Field("characterAnimator", characterAnimator);
    in.Field("food_bag", food_bag);
    in.Field("characterArrow", characterArrow);
    in.Field("targetPoint", targetPoint, engine::Required);
    in.Field("isPlayerEnter", isPlayerEnter);
}
