#pragma once
// What the gameplay scene needs of each of its two vans beside the car physics that drives them
// (engine::VehicleController): the rigid body the zones brake, the phone mount, the exit point,
// the minimap marker, the camera that renders the phone and the arrow back to the van; and the
// van's own job of taking the phone out to the driver's view and stowing it again.
//
// The two vans differ in the take-out: the first van's phone jumps to the driver-view holder at
// once, the second van's glides to its `mobilePosition` first and stays there on the holder.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace engine {
class Camera;
class MinimapItem;
class Rigidbody;
class Transform;
class VehicleController;
}  // namespace engine

class VanData : public engine::Component {
public:
    // Where a stowed phone glides to under the driver-view holder before it goes back to its mount.
    static constexpr engine::Vector3 kStowTarget{-0.03f, -0.02f, 6.65f};

    // ---- set by the scene, in declaration order ----
    engine::Ref<engine::Transform> VanPosition;
    engine::Ref<engine::Rigidbody> VanRigidBody;
    engine::Ref<engine::GameObject> mobile;  // the phone while it sits in this van (set by the hub)
    engine::Vector3 mobilePosition;
    float moveDuration = 2;
    engine::Ref<engine::Transform> playerExitPosition;
    engine::Ref<engine::Transform> mobileParent;
    bool isMobileMove = false;  // the phone is out
    engine::Ref<engine::MinimapItem> vanMiniMapItem;
    engine::Ref<engine::Camera> vanCamera;
    engine::Ref<engine::GameObject> pointingArrow;
    engine::Ref<engine::VehicleController> carController;

    // Takes the phone out to the driver's view or stows it (on the equipped van).
    void VanMoveMobileToggle();

    void Inspect(engine::Inspector& in) override;
};
