#pragma once
// View-volume test for culling: six planes taken from a view-projection matrix.
#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector4.h"

namespace engine {

class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProj) {
        const Vector4 r0 = viewProj.GetRow(0), r1 = viewProj.GetRow(1), r2 = viewProj.GetRow(2), r3 = viewProj.GetRow(3);
        planes_[0] = r3 + r0;
        planes_[1] = r3 - r0;
        planes_[2] = r3 + r1;
        planes_[3] = r3 - r1;
        planes_[4] = r3 + r2;
        planes_[5] = r3 - r2;
    }

    // Conservative: a box that may be visible counts as visible.
    bool MayContain(const Bounds& b) const {
        for (const Vector4& p : planes_) {
            const float reach = Mathf::Abs(p.x) * b.extents.x + Mathf::Abs(p.y) * b.extents.y + Mathf::Abs(p.z) * b.extents.z;
            if (p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w < -reach) return false;
        }
        return true;
    }

private:
    Vector4 planes_[6];
};

}  // namespace engine
