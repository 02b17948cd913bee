#pragma once
// Turns an object so that its aim axis points at the blended position of its sources, by the
// shortest turn from its unconstrained pose, at most `maxAngle` degrees away from it. A world-up
// mode then rolls it about the aim axis so its up axis leans toward the chosen up direction.
#include <vector>

#include "engine/anim/rig_constraint.h"

namespace engine {

enum class AimWorldUp {
    None,              // no roll: the shortest turn only
    SceneUp,           // world +y
    ObjectUp,          // toward worldUpObject's position
    ObjectRotationUp,  // worldUpObject's rotation applied to worldUpVector
    Vector,            // worldUpVector in world space
};

struct MultiAimConstraintData {
    Ref<Transform> constrainedObject;
    std::vector<WeightedTransform> sources;
    Vector3 aimAxis = Vector3::forward();  // in the object's frame
    Vector3 upAxis = Vector3::up();        // in the object's frame, for the world-up roll
    AimWorldUp worldUpType = AimWorldUp::None;
    Vector3 worldUpVector = Vector3::up();
    Ref<Transform> worldUpObject;
    bool maintainOffset = false;
    Vector3 offset;         // euler degrees in the object's frame, after aiming
    float maxAngle = 180;   // degrees from the unconstrained aim
};

class MultiAimConstraint final : public RigConstraint {
public:
    MultiAimConstraint() = default;
    MultiAimConstraint(const MultiAimConstraint& other) : RigConstraint(other), data(other.data) {}

    MultiAimConstraintData data;

    bool IsValid() const override;
    void ResetOffsets() { hasOffset_ = false; }
    void Inspect(Inspector& in) override;

protected:
    int GetDriven(std::array<Transform*, kMaxDriven>& out) const override;
    void Solve(float weight) override;

private:
    bool Aim(const Transform& obj, const Quaternion& base, Quaternion& out, float& totalWeight) const;

    bool hasOffset_ = false;
    Quaternion offset_;
};

}  // namespace engine
