#pragma once
// A customer at the end of an order, standing in a trigger zone. Arriving without the food in
// the hands brings up the reminder to take it out of the vehicle's bag first; arriving with it
// offers the HUD's hand-over button. The hand-over completes the order: the customer takes the
// bag and walks off, the order cycle books the delivery and its coins, the customer thanks the
// player, an interstitial is asked for and the vehicle is released; when the walk ends, the
// order's objects are hidden and the next order's page is prepared.
//
// As at the restaurant, the hand-over clears its own enter flag and handler, a hidden zone lets
// go of the shared button, and Restore (called at each offer of this order) brings the customer
// and its zone back.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {
class Animator;
class Outline;
class Transform;
}  // namespace engine

enum class DeliverCharacter : int { Male = 0, Female = 1 };
const char* EnumName(DeliverCharacter value);

class DeliverPoint : public engine::Component {
public:
    static constexpr const char* kTakeOrderKey = "Take_Order";
    static constexpr const char* kSwitchHandImageKey = "SwitchHandImage";
    static constexpr int kCarryLayer = 1;

    // ---- set by the scene, in declaration order ----
    engine::Ref<engine::GameObject> triggerArea;  // the customer's zone, hidden at the hand-over
    engine::Ref<engine::Outline> characterOutline;
    engine::Ref<engine::GameObject> character;  // the customer
    engine::Ref<engine::Animator> characterAnimator;  // state "Walk", layer 1 = carrying
    engine::Ref<engine::GameObject> food_bag;  // in the customer's hands once handed over
    engine::Ref<engine::GameObject> characterArrow;
    engine::Ref<engine::Transform> targetPoint;  // where the customer walks; its rotation is the last facing
    DeliverCharacter deliverCharacterType = DeliverCharacter::Male;

    void MoveWithTween(engine::Transform* target);
    void UpdateMobielLocation();
    void ShowSwitchHandImage();
    // The hand-over button's handler.
    void DeliverFood();
    // The customer back at the door, empty-handed, its zone shown and unwired.
    void Restore();

    bool playerEntered() const { return isPlayerEnter; }
    bool walking() const { return walking_; }

    void Awake() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Inspect(engine::Inspector& in) override;

private:
    void LeaveZone();

    bool isPlayerEnter = false;
    bool walking_ = false;
    bool hasStartPose_ = false;
    engine::Vector3 startPosition_;
    engine::Quaternion startRotation_;
};
