/*
 * Declares the game object and defines the component searches as templates. The object owns its
 * components, and the searches hand out plain pointers found by dynamic_cast, so asking for a base
 * class also finds derived ones. The search on a single object is the building block for those
 * over children and parents, and the versions on Component forward to its object. Definitions that
 * walk the tree come after the transform.h include because they need the full Transform type.
 */
#pragma once
// A game object: a name, a tag, a layer, an active flag and a list of components, the first of
// which is always its Transform. Objects are created and destroyed through the World.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class Transform;
class World;

class GameObject final : public Object {
public:
    ~GameObject() override;

    // Creates an empty object in the current world's active scene.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // First active object with that name (or with that tag), null if none.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);

    Transform* transform() const { return transform_; }
    World& world() const { return *world_; }

    // The object's own switch. activeInHierarchy also depends on the ancestors, so under an
    // inactive parent this can be true while the other is false.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    // A template is authored data for Instantiate: never active, never called.
    bool isTemplate() const { return isTemplate_; }
    int sceneHandle() const { return sceneHandle_; }

    template <class T, class... A>
    T* AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // The searches skip null entries and components already marked for destruction; code that
    // walks this list directly has to do so itself.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    GameObject(World& world, std::string name);

    Component* AttachComponent(std::unique_ptr<Component> component, const ComponentType& type);
    void RefreshActiveInHierarchy(bool parentActive);

    World* world_;
    Transform* transform_ = nullptr;
    // Adding a component may move the list's storage but not the components, so pointers from
    // AddComponent stay good while iterators into the list may not.
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int sceneHandle_ = 0;
    bool activeSelf_ = true;
    // Cached from activeSelf_, isTemplate_ and the parent's value, and false until first computed.
    // A change to any of these leaves it stale until RefreshActiveInHierarchy runs on the subtree.
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool destroying_ = false;  // its destruction has begun; nested destroys of it do nothing
};

// ---- templates -----------------------------------------------------------------------------

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    // T's constructor runs before the component is attached, so gameObject() is still null inside
    // it.
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c), ComponentTypeOf<T>());
    return raw;
}

// Returns the first match in the order of attachment. A component whose destruction was requested
// no longer counts, even while it is still in the list.
template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (c && !c->destroyRequested())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

// Appends to out without clearing it, which lets GetComponentsInChildren gather from many objects
// and lets a caller reuse one vector.
template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (c && !c->destroyRequested())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

// Defined here because GameObject is still incomplete in component.h. A component that is not
// attached has no object and finds nothing.
template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

}  // namespace engine

#include "engine/core/transform.h"

namespace engine {

namespace detail {
// Pre-order over the tree of `root`, passing over hidden branches unless `includeInactive`;
// `visit` returns true to stop.
template <class Visit>
void VisitTree(const GameObject& root, bool includeInactive, Visit&& visit) {
    const Transform* top = root.transform();
    for (const Transform* t = top; t;) {
        const GameObject* go = t->gameObject();
        // An inactive object has no active descendants, so the whole branch is passed over.
        // Templates are inactive by rule, and without the exception a search inside one would find
        // nothing.
        if (!includeInactive && !go->activeInHierarchy() && !go->isTemplate()) {
            t = t->NextInTreeAfterChildren(top);
            continue;
        }
        if (visit(*go)) return;
        t = t->NextInTree(top);
    }
}
}  // namespace detail

// The object itself is visited first and then its descendants, so a match here wins over one
// further down. The walk stops at the first match.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    detail::VisitTree(*this, includeInactive, [&found](const GameObject& go) {
        found = go.GetComponent<T>();
        return found != nullptr;
    });
    return found;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    detail::VisitTree(*this, includeInactive, [&out](const GameObject& go) {
        go.GetComponents(out);
        // False keeps the walk going, so every visited object adds its matches.
        return false;
    });
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Starts at this object and climbs, so the nearest match wins. Active flags are not looked at,
    // and a component on an inactive parent is returned too.
    for (Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->template GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
