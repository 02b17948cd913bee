#pragma once
// The world owns every game object, runs the lifecycle and the frame, and holds the engine's
// systems. One world is "current" at a time (the one most recently constructed and still
// alive); the static conveniences (Time, GameObject::Find, Destroy, Instantiate, SceneManager)
// act on it.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour_list.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world_system.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static World* currentOrNull();

    // ---- objects ----
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Authoring copy for Instantiate: never active, never called, kept with its scene.
    GameObject* CreateTemplate(std::string name);
    void Destroy(Object* object, float delay = 0);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject* object);

    GameObject* Instantiate(const GameObject* original);
    GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);
    GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);

    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // Every live object in creation order (roots and children alike).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> rootObjects() const;

    // ---- frame ----
    // One whole frame of `unscaledDt` real seconds (clamped to 0..1).
    void Step(float unscaledDt);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    bool inFrame() const { return inFrame_; }
    // Advances on every transform write in this world: unchanged means nothing moved.
    uint64_t poseClock() const { return poseClock_; }

    SceneRegistry& scenes() { return scenes_; }

    template <class T>
    T& GetSystem();
    template <class T>
    T* FindSystem() const;

    // ---- application events (the app and tests send these) ----
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // The installed preference store (see prefs.h) is saved on focus loss, pause and quit.

    // Destroys every object (scene and surviving) with their OnDisable and OnDestroy.
    void Shutdown();

    int activeSceneHandle() const { return sceneHandle_; }
    // Open and close a build by hand; SceneBuildScope (below) does both and cannot be left
    // open by an early return.
    void BeginSceneBuild();
    void EndSceneBuild();

private:
    // The engine's own objects reach the lifecycle through these; a component calls its own
    // StartRoutine, Invoke or SetActive instead, which keep the bookkeeping consistent.
    friend class Component;
    friend class GameObject;
    friend class Transform;
    friend class SceneRegistry;

    void OnComponentAttached(Component* c);
    void OnActivationChanged(GameObject* go);
    void OnComponentEnabledChanged(Component* c);
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(Component* owner, RoutineHandle handle);
    void StopAllRoutines(const Component* owner);
    void DropRoutinesOfDestroyed(const Component* owner);
    void AddInvoke(Component* owner, std::string name, float delay, float repeat, std::function<void()> call);
    void CancelInvoke(const Component* owner, std::string_view name, bool all);
    bool IsInvoking(const Component* owner, std::string_view name, bool any) const;
    void UnloadSceneObjects();
    void SwapSceneOut();  // systems told, old scene's objects destroyed, new handle
    void NotifySceneLoaded();

    struct RoutineEntry;
    struct InvokeEntry;
    struct DelayedDestroy {
        Ref<Object> target;
        double at;
    };

    void RunStarts();
    void RunFixedSteps();
    void RunRoutines();
    void RunInvokes();
    void RunDeferredDestroys();
    template <class Fn>
    void ForEachStarted(BehaviourList& list, Fn&& fn);
    template <class Fn>
    void ForEachSystem(Fn&& fn);
    void AddSystem(WorldSystem* system);
    template <class Fn>
    void ForEachAwake(Fn&& fn);
    void ForgetBehaviour(const Component* c);
    void SyncObjects(GameObject* go, bool withChildren);
    void SyncComponent(Component* c);
    void Resume(RoutineEntry& e);
    void CollectRoutines();
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    GameObject* CloneTree(const GameObject* original, Transform* parent);

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Every component but transforms, and those whose type overrides each frame callback.
    BehaviourList behaviours_;
    BehaviourList fixedUpdates_;
    BehaviourList updates_;
    BehaviourList lateUpdates_;
    std::vector<Ref<GameObject>> buildCreated_;  // objects waiting for their Awake
    std::vector<Ref<Component>> activationWalk_;  // see SyncObjects
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Component>> spareStarts_;  // an emptied queue kept for its buffer
    std::vector<Ref<Object>> pendingDestroys_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;
    uint64_t nextRoutineId_ = 1;
    uint64_t nextSequence_ = 1;

    // Indexed by SystemSlot<T>(): one load to find a system, where a hashed look-up by type
    // cost more than many of the queries that ask for it.
    std::vector<std::unique_ptr<WorldSystem>> systemsBySlot_;
    std::vector<WorldSystem*> systems_;  // sorted by order()
    std::vector<WorldSystem*> pendingSystems_;  // created while a system loop runs
    int systemsIterating_ = 0;

    static World* current_;
    uint64_t poseClock_ = 0;
    TimeState time_;
    SceneRegistry scenes_;
    World* previousCurrent_ = nullptr;
    int sceneHandle_ = 1;
    int buildDepth_ = 0;
    bool inFrame_ = false;
    bool shuttingDown_ = false;
    bool tearingDown_ = false;  // a scene unload or shutdown destroys everything quietly
};

// Holds a scene build open for its lifetime. Objects created meanwhile are woken (Awake,
// OnEnable) together when the outermost scope closes, so a builder wires every reference
// before any component runs; closing on scope exit means an early return cannot leave the
// world in build mode, where nothing created afterwards would ever wake. Scopes nest.
class SceneBuildScope {
public:
    explicit SceneBuildScope(World& world) : world_(world) { world_.BeginSceneBuild(); }
    ~SceneBuildScope() { world_.EndSceneBuild(); }
    SceneBuildScope(const SceneBuildScope&) = delete;
    SceneBuildScope& operator=(const SceneBuildScope&) = delete;

private:
    World& world_;
};

// ---- conveniences on the current world ----
void Destroy(Object* object, float delay = 0);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);
GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Instantiates the component's object and returns the clone's matching component.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false);
template <class T>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);

// ---- templates ----

namespace detail {
size_t NextSystemSlot();
// A small number of its own for each system type, handed out on first use.
template <class T>
size_t SystemSlot() {
    static const size_t slot = NextSystemSlot();
    return slot;
}
}  // namespace detail

template <class T>
T& World::GetSystem() {
    const size_t slot = detail::SystemSlot<T>();
    if (slot < systemsBySlot_.size() && systemsBySlot_[slot]) return static_cast<T&>(*systemsBySlot_[slot]);
    auto sys = std::make_unique<T>();
    T& ref = *sys;
    sys->world_ = this;
    AddSystem(sys.get());
    if (slot >= systemsBySlot_.size()) systemsBySlot_.resize(slot + 1);
    systemsBySlot_[slot] = std::move(sys);
    return ref;
}

template <class T>
T* World::FindSystem() const {
    const size_t slot = detail::SystemSlot<T>();
    return slot < systemsBySlot_.size() ? static_cast<T*>(systemsBySlot_[slot].get()) : nullptr;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& go : objects_) {
        if (go->isTemplate() || go->destroyRequested()) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& go : objects_) {
        if (go->isTemplate() || go->destroyRequested()) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        go->GetComponents(out);
    }
    return out;
}

namespace detail {
// The copy of `original` inside a copied tree: same object, same component position.
template <class T>
T* MatchingComponent(const T* original, const GameObject* clone) {
    if (!clone) return nullptr;
    const auto& from = original->gameObject()->components();
    const auto& to = clone->components();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (from[i].get() == original) return dynamic_cast<T*>(to[i].get());
    return nullptr;
}
}  // namespace detail

template <class T>
T* Instantiate(const T* original, Transform* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    World& w = World::current();
    // Without a parent the copy takes the original's world pose, like the object form.
    GameObject* clone = parent ? w.Instantiate(original->gameObject(), parent, worldPositionStays)
                               : w.Instantiate(original->gameObject());
    return detail::MatchingComponent(original, clone);
}

template <class T>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!original) return nullptr;
    return detail::MatchingComponent(
        original, World::current().Instantiate(original->gameObject(), position, rotation, parent));
}

}  // namespace engine
