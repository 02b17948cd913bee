#pragma once
// A component is a piece of behaviour attached to a game object. The world calls the lifecycle
// methods below; a component overrides only the moments it cares about.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
class Collision;
class Component;

// Per-type facts captured once, when a type is first added to an object.
struct ComponentType {
    std::string name;        // demangled, without the namespace
    int executionOrder = 0;  // lower runs first within each callback
    // Which of the per-frame callbacks the type (or a base below Component) overrides: the
    // frame sends each only to those. A type whose override it cannot see counts as overriding.
    bool hasFixedUpdate = true;
    bool hasUpdate = true;
    bool hasLateUpdate = true;
    // Whether it overrides any of the trigger or collision callbacks (physics skips the rest).
    bool hasContactCallbacks = true;
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
};

std::string DemangleTypeName(const std::type_info& info);

template <class T>
const ComponentType& ComponentTypeOf();

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    World& world() const;
    const ComponentType& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    bool isActiveAndEnabled() const;

    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // ---- lifecycle ------------------------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // ---- physics callbacks (sent by engine/physics after each step) ------------------------
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // ---- inspection -------------------------------------------------------------------------
    virtual void Inspect(Inspector& /*inspector*/) {}

    // ---- routines ---------------------------------------------------------------------------
    // The first step runs now. A routine started while the object is inactive does not start
    // (a warning is logged) and an invalid handle is returned.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // ---- delayed calls by name --------------------------------------------------------------
    // Scaled time. They go on while the object is inactive and die with the component.
    void Invoke(std::string name, float delay, std::function<void()> call);
    void InvokeRepeating(std::string name, float delay, float repeatRate, std::function<void()> call);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    bool awakeCalled() const { return awoken_; }
    bool startCalled() const { return started_; }

private:
    friend class World;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;  // its destruction has begun; nested destroys of it do nothing
    uint64_t sequence_ = 0;  // creation order, the tie-break after executionOrder
};

// Schedules `Method` by its own name: RR_INVOKE(HidePopup, 2.0f)
#define RR_INVOKE(Method, delay) this->Invoke(#Method, (delay), [this] { this->Method(); })

}  // namespace engine

#include "engine/core/component_type.inl"
