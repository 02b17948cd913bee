#pragma once
// Base of everything that lives in the world (game objects and components) and the handle type
// that reads null once its target is destroyed. Cross-object references are always Ref<T>: a raw
// pointer kept across frames would dangle after a deferred destroy.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

// Shared by every handle to one object; cleared when the object is destroyed.
struct ObjectAnchor {
    Object* object = nullptr;
};

class CloneContext;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object& other);  // only meaningful while cloning: adopts the mapped anchor
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    uint64_t GetInstanceID() const { return id_; }

    const std::shared_ptr<ObjectAnchor>& anchor() const { return anchor_; }
    // True once Destroy has been requested (the object still exists until the end of the frame).
    bool destroyRequested() const { return destroyRequested_; }

protected:
    friend class World;
    friend class GameObject;
    void markDestroyed();  // clears every handle; called right before deletion
    void AdoptAnchor(std::shared_ptr<ObjectAnchor> anchor);  // a clone takes its reserved anchor
    bool destroyRequested_ = false;

private:
    std::string name_;
    uint64_t id_;
    std::shared_ptr<ObjectAnchor> anchor_;
};

// Clone-time remapping: while a CloneContext is active, copying a Ref that points into the tree
// being cloned yields a Ref to the matching clone. This is what keeps a copied template's
// internal references (a bike's wheel transforms, a button's bound listener) pointing at the copy.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    // Reserve the anchor the clone of `source` will adopt.
    void Map(const Object* source);
    std::shared_ptr<ObjectAnchor> Remap(const std::shared_ptr<ObjectAnchor>& source) const;
    std::shared_ptr<ObjectAnchor> AnchorFor(const Object* source) const;
    static CloneContext* active();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    CloneContext* previous_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : anchor_(target ? static_cast<const Object*>(target)->anchor() : nullptr) {}
    Ref(const Ref& other) : anchor_(RemapIfCloning(other.anchor_)) {}
    Ref(Ref&& other) noexcept : anchor_(std::move(other.anchor_)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : anchor_(RemapIfCloning(other.anchorPtr())) {}
    Ref& operator=(const Ref& other) {
        anchor_ = RemapIfCloning(other.anchor_);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        anchor_ = std::move(other.anchor_);
        return *this;
    }
    Ref& operator=(T* target) {
        anchor_ = target ? static_cast<const Object*>(target)->anchor() : nullptr;
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        anchor_.reset();
        return *this;
    }

    // Null once the target has been destroyed: this is the destroyed-object comparison.
    T* get() const {
        if (!anchor_ || !anchor_->object) return nullptr;
        return static_cast<T*>(anchor_->object);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    const std::shared_ptr<ObjectAnchor>& anchorPtr() const { return anchor_; }

private:
    static std::shared_ptr<ObjectAnchor> RemapIfCloning(const std::shared_ptr<ObjectAnchor>& a) {
        CloneContext* ctx = CloneContext::active();
        return ctx ? ctx->Remap(a) : a;
    }
    std::shared_ptr<ObjectAnchor> anchor_;
};

}  // namespace engine
