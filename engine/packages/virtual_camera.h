#pragma once
// A virtual camera: a candidate viewpoint that a CameraBrain on a real Camera can show. It
// follows one target at an offset, aims at another, can shake (VirtualCameraNoise on the same
// object) and carries its own lens. Only cameras whose object is active and whose component is
// enabled compete; the live one is the highest priority, the most recently activated on a tie.
//
// Each frame, after LateUpdate and the animation of that frame, the VirtualCameraSystem moves
// every active virtual camera's own transform to its damped pose; the noise goes only into
// state(), so the transform stays a clean rig that can be read or parented to.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Transform;
class VirtualCameraNoise;

struct LensSettings {
    float fieldOfView = 60.0f;     // vertical, degrees
    float nearClipPlane = 0.3f;    // metres
    float farClipPlane = 1000.0f;  // metres
};

// The frame in which followOffset and followDamping are read.
enum class FollowBinding {
    World,                    // world axes
    LockToTarget,             // the follow target's full rotation
    LockToTargetWithWorldUp,  // the target's heading only: no pitch or roll from it
};

// What a virtual camera offers the brain for one frame: pose with noise applied, and lens.
struct CameraState {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    LensSettings lens;
};

class VirtualCamera final : public Component {
public:
    // ---- authored values ----
    int priority = 10;
    LensSettings lens;
    FollowBinding binding = FollowBinding::LockToTargetWithWorldUp;
    Vector3 followOffset{0.0f, 2.0f, -6.0f};  // metres, in the binding frame
    // Seconds to close about 99% of a gap, per axis of the binding frame; 0 = rigid.
    Vector3 followDamping{0.5f, 0.5f, 0.5f};
    Vector3 lookAtOffset;                      // metres, in the look-at target's frame
    float aimDamping = 0.0f;                   // seconds, as followDamping; 0 = aims at once

    // ---- targets ----
    // Without a follow target the camera stays where its transform is; without a look-at
    // target it keeps its rotation.
    Transform* follow() const { return follow_.get(); }
    void setFollow(Transform* target) { follow_ = target; }
    Transform* lookAt() const { return lookAt_.get(); }
    void setLookAt(Transform* target) { lookAt_ = target; }

    // The shake stage on this camera's object, or null when it has none.
    VirtualCameraNoise* GetNoise() const;

    // ---- standing ----
    bool isLive() const;
    // Activation order among the active cameras; a later stamp wins a priority tie.
    uint64_t activationStamp() const { return activationStamp_; }
    // Wins priority ties from now on, as if just activated.
    void Prioritize();
    // Forget the damped pose: the next update jumps straight to the goal (after a teleport).
    void PreviousStateIsInvalid() { stateValid_ = false; }

    // The last state computed (pose with noise, lens). Before the first update: the transform.
    const CameraState& state() const { return state_; }

    // Called once a frame by the VirtualCameraSystem while this camera is active.
    void UpdateCameraState(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;

private:
    Quaternion BindingRotation(const Transform& target);

    Ref<Transform> follow_;
    Ref<Transform> lookAt_;
    uint64_t activationStamp_ = 0;
    bool stateValid_ = false;
    Vector3 rigPosition_;
    Quaternion rigRotation_ = Quaternion::identity();
    Quaternion lastBinding_ = Quaternion::identity();
    CameraState state_;
};

}  // namespace engine
