#pragma once
// Groups the rig constraints on its object and below it, and evaluates them in hierarchy order
// (depth first, in sibling order) with its own weight on top of theirs. Build a rig with the
// hip constraint before the limb chains so the limbs solve from the moved hips.
#include <vector>

#include "engine/core/component.h"

namespace engine {

class RigConstraint;

class Rig final : public Component {
public:
    Rig() = default;
    Rig(const Rig& other) : Component(other), weight_(other.weight_) {}

    float weight() const { return weight_; }
    void setWeight(float value);  // clamped to 0..1

    void Evaluate();
    // The constraints below changed (enabled, disabled, added): collect them again before use.
    void MarkDirty() { dirty_ = true; }
    // The constraints it evaluates, in order (collected now if needed).
    const std::vector<RigConstraint*>& constraints();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Collect();

    float weight_ = 1;
    bool dirty_ = true;
    std::vector<RigConstraint*> constraints_;
};

}  // namespace engine
