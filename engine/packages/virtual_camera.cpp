/*
 * Computes one camera's pose per frame and keeps its place in the competition to be shown.
 * UpdateCameraState damps a rig pose toward the follow target, then turns it toward the look-at
 * target from that new position, and publishes the result in state_. Enabling registers the camera
 * with the system, takes a fresh activation stamp and drops the damped pose, so the next update
 * starts at its goal.
 */
#include "engine/packages/virtual_camera.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/packages/virtual_camera_noise.h"
#include "engine/packages/virtual_camera_system.h"

namespace engine {

namespace {

// Share of the remaining gap closed in dt, so that `damping` seconds close 99% of it whatever
// the frame rate. A damping of 0 (or a nonsensical one) is rigid.
float DampFraction(float damping, float dt) {
    if (!(damping > 0.0f) || !std::isfinite(damping)) return 1.0f;
    if (!(dt > 0.0f)) return 0.0f;
    constexpr float kLn100 = 4.60517f;
    // A step of 0.016 s with a damping of 0.5 s closes about 13.7% of the gap, and two short steps
    // leave the same remainder as one step of their combined length.
    return 1.0f - std::exp(-kLn100 * dt / damping);
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

VirtualCameraNoise* VirtualCamera::GetNoise() const { return GetComponent<VirtualCameraNoise>(); }

bool VirtualCamera::isLive() const {
    const VirtualCameraSystem* system = world().FindSystem<VirtualCameraSystem>();
    return system && system->LiveCamera() == this;
}

void VirtualCamera::Prioritize() {
    // An inactive camera gets no stamp here; OnEnable gives it a new one anyway.
    if (VirtualCameraSystem* system = world().FindSystem<VirtualCameraSystem>(); system && isActiveAndEnabled())
        activationStamp_ = system->NextActivationStamp();
}

Quaternion VirtualCamera::BindingRotation(const Transform& target) {
    switch (binding) {
        case FollowBinding::World:
            return Quaternion::identity();
        case FollowBinding::LockToTarget:
            return target.rotation();
        case FollowBinding::LockToTargetWithWorldUp:
            break;
    }
    Vector3 heading = target.forward();
    heading.y = 0.0f;
    // A target pointing straight up or down has no heading: keep the last one.
    lastBinding_ = Quaternion::LookRotation(heading, Vector3::up(), lastBinding_);
    return lastBinding_;
}

void VirtualCamera::UpdateCameraState(float dt) {
    Transform* self = transform();
    // With no valid rig pose the transform stands in, so that a non-finite first goal still has a
    // pose to fall back on.
    if (!stateValid_) {
        rigPosition_ = self->position();
        rigRotation_ = self->rotation();
    }

    Vector3 position = rigPosition_;
    Quaternion rotation = rigRotation_;

    if (Transform* target = follow()) {
        const Quaternion frame = BindingRotation(*target);
        const Vector3 goal = target->position() + frame * followOffset;
        if (!stateValid_) {
            position = goal;
        } else {
            // Damp in the binding frame so "sideways" and "behind" can lag by different amounts.
            Vector3 gap = Quaternion::Inverse(frame) * (goal - position);
            // Each axis closes by its own fraction: with a damping of 0 on x and 0.5 s on z, a
            // 0.016 s step closes x fully and z by about 13.7%.
            gap.x *= DampFraction(followDamping.x, dt);
            gap.y *= DampFraction(followDamping.y, dt);
            gap.z *= DampFraction(followDamping.z, dt);
            position += frame * gap;
        }
    } else {
        position = self->position();  // whatever moves the transform (a parent, a script) rules
    }

    if (Transform* target = lookAt()) {
        const Vector3 aim = target->position() + target->rotation() * lookAtOffset;
        // Aims from the damped position, so a camera that lags behind still looks at its target.
        // The current rotation is the fallback when the two points coincide.
        const Quaternion goal = Quaternion::LookRotation(aim - position, Vector3::up(), rotation);
        rotation = stateValid_ ? Quaternion::Slerp(rotation, goal, DampFraction(aimDamping, dt)) : goal;
    } else {
        rotation = self->rotation();
    }

    // A target that went non-finite must not poison the rig: hold the last good pose.
    if (Finite(position) && Finite(rotation)) {
        rigPosition_ = position;
        rigRotation_ = rotation;
    }
    // Set even when the new pose was rejected, so one bad frame does not make the next good one
    // jump.
    stateValid_ = true;
    self->SetPositionAndRotation(rigPosition_, rigRotation_);

    state_.position = rigPosition_;
    state_.rotation = rigRotation_;
    state_.lens = lens;
    if (VirtualCameraNoise* noise = GetNoise(); noise && noise->enabled()) {
        noise->Advance(dt);
        // The offset is along the camera's own axes and is added after the rig was stored, so
        // shake never feeds back into the damping.
        state_.position += rigRotation_ * noise->positionOffset();
        state_.rotation = rigRotation_ * Quaternion::Euler(noise->rotationOffset());
    }
}

void VirtualCamera::OnEnable() {
    VirtualCameraSystem& system = world().GetSystem<VirtualCameraSystem>();
    activationStamp_ = system.NextActivationStamp();
    stateValid_ = false;
    state_.position = transform()->position();
    state_.rotation = transform()->rotation();
    state_.lens = lens;
    system.Add(this);
}

void VirtualCamera::OnDisable() {
    if (VirtualCameraSystem* system = world().FindSystem<VirtualCameraSystem>()) system->Remove(this);
}

void VirtualCamera::Inspect(Inspector& in) {
    in.Field("priority", priority);
    in.Field("follow", follow_);
    in.Field("lookAt", lookAt_);
    in.Field("binding", static_cast<int>(binding));
    in.Field("followOffset", followOffset);
    in.Field("followDamping", followDamping);
    in.Field("lookAtOffset", lookAtOffset);
    in.Field("aimDamping", aimDamping);
    in.BeginGroup("lens");
    in.Field("fieldOfView", lens.fieldOfView);
    in.Field("nearClipPlane", lens.nearClipPlane);
    in.Field("farClipPlane", lens.farClipPlane);
    in.EndGroup();
    in.Field("isLive", isLive());
}

}  // namespace engine
