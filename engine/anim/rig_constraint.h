#pragma once
// Base of the rig constraints. A constraint pulls the transforms it drives toward a goal made
// from its sources, blended by its weight (0 = untouched, 1 = fully constrained) times the
// weight of the Rig above it. The AnimSystem evaluates constraints after the animators.
//
// Each frame a constraint starts from the pose its transforms would have without it: if nobody
// wrote a driven transform since the constraint's last write, the constraint puts back the pose
// it found there before; if something did (an animator, game code), that new pose is the base.
// So a weight below 1 blends with the unconstrained pose instead of creeping frame by frame.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Rig;
class Transform;

struct WeightedTransform {
    Ref<Transform> transform;
    float weight = 1;  // relative; negative counts as 0
};

// Which world axes (position) or local euler axes (rotation) a constraint may change.
struct AxisMask {
    bool x = true, y = true, z = true;
    bool all() const { return x && y && z; }
    bool none() const { return !x && !y && !z; }
};

class RigConstraint : public Component {
public:
    RigConstraint() = default;
    RigConstraint(const RigConstraint& other);  // authored values only

    float weight() const { return weight_; }
    void setWeight(float value);  // clamped to 0..1; a non-finite value is refused

    // All required references are set (and alive).
    virtual bool IsValid() const = 0;
    // Puts the driven transforms back on their base pose, then solves with weight() x rigWeight.
    void Evaluate(float rigWeight);

    void OnEnable() override;
    void OnDisable() override;

protected:
    static constexpr int kMaxDriven = 3;
    // The transforms this constraint writes, in parent-to-child order; returns how many.
    virtual int GetDriven(std::array<Transform*, kMaxDriven>& out) const = 0;
    // Move the driven transforms toward the goal by `weight` (0 < weight <= 1).
    virtual void Solve(float weight) = 0;
    // The base local pose of driven transform i as restored this frame.
    Quaternion baseLocalRotation(int i) const { return memo_[static_cast<size_t>(i)].baseRot; }
    Vector3 baseLocalPosition(int i) const { return memo_[static_cast<size_t>(i)].basePos; }

private:
    friend class Rig;
    struct Memo {
        const Transform* transform = nullptr;
        Vector3 basePos, writtenPos;
        Quaternion baseRot, writtenRot;
        bool written = false;
    };
    float weight_ = 1;
    Ref<Rig> rig_;
    bool loose_ = false;
    std::array<Memo, kMaxDriven> memo_{};
};

// Weighted mean of the sources' world positions; false when no source has weight.
bool WeightedMeanPosition(const std::vector<WeightedTransform>& sources, Vector3& out, float& totalWeight);
// Weighted mean of rotations (sign-aligned to the first, normalised). `rotations` and `weights`
// have the same length.
Quaternion WeightedMeanRotation(const Quaternion* rotations, const float* weights, int count);

}  // namespace engine
