/*
 * Computes a rotation that points one transform at the weighted mean of its sources and blends the
 * object toward it. Solve reads the current rotation as the base, Aim derives the aimed rotation
 * and summed source weight from it, and Solve then applies the offsets and the blend. The measured
 * offset is carried from one solve to the next.
 */
#include "engine/anim/multi_aim_constraint.h"

#include "engine/anim/constraint_util.h"
#include "engine/core/transform.h"

namespace engine {

bool MultiAimConstraint::IsValid() const {
    return rig_detail::HasObjectAndLiveSource(data.constrainedObject, data.sources);
}

int MultiAimConstraint::GetDriven(std::array<Transform*, kMaxDriven>& out) const {
    out[0] = data.constrainedObject.get();
    return 1;
}

bool MultiAimConstraint::Aim(const Transform& obj, const Quaternion& base, Quaternion& out, float& total) const {
    Vector3 target;
    if (!WeightedMeanPosition(data.sources, target, total)) return false;
    const Vector3 origin = obj.position();
    const Vector3 dir = (target - origin).normalized();
    const Vector3 aim = (base * data.aimAxis).normalized();
    // There is no direction to aim along when the mean sits on the object itself or aimAxis is
    // zero; Solve then leaves the pose alone.
    if (dir == Vector3::zero() || aim == Vector3::zero()) return false;

    Quaternion turn = Quaternion::FromToRotation(aim, dir);
    const float angle = Vector3::Angle(aim, dir);
    const float limit = Mathf::Clamp(data.maxAngle, 0.0f, 180.0f);
    // Shortens the turn to the limit: 120 degrees with a limit of 90 runs 0.75 of the way from
    // identity.
    if (angle > limit && angle > 0) turn = Quaternion::Slerp(Quaternion::identity(), turn, limit / angle);
    Quaternion result = turn * base;

    Vector3 up;
    bool haveUp = true;
    switch (data.worldUpType) {
        case AimWorldUp::None: haveUp = false; break;
        case AimWorldUp::SceneUp: up = Vector3::up(); break;
        case AimWorldUp::Vector: up = data.worldUpVector; break;
        case AimWorldUp::ObjectUp:
            if (const Transform* u = data.worldUpObject.get()) up = u->position() - origin;
            else haveUp = false;
            break;
        case AimWorldUp::ObjectRotationUp:
            if (const Transform* u = data.worldUpObject.get()) up = u->rotation() * data.worldUpVector;
            else haveUp = false;
            break;
    }
    if (haveUp) {
        // Uses the axis as actually reached, which differs from dir when the limit cut the turn.
        // Both up vectors are flattened across it, and an up direction parallel to it flattens to
        // zero and skips the roll.
        const Vector3 axis = (result * data.aimAxis).normalized();
        const Vector3 from = Vector3::ProjectOnPlane(result * data.upAxis, axis).normalized();
        const Vector3 to = Vector3::ProjectOnPlane(up, axis).normalized();
        if (from != Vector3::zero() && to != Vector3::zero()) result = Quaternion::FromToRotation(from, to) * result;
    }
    out = result;
    return true;
}

void MultiAimConstraint::Solve(float weight) {
    Transform& obj = *data.constrainedObject;
    const Quaternion base = obj.rotation();
    Quaternion aimed;
    float total = 0;
    if (!Aim(obj, base, aimed, total)) return;
    // Measured at the first successful aim, so aimed * offset_ gives back base at that moment. It
    // survives switching maintainOffset off and on; ResetOffsets discards it.
    if (data.maintainOffset && !hasOffset_) {
        offset_ = Quaternion::Inverse(aimed) * base;
        hasOffset_ = true;
    }
    Quaternion goal = data.maintainOffset ? aimed * offset_ : aimed;
    goal = goal * Quaternion::Euler(data.offset);
    obj.setRotation(Quaternion::Slerp(base, goal, weight * Mathf::Min(total, 1.0f)));
}

void MultiAimConstraint::Inspect(Inspector& in) {
    in.Field("weight", weight());
    in.Field("constrainedObject", data.constrainedObject, Required);
    in.Field("sources", static_cast<int>(data.sources.size()));
    in.Field("aimAxis", data.aimAxis);
}

}  // namespace engine
