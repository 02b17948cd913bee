// Destruction: deferred and delayed destroys at the end of the frame, immediate destruction of
// objects and components, a scene's unload and the world's shutdown.
#include <algorithm>

#include "engine/core/check.h"
#include "engine/core/world.h"
#include "engine/core/world_detail.h"

namespace engine {

// ---- destruction ---------------------------------------------------------------------------

void World::RunDeferredDestroys() {
    for (auto& d : delayedDestroys_) {
        if (d.target && time_.time >= d.at) {
            Destroy(d.target.get());
            d.target = nullptr;
        }
    }
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [](const DelayedDestroy& d) { return !d.target; }),
                           delayedDestroys_.end());
    // OnDestroy may request more destroys; take them in the same frame.
    for (int guard = 0; guard < 16 && !pendingDestroys_.empty(); ++guard) {
        std::vector<Ref<Object>> batch;
        batch.swap(pendingDestroys_);
        for (const Ref<Object>& r : batch) {
            Object* o = r.get();
            if (!o) continue;
            DestroyImmediate(o);
        }
    }
}

void World::DestroyNow(GameObject* root) {
    if (!root || root->anchor()->object != root || root->destroying_) return;
    std::vector<GameObject*> tree;
    detail::CollectTree(root, tree);
    // From here no callback can free a member of `tree` (their destroys come back here or to
    // DestroyComponentNow and return at once), so the raw pointers stay good to the end.
    for (GameObject* go : tree) {
        go->destroyRequested_ = true;
        go->destroying_ = true;
    }
    for (GameObject* go : tree) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            DropRoutinesOfDestroyed(c);
        }
    }
    for (GameObject* go : tree) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->awoken_) c->OnDestroy();
        }
    }
    if (Transform* p = root->transform_->parent()) p->RemoveChild(root->transform_);
    root->transform_->parent_ = nullptr;
    for (GameObject* go : tree) {
        for (auto& c : go->components_) {
            ForgetBehaviour(c.get());
            CancelInvoke(c.get(), {}, true);
            c->markDestroyed();
        }
        go->markDestroyed();
    }
    // Components before their objects, so their destructors can still read them; then one
    // pass over the world's list, whatever the size of the tree.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) (*it)->components_.clear();
    for (GameObject* go : tree) go->transform_ = nullptr;  // marks the objects to release
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::unique_ptr<GameObject>& o) { return o->transform_ == nullptr; }),
                   objects_.end());
}

void World::DestroyComponentNow(Component* c) {
    if (!c || c->anchor()->object != c || c->destroying_) return;
    // Its object is going already and takes the component along.
    if (c->gameObject_ && c->gameObject_->destroying_) return;
    if (!RR_EXPECT(dynamic_cast<Transform*>(c) == nullptr,
                   "a Transform cannot be destroyed; destroy its game object instead"))
        return;
    GameObject* go = c->gameObject_;
    c->destroyRequested_ = true;
    c->destroying_ = true;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    DropRoutinesOfDestroyed(c);
    if (c->awoken_) c->OnDestroy();
    ForgetBehaviour(c);
    CancelInvoke(c, {}, true);
    c->markDestroyed();
    if (!go) return;
    auto& v = go->components_;
    auto pos = std::find_if(v.begin(), v.end(), [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (pos != v.end()) v.erase(pos);
}

void World::UnloadSceneObjects() {
    tearingDown_ = true;
    std::vector<Ref<GameObject>> roots;
    for (const auto& go : objects_)
        if (!go->transform_->parent() && go->sceneHandle_ != 0) roots.push_back(Ref<GameObject>(go.get()));
    for (const Ref<GameObject>& r : roots)
        if (GameObject* go = r.get()) DestroyNow(go);
    tearingDown_ = false;
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [](const DelayedDestroy& d) { return !d.target; }),
                           delayedDestroys_.end());
}

void World::SwapSceneOut() {
    ForEachSystem([](WorldSystem* s) { s->OnSceneUnloading(); });
    UnloadSceneObjects();
    ++sceneHandle_;
}

void World::NotifySceneLoaded() {
    ForEachSystem([](WorldSystem* s) { s->OnSceneLoaded(); });
}

void World::Shutdown() {
    if (shuttingDown_) return;
    shuttingDown_ = true;
    tearingDown_ = true;
    World* previous = current_;
    current_ = this;
    std::vector<Ref<GameObject>> roots;
    for (const auto& go : objects_)
        if (!go->transform_->parent()) roots.push_back(Ref<GameObject>(go.get()));
    for (const Ref<GameObject>& r : roots)
        if (GameObject* go = r.get()) DestroyNow(go);
    objects_.clear();
    for (auto& e : routines_) detail::DestroyChain(e->root);
    routines_.clear();
    invokes_.clear();
    // Systems go last: components leave their systems while being destroyed above.
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) {
        for (auto& sys : systemsBySlot_) {
            if (sys.get() == *it) {
                sys.reset();
                break;
            }
        }
    }
    systems_.clear();
    systemsBySlot_.clear();
    current_ = previous;
}

}  // namespace engine
