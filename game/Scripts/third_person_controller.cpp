/*
 * Switches the carry pose and the food bag together through SetCarry, and answers whether food is
 * carried from the bag alone.
 */
#include "game/Scripts/third_person_controller.h"

#include "engine/core/log.h"

using engine::Log::Str;

engine::Ref<ThirdPersonController> ThirdPersonController::instance;

void ThirdPersonController::Awake() {
    // The override replaces the base class's Awake, so it has to be called explicitly.
    ThirdPersonCharacter::Awake();
    instance = this;
}

// The pose jumps rather than blends: the bag appears in the hands in the same frame.
void ThirdPersonController::SetCarry(bool carrying, const char* what) {
    // The two halves are independent: without an animator the bag is still switched, and the carry
    // test stays right.
    if (engine::Animator* a = playerAnimator.get()) a->SetLayerWeight(kCarryLayer, carrying ? 1.0f : 0.0f);
    else engine::Log::Warning(Str("ThirdPersonController: ", what, " without playerAnimator"));
    if (engine::GameObject* bag = playerFood_Bag.get()) bag->SetActive(carrying);
    else engine::Log::Warning(Str("ThirdPersonController: ", what, " without playerFood_Bag"));
}

void ThirdPersonController::PickUpFood() { SetCarry(true, "PickUpFood"); }
void ThirdPersonController::PlaceInBag() { SetCarry(false, "PlaceInBag"); }

bool ThirdPersonController::IsCarryingFood() const {
    // A missing bag reads as not carrying, even after PickUpFood.
    const engine::GameObject* bag = playerFood_Bag.get();
    return bag && bag->activeInHierarchy();
}

void ThirdPersonController::Inspect(engine::Inspector& in) {
    in.Field("playerAnimator", playerAnimator, engine::Required);
    in.Field("playerFood_Bag", playerFood_Bag, engine::Required);
    in.Field("playerPathDraw", playerPathDraw, engine::Required);
    in.Field("carryingFood", IsCarryingFood());
    ThirdPersonCharacter::Inspect(in);
}
