/*
 * Gathers the constraints that belong to a rig and evaluates them with the rig's weight. Enabling
 * claims the constraints below and registers with the AnimSystem; later changes only set the dirty
 * flag, and the list is rebuilt at the next Evaluate or constraints() call.
 */
#include "engine/anim/rig.h"

#include <cmath>

#include "engine/anim/anim_system.h"
#include "engine/anim/rig_constraint.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void Rig::setWeight(float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Rig weight must be finite; kept " + Log::Str(weight_));
        return;
    }
    weight_ = Mathf::Clamp01(value);
}

void Rig::OnEnable() {
    // Constraints enabled before this rig existed registered as loose ones: take them over.
    std::vector<RigConstraint*> below;
    gameObject()->GetComponentsInChildren(below);
    AnimSystem& system = world().GetSystem<AnimSystem>();
    for (RigConstraint* c : below) {
        // With nested rigs, a constraint goes to the rig its own upward lookup finds, so the
        // others must pass it by.
        if (c->GetComponentInParent<Rig>() != this) continue;
        if (c->loose_) {
            c->loose_ = false;
            system.RemoveLoose(c);
        }
        c->rig_ = this;
    }
    dirty_ = true;
    system.Add(this);
}

void Rig::OnDisable() {
    if (auto* s = world().FindSystem<AnimSystem>()) s->Remove(this);
}

void Rig::Collect() {
    constraints_.clear();
    std::vector<RigConstraint*> below;
    gameObject()->GetComponentsInChildren(below);
    for (RigConstraint* c : below)
        if (c->rig_.get() == this) constraints_.push_back(c);
    dirty_ = false;
}

const std::vector<RigConstraint*>& Rig::constraints() {
    if (dirty_) Collect();
    return constraints_;
}

void Rig::Evaluate() {
    if (dirty_) Collect();
    // Collecting checks the rig and not the enabled state, so that state is tested here on every
    // run.
    for (RigConstraint* c : constraints_)
        if (c->isActiveAndEnabled()) c->Evaluate(weight_);
}

}  // namespace engine
