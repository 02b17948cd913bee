/*
 * Keeps three lists of raw pointers that components join and leave, and walks them in a fixed
 * order, so that constraints adjust the pose the animators have just written.
 */
#include "engine/anim/anim_system.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/rig.h"
#include "engine/anim/rig_constraint.h"
#include "engine/core/member_list.h"
#include "engine/core/world.h"

namespace engine {

// Without a world the frame time is 0: poses and constraints are still evaluated, but no clip
// advances.
void AnimSystem::OnAfterLateUpdate() { Evaluate(world_ ? world_->time().deltaTime : 0.0f); }

void AnimSystem::Evaluate(float dt) {
    for (Animator* a : animators_)
        if (a->isActiveAndEnabled()) a->Evaluate(dt);
    for (Rig* r : rigs_)
        if (r->isActiveAndEnabled()) r->Evaluate();
    // These have no rig to supply a factor, so the full 1 is passed.
    for (RigConstraint* c : loose_)
        if (c->isActiveAndEnabled()) c->Evaluate(1.0f);
}

void AnimSystem::Add(Animator* animator) { AddMember(animators_, animator); }
void AnimSystem::Remove(Animator* animator) { RemoveMember(animators_, animator); }
void AnimSystem::Add(Rig* rig) { AddMember(rigs_, rig); }
void AnimSystem::Remove(Rig* rig) { RemoveMember(rigs_, rig); }
void AnimSystem::AddLoose(RigConstraint* constraint) { AddMember(loose_, constraint); }
void AnimSystem::RemoveLoose(RigConstraint* constraint) { RemoveMember(loose_, constraint); }

}  // namespace engine
