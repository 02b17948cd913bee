#pragma once
// Bends a chain of two bones (root -> mid -> tip) so the tip reaches the target, with the knee
// or elbow turned toward the hint. The bone lengths never change: a target out of reach
// stretches the chain straight toward it. Only rotations are written; the tip also takes the
// target's rotation by targetRotationWeight.
#include "engine/anim/rig_constraint.h"

namespace engine {

struct TwoBoneIKConstraintData {
    Ref<Transform> root;
    Ref<Transform> mid;
    Ref<Transform> tip;
    Ref<Transform> target;
    Ref<Transform> hint;  // optional
    float targetPositionWeight = 1;
    float targetRotationWeight = 1;
    float hintWeight = 1;
};

class TwoBoneIKConstraint final : public RigConstraint {
public:
    TwoBoneIKConstraint() = default;
    TwoBoneIKConstraint(const TwoBoneIKConstraint& other) : RigConstraint(other), data(other.data) {}

    TwoBoneIKConstraintData data;

    bool IsValid() const override;
    void Inspect(Inspector& in) override;

protected:
    int GetDriven(std::array<Transform*, kMaxDriven>& out) const override;
    void Solve(float weight) override;
};

}  // namespace engine
