#pragma once
// The animation pass of a frame, run after LateUpdate: every enabled Animator advances and
// writes its pose, then every enabled Rig evaluates its constraints in hierarchy order, then
// constraints that belong to no Rig, in the order they were enabled. Headless: it only moves
// Transforms. Nothing here allocates once the set of animators and constraints is stable.
#include <vector>

#include "engine/core/world_system.h"

namespace engine {

class Animator;
class Rig;
class RigConstraint;

class AnimSystem final : public WorldSystem {
public:
    void OnAfterLateUpdate() override;
    // The same pass with an explicit frame time (tests, tools).
    void Evaluate(float dt);

    // Called by the components as they are enabled and disabled.
    void Add(Animator* animator);
    void Remove(Animator* animator);
    void Add(Rig* rig);
    void Remove(Rig* rig);
    void AddLoose(RigConstraint* constraint);
    void RemoveLoose(RigConstraint* constraint);

    int animatorCount() const { return static_cast<int>(animators_.size()); }
    int rigCount() const { return static_cast<int>(rigs_.size()); }
    int looseConstraintCount() const { return static_cast<int>(loose_.size()); }

private:
    std::vector<Animator*> animators_;
    std::vector<Rig*> rigs_;
    std::vector<RigConstraint*> loose_;
};

}  // namespace engine
