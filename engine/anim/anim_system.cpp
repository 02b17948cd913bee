#include "engine/anim/anim_system.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/rig.h"
#include "engine/anim/rig_constraint.h"
#include "engine/core/world.h"

namespace engine {

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

void AnimSystem::OnAfterLateUpdate() { Evaluate(world_ ? world_->time().deltaTime : 0.0f); }

void AnimSystem::Evaluate(float dt) {
    for (Animator* a : animators_)
        if (a->isActiveAndEnabled()) a->Evaluate(dt);
    for (Rig* r : rigs_)
        if (r->isActiveAndEnabled()) r->Evaluate();
    for (RigConstraint* c : loose_)
        if (c->isActiveAndEnabled()) c->Evaluate(1.0f);
}

void AnimSystem::Add(Animator* animator) { AddOnce(animators_, animator); }
void AnimSystem::Remove(Animator* animator) { RemoveFrom(animators_, animator); }
void AnimSystem::Add(Rig* rig) { AddOnce(rigs_, rig); }
void AnimSystem::Remove(Rig* rig) { RemoveFrom(rigs_, rig); }
void AnimSystem::AddLoose(RigConstraint* constraint) { AddOnce(loose_, constraint); }
void AnimSystem::RemoveLoose(RigConstraint* constraint) { RemoveFrom(loose_, constraint); }

}  // namespace engine
