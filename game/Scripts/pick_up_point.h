#pragma once
// A restaurant's pickup: the cook stands in a trigger zone; the on-foot player walking in gets
// the HUD's pick button (the cook highlighted). The pick hands the food over: the cook walks in
// through the door and is hidden with the restaurant's order objects, the food shows in the
// player's hands, the order cycle moves on to delivery, the vehicle's arrow lights up, the cook
// speaks and an interstitial is asked for.
//
// The pick clears its own enter flag and takes its own handler off the shared button (a stale
// handler would pick the food again from an order that has moved on). The order cycle calls
// Restore when it offers this restaurant's order, so a cook who walked off (or an order that
// failed) stands ready again.
#include "game/Scripts/person_at_door.h"

enum class Character : int { Male = 0, Female = 1 };
const char* EnumName(Character value);

class PickUpPoint : public PersonAtDoor {
public:
    static constexpr const char* kPickOrderKey = "Pick_Order";
    static constexpr const char* kPutOrderKey = "Put_Order";

    PickUpPoint();

    // ---- set by the scene, beside the cook's own (PersonAtDoor) ----
    engine::Ref<engine::GameObject> TriggerParticle;
    Character characteratype = Character::Male;

    // The on-foot route line to the equipped vehicle.
    void UpdateMobielLocation();
    // The pick button's handler.
    void PickOrder();
    // The cook back at the door with the food, the marker and the arrow, and the zone unwired.
    void Restore();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Inspect(engine::Inspector& in) override;

private:
    // The cook and the restaurant's order objects hidden.
    void WalkEnded() override;
};
