/*
 * Blends the poses its sources ask for into one world position and rotation, then moves the object
 * toward that. Solve measures per-source offsets when it has none, gathers weighted goals, masks
 * the locked axes and writes the result. The offset, rotation and weight arrays run parallel to
 * data.sources.
 */
#include "engine/anim/multi_parent_constraint.h"

#include "engine/anim/constraint_util.h"
#include "engine/core/transform.h"

namespace engine {

bool MultiParentConstraint::IsValid() const {
    return rig_detail::HasObjectAndLiveSource(data.constrainedObject, data.sources);
}

int MultiParentConstraint::GetDriven(std::array<Transform*, kMaxDriven>& out) const {
    out[0] = data.constrainedObject.get();
    return 1;
}

void MultiParentConstraint::Solve(float weight) {
    Transform& obj = *data.constrainedObject;
    const size_t n = data.sources.size();
    const Vector3 basePos = obj.position();
    const Quaternion baseRot = obj.rotation();
    // A size mismatch is the sign that offsets need measuring, after ResetOffsets or a change in
    // source count. Swapping a source at the same count keeps the old offsets.
    if (offsets_.size() != n) {
        offsets_.assign(n, Offset{});
        for (size_t i = 0; i < n; ++i) {
            const Transform* s = data.sources[i].transform.get();
            if (!s) continue;
            const Quaternion inv = Quaternion::Inverse(s->rotation());
            // Stored in the source's frame so it follows the source's turns. An unrotated source
            // at x 1 and an object at x 3 give an offset of 2; the source moving to x 5 asks for x
            // 7.
            offsets_[i].position = inv * (basePos - s->position());
            offsets_[i].rotation = inv * baseRot;
        }
        rotations_.assign(n, Quaternion::identity());
        weights_.assign(n, 0.0f);
    }

    Vector3 pos;
    float total = 0;
    for (size_t i = 0; i < n; ++i) {
        const Transform* s = data.sources[i].transform.get();
        const float w = rig_detail::SourceWeight(data.sources[i]);
        weights_[i] = w;
        // Also skips destroyed sources, whose weight is 0, before s is dereferenced below.
        if (w <= 0) continue;
        const Quaternion sr = s->rotation();
        const Vector3 p = data.maintainPositionOffset ? s->position() + sr * offsets_[i].position : s->position();
        rotations_[i] = data.maintainRotationOffset ? sr * offsets_[i].rotation : sr;
        pos += p * w;
        total += w;
    }
    if (!(total > 0)) return;
    // Sources at x 2 and 6 with weight 0.25 each sum to 2 over a total of 0.5, so the mean is 4;
    // at full constraint weight the object goes half way there.
    pos = pos / total;
    const Quaternion rot = WeightedMeanRotation(rotations_.data(), weights_.data(), static_cast<int>(n));

    // Source weights summing below 1 leave the rest to the unconstrained pose.
    const float t = weight * Mathf::Min(total, 1.0f);
    const Vector3 goalPos = rig_detail::MaskPosition(pos, basePos, data.constrainedPositionAxes);
    const Quaternion goalRot =
        rig_detail::MaskRotation(obj, rot, baseLocalRotation(0), data.constrainedRotationAxes);
    obj.SetPositionAndRotation(Vector3::LerpUnclamped(basePos, goalPos, t), Quaternion::Slerp(baseRot, goalRot, t));
}

void MultiParentConstraint::Inspect(Inspector& in) {
    in.Field("weight", weight());
    in.Field("constrainedObject", data.constrainedObject, Required);
    in.Field("sources", static_cast<int>(data.sources.size()));
}

}  // namespace engine
