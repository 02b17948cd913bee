/*
 * Blends the rotations of weighted sources and turns the object toward the result, leaving its
 * position alone. Solve measures missing offsets from the current pose, averages the source
 * rotations, adds the authored offset, restores the locked axes and blends by weight.
 */
#include "engine/anim/multi_rotation_constraint.h"

#include "engine/anim/constraint_util.h"
#include "engine/core/transform.h"

namespace engine {

bool MultiRotationConstraint::IsValid() const {
    return rig_detail::HasObjectAndLiveSource(data.constrainedObject, data.sources);
}

int MultiRotationConstraint::GetDriven(std::array<Transform*, kMaxDriven>& out) const {
    out[0] = data.constrainedObject.get();
    return 1;
}

void MultiRotationConstraint::Solve(float weight) {
    Transform& obj = *data.constrainedObject;
    const size_t n = data.sources.size();
    const Quaternion baseRot = obj.rotation();
    // Offsets are measured even while maintainOffset is off, so switching it on later uses the
    // relation found at this first solve.
    if (offsets_.size() != n) {
        offsets_.assign(n, Quaternion::identity());
        for (size_t i = 0; i < n; ++i)
            if (const Transform* s = data.sources[i].transform.get())
                offsets_[i] = Quaternion::Inverse(s->rotation()) * baseRot;
        rotations_.assign(n, Quaternion::identity());
        weights_.assign(n, 0.0f);
    }
    float total = 0;
    for (size_t i = 0; i < n; ++i) {
        const Transform* s = data.sources[i].transform.get();
        const float w = rig_detail::SourceWeight(data.sources[i]);
        weights_[i] = w;
        if (w <= 0) continue;
        // With source and object turned 30 and 50 degrees about the same axis at measuring time,
        // the offset is 20; a source later at 90 asks for 110.
        rotations_[i] = data.maintainOffset ? s->rotation() * offsets_[i] : s->rotation();
        total += w;
    }
    if (!(total > 0)) return;
    // The authored offset goes on once, after the blend and before the mask, so an axis the mask
    // locks ignores it too.
    const Quaternion rot = WeightedMeanRotation(rotations_.data(), weights_.data(), static_cast<int>(n)) *
                           Quaternion::Euler(data.offset);
    const Quaternion goal = rig_detail::MaskRotation(obj, rot, baseLocalRotation(0), data.constrainedAxes);
    obj.setRotation(Quaternion::Slerp(baseRot, goal, weight * Mathf::Min(total, 1.0f)));
}

void MultiRotationConstraint::Inspect(Inspector& in) {
    in.Field("weight", weight());
    in.Field("constrainedObject", data.constrainedObject, Required);
    in.Field("sources", static_cast<int>(data.sources.size()));
    in.Field("offset", data.offset);
}

}  // namespace engine
