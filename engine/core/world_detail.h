#pragma once
// Pieces the world's own source files share and nothing else includes: the records of running
// routines and delayed calls, the tree walk, the order of behaviours and the system loop.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {

struct World::RoutineEntry {
    Ref<Component> owner;
    Routine::Handle root;
    uint64_t id = 0;
    bool stopped = false;
    bool running = false;
    bool finished = false;
};

struct World::InvokeEntry {
    Ref<Component> owner;
    std::string name;
    double at = 0;
    float repeat = -1;
    std::function<void()> call;
    bool cancelled = false;
};

namespace detail {

// Pre-order list of an object and everything below it.
inline void CollectTree(GameObject* go, std::vector<GameObject*>& out) {
    const Transform* root = go->transform();
    for (const Transform* t = root; t; t = t->NextInTree(root)) out.push_back(t->gameObject());
}

// Execution order first, then creation order.
bool BehaviourBefore(const Component* a, const Component* b);

// Destroys a routine's frames, innermost first.
void DestroyChain(Routine::Handle root);

}  // namespace detail

template <class Fn>
void World::ForEachSystem(Fn&& fn) {
    ++systemsIterating_;
    for (size_t i = 0; i < systems_.size(); ++i) fn(systems_[i]);
    --systemsIterating_;
    if (systemsIterating_ == 0 && !pendingSystems_.empty()) {
        std::vector<WorldSystem*> pending;
        pending.swap(pendingSystems_);
        for (WorldSystem* s : pending) AddSystem(s);
    }
}

}  // namespace engine
