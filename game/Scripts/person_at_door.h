#pragma once
// What the restaurant's cook (PickUpPoint) and the customer (DeliverPoint) share: a person at a
// door in a trigger zone that offers one of the HUD's shared buttons to the on-foot player, with
// its highlight, the bag, the arrow over it and the walk in through the door at the end.
//
// The zone lets go of the shared button on leaving, also when it is hidden with the player
// inside (a stale handler would act for an order that has moved on), and the person is put back
// at the door, as the scene made them, when their order is offered again. The cook holds the
// bag at the door and walks in without it; the customer gets it and walks in carrying it.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/ui/button.h"

namespace engine {
class Animator;
class Outline;
class Transform;
}  // namespace engine

class UIManager;

class PersonAtDoor : public engine::Component {
public:
    static constexpr int kCarryLayer = 1;
    using HudObject = engine::Ref<engine::GameObject> UIManager::*;

    // ---- set by the scene ----
    engine::Ref<engine::Outline> characterOutline;
    engine::Ref<engine::GameObject> character;        // the person
    engine::Ref<engine::Animator> characterAnimator;  // state "Walk", layer 1 = carrying
    engine::Ref<engine::GameObject> food_bag;         // in the person's hands
    engine::Ref<engine::GameObject> characterArrow;
    engine::Ref<engine::Transform> targetPoint;  // where the person walks; its rotation is the last facing

    // The walk in through the door; WalkEnded runs at its end.
    void MoveWithTween(engine::Transform* target);

    bool playerEntered() const { return isPlayerEnter; }
    bool walking() const { return walking_; }

    void Awake() override;
    void OnDisable() override;

protected:
    // `button`: the HUD's shared button the zone offers; `leaveHint`: the hint the leaving hides.
    PersonAtDoor(bool holdsBagAtDoor, HudObject button, HudObject leaveHint)
        : holdsBagAtDoor_(holdsBagAtDoor), button_(button), leaveHint_(leaveHint) {}

    virtual void WalkEnded() = 0;

    // The person highlighted, the shared button shown with `handler` on it, the zone entered.
    template <class T>
    void OfferButton(T* self, void (T::*handler)()) {
        OfferButtonShown();
        if (engine::Button* b = ZoneButton()) b->onClick.AddListener(self, handler);
        isPlayerEnter = true;
    }
    // The button's job done once: hidden, this handler off it, the zone free for the next entry.
    template <class T>
    void LetGoOfButton(T* self, void (T::*handler)()) {
        if (engine::GameObject* go = ButtonObject()) go->SetActive(false);
        if (engine::Button* b = ZoneButton()) b->onClick.RemoveListener(self, handler);
        isPlayerEnter = false;
    }
    // Outline off, the button hidden with every run-time handler, the leave hint hidden.
    void LeaveZone();
    // The person back at the door as the scene made them, the zone unwired; false (nothing done)
    // while they are still walking in, whose end moves the order on.
    bool StandBackAtDoor();
    // The person's fields from `character` to the enter flag, in the two zones' shared order.
    void InspectPerson(engine::Inspector& in);

    bool isPlayerEnter = false;
    bool walking_ = false;

private:
    void OfferButtonShown();
    engine::GameObject* ButtonObject() const;
    engine::Button* ZoneButton() const;

    bool holdsBagAtDoor_;
    HudObject button_;
    HudObject leaveHint_;
    bool hasStartPose_ = false;
    engine::Vector3 startPosition_;
    engine::Quaternion startRotation_;
};
