/*
 * Connects a game object to its world: lookups go to the current world, while activation changes
 * and newly attached components are stored here first and then reported to the object's own world.
 * Whether an object is active in the hierarchy is a cached result, recomputed for a whole subtree
 * at once.
 */
#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world) { setName(std::move(name)); }

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::current().CreateGameObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) {
    World* w = World::currentOrNull();
    return w ? w->Find(name) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    World* w = World::currentOrNull();
    return w ? w->FindWithTag(tag) : nullptr;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    world_->OnActivationChanged(this);
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("Layer " + std::to_string(layer) + " is outside 0..31; kept " + std::to_string(layer_) +
                     " on " + name());
        return;
    }
    layer_ = layer;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, const ComponentType& type) {
    Component* raw = component.get();
    // Owner and type are set before the world hears of the component, because the component's own
    // accessors read them.
    raw->gameObject_ = this;
    raw->type_ = &type;
    // The component takes the object's name only when it has none of its own and the object has
    // one.
    if (!raw->name().empty() || name().empty()) {
    } else {
        raw->setName(name());
    }
    components_.push_back(std::move(component));
    world_->OnComponentAttached(raw);
    return raw;
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    // Pre-order: every parent is settled before its children read it.
    for (const Transform* t = transform_; t; t = t->NextInTree(transform_)) {
        GameObject* go = t->gameObject();
        const bool above = t == transform_ ? parentActive : t->parent()->gameObject()->activeInHierarchy_;
        // With an inactive parent, a child whose own flag is true still ends up false, and so does
        // everything beneath it.
        go->activeInHierarchy_ = above && go->activeSelf_ && !go->isTemplate_;
    }
}

}  // namespace engine
