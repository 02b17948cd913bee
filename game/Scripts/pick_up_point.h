#pragma once
// A restaurant's pickup: the cook stands in a trigger zone; the on-foot player walking in gets
// the HUD's pick button (the cook highlighted). The pick hands the food over: the cook walks in
// through the door and is hidden with the restaurant's order objects, the food shows in the
// player's hands, the order cycle moves on to delivery, the vehicle's arrow lights up, the cook
// speaks and an interstitial is asked for.
//
// The pick clears its own enter flag and takes its own handler off the shared button, and a
// zone that is hidden with the player inside lets go of the button as if the player had left:
// a stale handler would pick the food again from an order that has moved on. The order cycle
// calls Restore when it offers this restaurant's order, so a cook who walked off (or an order
// that failed) stands ready again.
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

enum class Character : int { Male = 0, Female = 1 };
const char* EnumName(Character value);

class PickUpPoint : public engine::Component {
public:
    static constexpr const char* kPickOrderKey = "Pick_Order";
    static constexpr const char* kPutOrderKey = "Put_Order";
    static constexpr int kCarryLayer = 1;

    // ---- set by the scene, in declaration order ----
    engine::Ref<engine::Outline> characterOutline;
    engine::Ref<engine::GameObject> TriggerParticle;
    engine::Ref<engine::GameObject> character;  // the cook
    engine::Ref<engine::Animator> characterAnimator;  // state "Walk", layer 1 = carrying
    engine::Ref<engine::GameObject> food_bag;  // in the cook's hands
    engine::Ref<engine::GameObject> characterArrow;
    engine::Ref<engine::Transform> targetPoint;  // where the cook walks; its rotation is the last facing
    Character characteratype = Character::Male;

    // The cook's walk in through the door, then the cook and the restaurant's objects hidden.
    void MoveWithTween(engine::Transform* target);
    // The on-foot route line to the equipped vehicle.
    void UpdateMobielLocation();
    // The pick button's handler.
    void PickOrder();
    // The cook back at the door with the food, the marker and the arrow, and the zone unwired.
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
