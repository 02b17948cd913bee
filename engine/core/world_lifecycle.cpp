// The lifecycle: a component's Awake, OnEnable, Start and OnDisable follow its object's
// activation, held back while a scene is being built; the sorted list of behaviours the
// frame calls.
#include <algorithm>

#include "engine/core/check.h"
#include "engine/core/world.h"
#include "engine/core/world_detail.h"

namespace engine {

bool detail::BehaviourBefore(const Component* a, const Component* b) {
    const int oa = a->type().executionOrder;
    const int ob = b->type().executionOrder;
    if (oa != ob) return oa < ob;
    return a->GetInstanceID() < b->GetInstanceID();
}

void World::OnComponentAttached(Component* c) {
    c->sequence_ = nextSequence_++;
    if (dynamic_cast<Transform*>(c) == nullptr) {
        const ComponentType& type = c->type();
        behaviours_.Add(c);
        if (type.hasFixedUpdate) fixedUpdates_.Add(c);
        if (type.hasUpdate) updates_.Add(c);
        if (type.hasLateUpdate) lateUpdates_.Add(c);
    }
    if (buildDepth_ == 0) SyncComponent(c);
}

void World::OnActivationChanged(GameObject* go) {
    const Transform* parent = go->transform_->parent();
    const bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : true;
    go->RefreshActiveInHierarchy(parentActive);
    if (buildDepth_ > 0) return;
    SyncObjects(go, true);
}

void World::OnComponentEnabledChanged(Component* c) {
    if (buildDepth_ == 0) SyncComponent(c);
}

void World::SyncObjects(GameObject* go, bool withChildren) {
    // A callback may destroy any part of this tree, or the whole of it: walk handles taken
    // before the first call and pass over what is gone. (A component added meanwhile is
    // brought up to date as it is attached.) The list is a stack shared by nested walks, so a
    // steady game that hides and shows objects does not allocate.
    const size_t begin = activationWalk_.size();
    const Transform* root = go->transform_;
    for (const Transform* t = root; t; t = withChildren ? t->NextInTree(root) : nullptr)
        for (const auto& c : t->gameObject()->components_) activationWalk_.emplace_back(c.get());
    const size_t end = activationWalk_.size();
    for (size_t i = begin; i < end; ++i)
        if (Component* c = activationWalk_[i].get()) SyncComponent(c);
    activationWalk_.resize(begin);
}

void World::SyncComponent(Component* c) {
    GameObject* go = c->gameObject_;
    if (!go || go->isTemplate_) return;
    // Every callback below may destroy this component or its object at once.
    const Ref<Component> alive(c);
    const bool active = go->activeInHierarchy_ && !c->destroyRequested_ && !go->destroyRequested_;
    if (active && !c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have hidden or destroyed the object; read the state again.
        if (!alive || !c->gameObject_->activeInHierarchy_) return;
    }
    const bool shouldBeEnabled = c->enabled_ && go->activeInHierarchy_ && !c->destroyRequested_;
    if (shouldBeEnabled && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
        if (!alive) return;
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            pendingStarts_.push_back(Ref<Component>(c));
        }
    } else if (!shouldBeEnabled && c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
        if (!alive) return;
    }
    // Hiding an object ends the routines of its components; disabling a component does not.
    if (!go->activeInHierarchy_) StopAllRoutines(c);
}

void World::BeginSceneBuild() { ++buildDepth_; }

void World::EndSceneBuild() {
    if (!RR_EXPECT(buildDepth_ > 0, "EndSceneBuild without a BeginSceneBuild; hold a SceneBuildScope instead"))
        return;
    --buildDepth_;
    if (buildDepth_ > 0) return;
    std::vector<Ref<GameObject>> created;
    created.swap(buildCreated_);
    for (const Ref<GameObject>& r : created) {
        GameObject* go = r.get();
        if (!go) continue;
        const Transform* parent = go->transform_->parent();
        go->activeInHierarchy_ =
            go->activeSelf_ && !go->isTemplate_ && (parent ? parent->gameObject()->activeInHierarchy_ : true);
    }
    for (const Ref<GameObject>& r : created)
        if (GameObject* go = r.get()) SyncObjects(go, false);
}

void World::RunStarts() {
    // Start may create components that want their own Start before the first Update.
    for (int guard = 0; guard < 16 && !pendingStarts_.empty(); ++guard) {
        // The queue's buffers are handed back and forth, so a steady game starting a component
        // now and then does not allocate (a nested run finds the spare taken and makes its own).
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStarts_);
        pendingStarts_.swap(spareStarts_);
        // Execution order and instance ids order live components totally, so an unstable sort
        // (which needs no buffer) gives the stable one's order; the dead sink to the end.
        std::sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            if (!a || !b) return static_cast<bool>(a) && !b;
            return detail::BehaviourBefore(a.get(), b.get());
        });
        for (const Ref<Component>& r : batch) {
            Component* c = r.get();
            if (!c) continue;
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->Start();
        }
        batch.clear();
        if (batch.capacity() > spareStarts_.capacity()) spareStarts_.swap(batch);
    }
}

void World::ForgetBehaviour(const Component* c) {
    if (dynamic_cast<const Transform*>(c)) return;
    const ComponentType& type = c->type();
    behaviours_.Remove(c);
    if (type.hasFixedUpdate) fixedUpdates_.Remove(c);
    if (type.hasUpdate) updates_.Remove(c);
    if (type.hasLateUpdate) lateUpdates_.Remove(c);
}

}  // namespace engine
