#pragma once
// Moves and turns an object as if it were the child of its sources (blended by their weights).
// With the offsets maintained, the object keeps the placement relative to each source that it
// had when the constraint first ran; without, it takes the sources' own pose.
#include <vector>

#include "engine/anim/rig_constraint.h"

namespace engine {

struct MultiParentConstraintData {
    Ref<Transform> constrainedObject;
    std::vector<WeightedTransform> sources;
    bool maintainPositionOffset = true;
    bool maintainRotationOffset = true;
    AxisMask constrainedPositionAxes;  // world axes
    AxisMask constrainedRotationAxes;  // local euler axes
};

class MultiParentConstraint final : public RigConstraint {
public:
    MultiParentConstraint() = default;
    MultiParentConstraint(const MultiParentConstraint& other) : RigConstraint(other), data(other.data) {}

    MultiParentConstraintData data;

    bool IsValid() const override;
    // Measure the offsets again the next time the constraint runs (after re-authoring).
    void ResetOffsets() { offsets_.clear(); }
    void Inspect(Inspector& in) override;

protected:
    int GetDriven(std::array<Transform*, kMaxDriven>& out) const override;
    void Solve(float weight) override;

private:
    struct Offset {
        Vector3 position;  // in the source's frame
        Quaternion rotation;
    };
    std::vector<Offset> offsets_;
    std::vector<Quaternion> rotations_;
    std::vector<float> weights_;
};

}  // namespace engine
