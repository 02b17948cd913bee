#pragma once
// Small pieces shared by the constraint solvers.
#include <vector>

#include "engine/anim/rig_constraint.h"
#include "engine/core/transform.h"

namespace engine::rig_detail {

// What the constraints that drive one object from weighted sources need before they can solve:
// the object, and at least one source still alive.
inline bool HasObjectAndLiveSource(const Ref<Transform>& object, const std::vector<WeightedTransform>& sources) {
    if (!object) return false;
    for (const WeightedTransform& s : sources)
        if (s.transform) return true;
    return false;
}

// A source's share of the blend: a gone source, or a weight that is not above 0, counts as 0.
inline float SourceWeight(const WeightedTransform& s) { return s.transform && s.weight > 0 ? s.weight : 0.0f; }

// World rotation `world` for transform t, keeping the base local euler angles on the axes the
// mask leaves free.
inline Quaternion MaskRotation(const Transform& t, const Quaternion& world, const Quaternion& baseLocal,
                               const AxisMask& mask) {
    if (mask.all()) return world;
    const Transform* p = t.parent();
    const Quaternion parent = p ? p->rotation() : Quaternion::identity();
    Vector3 e = (Quaternion::Inverse(parent) * world).eulerAngles();
    const Vector3 b = baseLocal.eulerAngles();
    if (!mask.x) e.x = b.x;
    if (!mask.y) e.y = b.y;
    if (!mask.z) e.z = b.z;
    return parent * Quaternion::Euler(e);
}

inline Vector3 MaskPosition(const Vector3& goal, const Vector3& base, const AxisMask& mask) {
    return {mask.x ? goal.x : base.x, mask.y ? goal.y : base.y, mask.z ? goal.z : base.z};
}

}  // namespace engine::rig_detail
