#pragma once
// The on-foot view: an orbit camera that follows the walking player at a set distance and
// height, turns by finger drags (CameraDragArea) and pulls in when something stands between the
// player and the camera. It also starts the on-foot tutorial: the drag hint is shown until the
// player has dragged once, and the joystick stays hidden until then.
//
// The hub switches `distance` and `yMaxLimit` between its near and far setting.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/physics/physics.h"

class CameraFollow : public engine::Component {
public:
    static constexpr const char* kDragFlagKey = "Mobile_Drag";  // 1 once the player has dragged

    // Raised by DofireSensitivityChanged; nothing in the game raises it.
    static engine::Event<> OnSensitivityChanged;

    // ---- set by the scene, in declaration order ----
    engine::Ref<engine::Transform> Player;
    float followSpeed = 5;      // per second, position and rotation smoothing
    float distance = 5;         // wanted distance behind the player
    float height = 2;           // of the orbit centre and the camera above the player
    float rotationSpeed = 2;    // drag sensitivity
    float yMinLimit = 10;       // pitch, degrees
    float yMaxLimit = 80;
    float collisionRadius = 0.25f;
    float minDistance = 0.5f;
    float distanceSmoothing = 12;  // per second
    int collisionLayers = engine::Physics::AllLayers;

    // ---- the orbit ----
    float x = 0;   // yaw, degrees, never wrapped
    float y = 20;  // pitch, degrees; positive looks down
    float currentDistance = 0;

    // Turns the orbit by a drag of `delta` screen pixels (y grows upward: an upward drag lowers
    // the pitch). The two names are the same operation.
    void RotateCamera(engine::Vector2 delta);
    void ManualRotate(engine::Vector2 delta) { RotateCamera(delta); }
    void SetSensitivity() {}
    static void DofireSensitivityChanged();

    // Puts the camera behind the player at once, as when it is enabled. The mode switches call
    // it after they have moved the player, so the view does not sweep across the city to
    // catch up with a player who was put down somewhere else.
    void PlaceBehindPlayer();

    // The orbit's rotation: pitch `y` about the right axis, then yaw `x` about the vertical.
    engine::Quaternion OrbitRotation() const { return engine::Quaternion::Euler(y, x, 0); }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;
    void Inspect(engine::Inspector& in) override;

private:
    // The distance the camera should keep this frame: `distance` (at least `minDistance`), or
    // less when the sphere cast from the pivot meets an obstacle.
    float UnobstructedDistance(const engine::Vector3& pivot, const engine::Vector3& wanted) const;
    engine::ListenerId sensitivityListener_ = 0;
};
