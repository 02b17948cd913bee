#pragma once
// Turns an object to the blended rotation of its sources, then by a fixed local offset. With
// the offset maintained, the object keeps the rotation relative to each source that it had
// when the constraint first ran.
#include <vector>

#include "engine/anim/rig_constraint.h"

namespace engine {

struct MultiRotationConstraintData {
    Ref<Transform> constrainedObject;
    std::vector<WeightedTransform> sources;
    bool maintainOffset = false;
    Vector3 offset;  // euler degrees, applied in the object's own frame after the sources
    AxisMask constrainedAxes;  // local euler axes
};

class MultiRotationConstraint final : public RigConstraint {
public:
    MultiRotationConstraint() = default;
    MultiRotationConstraint(const MultiRotationConstraint& other) : RigConstraint(other), data(other.data) {}

    MultiRotationConstraintData data;

    bool IsValid() const override;
    void ResetOffsets() { offsets_.clear(); }
    void Inspect(Inspector& in) override;

protected:
    int GetDriven(std::array<Transform*, kMaxDriven>& out) const override;
    void Solve(float weight) override;

private:
    std::vector<Quaternion> offsets_;
    std::vector<Quaternion> rotations_;
    std::vector<float> weights_;
};

}  // namespace engine
