// Construction, the current world, and the objects it owns: creation, look-up and the
// requests to destroy or keep them.
#include "engine/core/world.h"

#include <atomic>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/core/world_detail.h"

namespace engine {

World* World::current_ = nullptr;

// Hands out 0, 1, 2 and so on without reuse; the atomic counter keeps two threads from getting the
// same slot.
size_t detail::NextSystemSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

World::World()
    : behaviours_(detail::BehaviourBefore),
      fixedUpdates_(detail::BehaviourBefore),
      updates_(detail::BehaviourBefore),
      lateUpdates_(detail::BehaviourBefore),
      scenes_(*this),
      previousCurrent_(current_) {
    // previousCurrent_ took the old value in the initializer list, so this must not move ahead of
    // it.
    current_ = this;
}

World::~World() {
    // Runs while this world can still be the current one, so code called during shutdown can reach
    // it through World::current().
    Shutdown();
    // A newer world that has taken over stays current.
    if (current_ == this) current_ = previousCurrent_;
}

World& World::current() {
    if (!RR_EXPECT(current_, "no world exists: construct an engine::World (or a Simulation) before creating "
                             "objects or reading Time, Physics, Input or SceneManager; code that may run "
                             "without one asks World::currentOrNull()")) {
        // Release builds go on with an empty world of their own rather than a null reference.
        static World fallback;
        // The constructor of `fallback` makes it current_, so later calls pass the check above and
        // return the same world.
        return fallback;
    }
    return *current_;
}

World* World::currentOrNull() { return current_; }

// ---- objects -------------------------------------------------------------------------------

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    // objects_ takes ownership below; callers only borrow the returned pointer.
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* go = owned.get();
    go->sceneHandle_ = sceneHandle_;
    objects_.push_back(std::move(owned));
    ++buildDepth_;  // the transform alone needs no lifecycle
    go->transform_ = static_cast<Transform*>(
        go->AttachComponent(std::make_unique<Transform>(), ComponentTypeOf<Transform>()));
    --buildDepth_;
    if (parent) {
        GameObject* p = parent->gameObject();
        go->isTemplate_ = p->isTemplate_;
        go->sceneHandle_ = p->sceneHandle_;
        // Linked directly rather than through SetParent, so the local values keep their defaults
        // and the new object starts at its parent's pose.
        go->transform_->parent_ = parent;
        parent->AddChild(go->transform_);
        go->transform_->MarkWorldDirty();
    }
    // Tested after the decrement above, so only an enclosing build counts, not the one around the
    // transform.
    if (buildDepth_ > 0) buildCreated_.push_back(go);
    // Comes last, once the transform, scene handle and parent are all in place.
    OnActivationChanged(go);
    return go;
}

GameObject* World::CreateTemplate(std::string name) {
    // The raised depth makes CreateGameObject treat the template as part of a build. Objects later
    // created under it become templates too, by copying the parent's flag.
    ++buildDepth_;
    GameObject* go = CreateGameObject(std::move(name));
    --buildDepth_;
    go->isTemplate_ = true;
    go->activeInHierarchy_ = false;
    return go;
}

void World::Destroy(Object* object, float delay) {
    if (!object || object->destroyRequested_) return;
    if (delay > 0) {
        // destroyRequested_ stays unset, so the object can still be found, and destroyed sooner,
        // while it waits. At time 10 a delay of 2.5 is stored as 12.5.
        delayedDestroys_.push_back({Ref<Object>(object), time_.time + delay});
        return;
    }
    // Code in this file uses transform_ without a null check, so a transform has to last as long
    // as its game object.
    if (auto* t = dynamic_cast<Transform*>(object)) {
        Log::Warning("A Transform cannot be destroyed; destroy its game object instead (" + t->path() + ")");
        return;
    }
    // Hides the object from Find and FindWithTag at once, although it is only queued here, and
    // turns repeated requests into no-ops.
    object->destroyRequested_ = true;
    pendingDestroys_.push_back(Ref<Object>(object));
}

// Does not look at destroyRequested_, so an object already queued by Destroy can still be
// destroyed here.
void World::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyNow(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(c);
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->transform()->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + object->transform()->path());
        return;
    }
    std::vector<GameObject*> tree;
    detail::CollectTree(object, tree);
    // Each object carries its own handle, so the whole tree is changed. Children created under it
    // later copy the 0 from their parent.
    for (GameObject* go : tree) go->sceneHandle_ = 0;
}

GameObject* World::Find(std::string_view name) const {
    const size_t slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    for (const auto& go : objects_) {
        if (go->isTemplate_ || go->destroyRequested_ || !go->activeInHierarchy_) continue;
        // A plain name matches at any depth, while a path must start at a root: "A/B/C" looks for
        // a root "A" and passes "B/C" to its transform. If that fails, the loop goes on to other
        // roots with the same name.
        if (slash == std::string_view::npos) {
            if (go->name() == name) return go.get();
        } else if (!go->transform_->parent() && go->name() == head) {
            Transform* t = go->transform_->Find(name.substr(slash + 1));
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& go : objects_)
        if (!go->isTemplate_ && !go->destroyRequested_ && go->activeInHierarchy_ && go->tag() == tag) return go.get();
    return nullptr;
}

// Unlike the searches above, this also returns templates, inactive objects and those waiting to be
// destroyed.
std::vector<GameObject*> World::rootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& go : objects_)
        if (!go->transform_->parent()) out.push_back(go.get());
    return out;
}

// ---- conveniences --------------------------------------------------------------------------

void Destroy(Object* object, float delay) { World::current().Destroy(object, delay); }
// These wrappers act on the current world, which need not be the one that owns the object when
// several are alive.
void DestroyImmediate(Object* object) { World::current().DestroyImmediate(object); }
void DontDestroyOnLoad(GameObject* object) { World::current().DontDestroyOnLoad(object); }
GameObject* Instantiate(const GameObject* original) { return World::current().Instantiate(original); }
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    return World::current().Instantiate(original, parent, worldPositionStays);
}
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return World::current().Instantiate(original, position, rotation, parent);
}
}  // namespace engine
