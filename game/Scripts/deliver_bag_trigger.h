#pragma once
// The food bags of the vehicles, between the restaurant and the customer. A bike's bag
// (DeliverBagTrigger) offers the HUD's bag button to the on-foot player during an order step:
// pressed, its lid opens, the food goes in (after the pickup) or comes out (at the customer),
// and the lid closes; it records the step in GameManager's characterCurrent and deliveryState.
// A van's rear doors (VanDeliverTrigger) offer the van's bag button whatever the step: pressed,
// they swing open, the food moves between the hands and the van, and they close again.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"

namespace engine {
class Outline;
class Transform;
}  // namespace engine

class DeliverBagTrigger : public engine::Component {
public:
    static constexpr const char* kTakeOrderKey = "Take_Order";
    static constexpr const char* kSwitchHandImageKey = "SwitchHandImage";
    static constexpr float kLidSeconds = 0.5f;  // to open, and again to close
    static constexpr float kLidOpenAngle = 90;  // degrees about the lid's hinge (local x)

    // ---- set by the scene, in declaration order ----
    engine::Ref<engine::Outline> deliverBadOutine;
    engine::Ref<engine::Transform> bag_Open;  // the lid
    engine::Ref<engine::GameObject> food_Bag;  // the food inside
    bool isBagOpen = false;  // nothing reads or writes it

    // The bag button's handler: the lid opens, the food moves, the lid closes.
    void OrderPickUpButton();
    // The on-foot route line to the current order's customer.
    void UpdateMobielForLocation();
    // The on-foot route line to the equipped vehicle.
    void UpdateMobielLocation();
    void ShowSwitchHandImage();

    bool playerEntered() const { return isEnter; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Inspect(engine::Inspector& in) override;

private:
    void OnLidOpen();
    void PlaceFoodInBag();
    void PickUpFoodFromBag();

    bool isEnter = false;
};

class VanDeliverTrigger : public engine::Component {
public:
    // ---- set by the scene, in declaration order ----
    engine::Ref<engine::Outline> vanDoor;
    engine::Ref<engine::Transform> door1;
    engine::Ref<engine::Transform> door2;
    engine::Ref<engine::GameObject> foodBag;  // the food inside the van
    float openAngle = 90;      // degrees each door swings about its local up axis
    float openDuration = 0.6f;  // seconds to open, and again to close
    float stayOpenTime = 1.5f;

    // The van's bag button's handler: the doors open, the food moves, the doors close.
    void OpenAndCloseDoors();

    bool playerEntered() const { return isEnter; }
    bool holdsFood() const { return isFoodBagToggled; }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Inspect(engine::Inspector& in) override;

private:
    void Transfer();

    bool isEnter = false;
    engine::Quaternion door1ClosedRot;
    engine::Quaternion door2ClosedRot;
    bool isFoodBagToggled = false;
};
