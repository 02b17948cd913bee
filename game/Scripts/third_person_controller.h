#pragma once
// The on-foot player: the platform's walking character plus what the order cycle needs of it,
// a scene-wide access point, the food bag held in the hands with its carry pose, and the
// walking route line.
//
// The food bag is the one record that the player carries the food: it is carried exactly when
// `playerFood_Bag` is active in the hierarchy, so it reads false while the on-foot player is
// hidden on a bike or in a van, and only PickUpFood and PlaceInBag change it.
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/packages/character_controller.h"
#include "engine/packages/path_line_drawer.h"

class ThirdPersonController : public engine::ThirdPersonCharacter {
public:
    static constexpr int kCarryLayer = 1;  // the animator layer of the arms holding the bag

    // ---- set by the scene ----
    engine::Ref<engine::Animator> playerAnimator;
    engine::Ref<engine::GameObject> playerFood_Bag;    // under the player object, in its hands
    engine::Ref<engine::NavMeshPathLine> playerPathDraw;

    // The on-foot player of the loaded scene: the last one created.
    static engine::Ref<ThirdPersonController> instance;

    // Neither looks at the current state: a repeated call leaves what one call leaves.
    void PickUpFood();
    void PlaceInBag();

    // The carry test: the bag and every parent shown.
    bool IsCarryingFood() const;

    void Awake() override;
    void Inspect(engine::Inspector& in) override;

private:
    void SetCarry(bool carrying, const char* what);
};
