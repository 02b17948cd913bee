#pragma once
// Small pieces shared by the constraint solvers.
#include "engine/anim/rig_constraint.h"
#include "engine/core/transform.h"

namespace engine::rig_detail {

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
