/*
 * Keeps the camera on an orbit around a point above the player. RotateCamera only changes the yaw
 * and pitch; LateUpdate turns them into a position each frame, shortens the distance when
 * something is in the way, and eases the camera there. PlaceBehindPlayer uses the same orbit but
 * skips the easing and the obstacle test.
 */
#include "game/Scripts/camera_follow.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "game/Scripts/ui_manager.h"

engine::Event<> CameraFollow::OnSensitivityChanged;

using engine::Vector3;

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

}  // namespace

void CameraFollow::DofireSensitivityChanged() { OnSensitivityChanged.Invoke(); }

void CameraFollow::RotateCamera(engine::Vector2 delta) {
    x += delta.x * rotationSpeed * 0.02f;
    // At rotationSpeed 2 an upward drag of 100 pixels is 100 * 2 * 0.02 = 4 degrees, so pitch 20
    // becomes 16; 500 pixels would give 0 and stop at yMinLimit 10. The limits are applied only
    // here, so a changed yMaxLimit takes hold at the next turn.
    y = std::clamp(y - delta.y * rotationSpeed * 0.02f, yMinLimit, yMaxLimit);
}

void CameraFollow::PlaceBehindPlayer() {
    const engine::Transform* player = Player.get();
    if (!player) return;
    const engine::Quaternion r = OrbitRotation();
    transform()->SetPositionAndRotation(player->position() - (r * Vector3::forward()) * distance + Vector3::up() * height, r);
    // Without this the next LateUpdate would ease from an old, perhaps shortened, distance and
    // pull the camera off the spot just set.
    currentDistance = distance;
}

void CameraFollow::OnEnable() {
    sensitivityListener_ = OnSensitivityChanged.AddListener(this, [this] { SetSensitivity(); });
    PlaceBehindPlayer();
}

void CameraFollow::OnDisable() { OnSensitivityChanged.RemoveListener(sensitivityListener_); }

void CameraFollow::Start() {
    const bool dragged = engine::Prefs().GetInt(kDragFlagKey, 0) != 0;
    if (UIManager* ui = UIManager::Instance.get()) {
        SetShown(ui->mobileDrag, !dragged);
        SetShown(ui->playerJoyStick, dragged);
    }
    y = transform()->eulerAngles().x;
    currentDistance = distance;
}

float CameraFollow::UnobstructedDistance(const Vector3& pivot, const Vector3& wanted) const {
    // Raising the target to minDistance also keeps the bounds of the clamp below in order, which
    // std::clamp requires.
    const float target = std::max(distance, minDistance);
    const Vector3 toWanted = wanted - pivot;
    const float length = toWanted.magnitude();
    // With the wanted point on the pivot there is no direction to cast in, and the division below
    // would be by almost zero.
    if (length <= 0.001f) return target;
    engine::RaycastHit hit;
    // The cast runs from the player outward, so the nearest obstacle limits the distance, less a
    // gap of 0.05. With distance 5, a hit at 3 gives 2.95, and a hit at 0.3 gives minDistance 0.5.
    if (engine::Physics::SphereCast(pivot, collisionRadius, toWanted / length, hit, length, collisionLayers,
                                    engine::QueryTriggerInteraction::Ignore))
        return std::clamp(hit.distance - 0.05f, minDistance, target);
    return target;
}

void CameraFollow::LateUpdate() {
    const engine::Transform* player = Player.get();
    if (!player) return;
    const engine::Quaternion r = OrbitRotation();
    const Vector3 forward = r * Vector3::forward();
    const Vector3 feet = player->position();
    const Vector3 pivot = feet + Vector3::up() * height;
    const Vector3 wanted = feet - forward * distance + Vector3::up() * height;

    const float dt = engine::Time::deltaTime();  // 0 while paused: the view holds still
    // Closes a share of the gap per frame: at 0.02 s and a smoothing of 12 that is 24 percent.
    // Clamp01 stops a long frame from overshooting the target.
    currentDistance += (UnobstructedDistance(pivot, wanted) - currentDistance) * Clamp01(dt * distanceSmoothing);

    engine::Transform* cam = transform();
    // Built from the eased currentDistance, not from `distance`, so the obstacle result reaches
    // the camera here.
    const Vector3 goal = feet - forward * currentDistance + Vector3::up() * height;
    const Vector3 at = cam->position();
    cam->SetPositionAndRotation(at + (goal - at) * Clamp01(dt * followSpeed),
                                engine::Quaternion::Slerp(cam->rotation(), r, Clamp01(dt * followSpeed)));
}

void CameraFollow::Inspect(engine::Inspector& in) {
    in.Field("Player", Player, engine::Required);
    in.Field("followSpeed", followSpeed);
    in.Field("distance", distance);
    in.Field("height", height);
    in.Field("rotationSpeed", rotationSpeed);
    in.Field("yMinLimit", yMinLimit);
    in.Field("yMaxLimit", yMaxLimit);
    in.Field("collisionRadius", collisionRadius);
    in.Field("minDistance", minDistance);
    in.Field("distanceSmoothing", distanceSmoothing);
    in.Field("collisionLayers", collisionLayers);
    in.Field("x", x);
    in.Field("y", y);
    in.Field("currentDistance", currentDistance);
}
