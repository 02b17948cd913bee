#pragma once
// A customer at the end of an order, standing in a trigger zone. Arriving without the food in
// the hands brings up the reminder to take it out of the vehicle's bag first; arriving with it
// offers the HUD's hand-over button. The hand-over completes the order: the customer takes the
// bag and walks off, the order cycle books the delivery and its coins, the customer thanks the
// player, an interstitial is asked for and the vehicle is released; when the walk ends, the
// order's objects are hidden and the next order's page is prepared.
//
// As at the restaurant, the hand-over clears its own enter flag and handler, and Restore (called
// at each offer of this order) brings the customer and its zone back.
#include "game/Scripts/person_at_door.h"

enum class DeliverCharacter : int { Male = 0, Female = 1 };
const char* EnumName(DeliverCharacter value);

class DeliverPoint : public PersonAtDoor {
public:
    static constexpr const char* kTakeOrderKey = "Take_Order";
    static constexpr const char* kSwitchHandImageKey = "SwitchHandImage";

    DeliverPoint();

    // ---- set by the scene, beside the customer's own (PersonAtDoor) ----
    engine::Ref<engine::GameObject> triggerArea;  // the customer's zone, hidden at the hand-over
    DeliverCharacter deliverCharacterType = DeliverCharacter::Male;

    void UpdateMobielLocation();
    void ShowSwitchHandImage();
    // The hand-over button's handler.
    void DeliverFood();
    // The customer back at the door, empty-handed, its zone shown and unwired.
    void Restore();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Inspect(engine::Inspector& in) override;

private:
    // The customer and the order's objects hidden, the next order's page prepared.
    void WalkEnded() override;
};
