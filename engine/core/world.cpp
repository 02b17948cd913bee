/*
 * Owns the game objects in objects_ and drives their components through each frame. Creating,
 * cloning, activating and enabling lead to SyncComponent, which compares a component's flags with
 * its state, sends Awake, OnEnable or OnDisable, and queues Start. Step then runs starts, fixed
 * steps, updates, routines, delayed calls, late updates, rendering, destroys and a pending scene
 * load in that order. Callbacks may change the lists being walked, so new behaviours and systems
 * wait in pending lists and removed behaviours leave null slots. While buildDepth_ is above zero,
 * attaching and activating send no callbacks.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"

namespace engine {

namespace {
// The world that the free functions at the end reach through World::current(). Step and Shutdown
// point it at their own world while they run.
World* g_current = nullptr;

// Pre-order list of an object and everything below it.
void CollectTree(GameObject* go, std::vector<GameObject*>& out) {
    // A parent comes before its children. CloneTree needs that order to find a parent's clone, and
    // DestroyNow walks it backwards to free children first.
    out.push_back(go);
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) CollectTree(t->GetChild(i)->gameObject(), out);
}

bool BehaviourBefore(const Component* a, const Component* b);
}  // namespace

// One started routine. Stopping or finishing just sets a flag; the coroutine frames are freed
// later by CollectRoutines, because a routine may stop itself while its own frame is executing.
struct World::RoutineEntry {
    Ref<Component> owner;
    Routine::Handle root;
    uint64_t id = 0;
    bool stopped = false;
    bool running = false;
    bool finished = false;
};

// One delayed call. `at` is in scaled game time, and a `repeat` of zero or less means the call
// runs once.
struct World::InvokeEntry {
    Ref<Component> owner;
    std::string name;
    double at = 0;
    float repeat = -1;
    std::function<void()> call;
    bool cancelled = false;
};

// Worlds nest: the newest becomes current and remembers the one before it, which the destructor
// puts back if this world is still current.
World::World() : scenes_(*this), previousCurrent_(g_current) { g_current = this; }

World::~World() {
    Shutdown();
    if (g_current == this) g_current = previousCurrent_;
}

World& World::current() {
    if (!g_current) {
        // Engine code always runs inside a world; reaching here is a programming error.
        Log::Error("No world exists; creating a fallback world");
        // The constructor sets g_current, so later calls return this world from the line below and
        // the error is logged once for it.
        static World fallback;
        return fallback;
    }
    return *g_current;
}

World* World::currentOrNull() { return g_current; }

// ---- objects -------------------------------------------------------------------------------

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* go = owned.get();
    go->sceneHandle_ = sceneHandle_;
    objects_.push_back(std::move(owned));
    // Attaching with buildDepth_ raised skips SyncComponent, which would otherwise run before
    // transform_ is set and before the parent is known.
    ++buildDepth_;  // the transform alone needs no lifecycle
    go->transform_ = static_cast<Transform*>(
        go->AttachComponent(std::make_unique<Transform>(), ComponentTypeOf<Transform>()));
    --buildDepth_;
    if (parent) {
        GameObject* p = parent->gameObject();
        // A child takes on its parent's template state and scene, so it stays dormant under a
        // template and outlives scene changes under a persistent root.
        go->isTemplate_ = p->isTemplate_;
        go->sceneHandle_ = p->sceneHandle_;
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
        go->transform_->MarkWorldDirty();
    }
    // Inside a scene build the object is noted for EndSceneBuild, and OnActivationChanged below
    // just refreshes the active flags. Outside one, it sends the callbacks at once.
    if (buildDepth_ > 0) buildCreated_.push_back(go);
    OnActivationChanged(go);
    return go;
}

GameObject* World::CreateTemplate(std::string name) {
    // The raised depth holds back callbacks until isTemplate_ is set; from then on SyncComponent
    // ignores the object.
    ++buildDepth_;
    GameObject* go = CreateGameObject(std::move(name));
    --buildDepth_;
    go->isTemplate_ = true;
    go->activeInHierarchy_ = false;
    return go;
}

void World::Destroy(Object* object, float delay) {
    // A repeated request is ignored once destroyRequested_ is set. A delayed request does not set
    // the flag, so an earlier immediate request can still overtake it.
    if (!object || object->destroyRequested_) return;
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<Object>(object), time_.time + delay});
        return;
    }
    if (auto* t = dynamic_cast<Transform*>(object)) {
        Log::Warning("A Transform cannot be destroyed; destroy its game object instead (" + t->path() + ")");
        return;
    }
    // The object stays in memory until RunDeferredDestroys near the end of the frame, but
    // SyncComponent and the Find functions already treat it as gone.
    object->destroyRequested_ = true;
    pendingDestroys_.push_back(Ref<Object>(object));
}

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
    CollectTree(object, tree);
    // Handle 0 marks objects that UnloadSceneObjects leaves alone. The whole tree is changed so
    // that objects later created under any part of it inherit 0 as well.
    for (GameObject* go : tree) go->sceneHandle_ = 0;
}

GameObject* World::Find(std::string_view name) const {
    // For "Ship/Gun/Barrel" the head is "Ship", matched against root objects, and "Gun/Barrel" is
    // resolved by that root's transform. A name without a slash matches an object at any depth. If
    // one root lacks the path, the search goes on to the next root of the same name.
    const size_t slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    for (const auto& go : objects_) {
        if (go->isTemplate_ || go->destroyRequested_ || !go->activeInHierarchy_) continue;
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

std::vector<GameObject*> World::rootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& go : objects_)
        if (!go->transform_->parent()) out.push_back(go.get());
    return out;
}

// ---- lifecycle -----------------------------------------------------------------------------

void World::OnComponentAttached(Component* c) {
    c->sequence_ = nextSequence_++;
    if (dynamic_cast<Transform*>(c) == nullptr) {
        if (iterating_ > 0) {
            pendingBehaviours_.push_back(c);
        } else {
            // Null slots must go before the search, because BehaviourBefore dereferences the
            // entries it compares.
            CompactBehaviours();
            behaviours_.insert(std::upper_bound(behaviours_.begin(), behaviours_.end(), c, BehaviourBefore), c);
        }
    }
    if (buildDepth_ == 0) SyncComponent(c);
}

void World::OnActivationChanged(GameObject* go) {
    const Transform* parent = go->transform_->parent();
    const bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : true;
    // Flags for the subtree are refreshed before the first callback, so Awake or OnEnable on one
    // object reads the new state of the others.
    go->RefreshActiveInHierarchy(parentActive);
    if (buildDepth_ > 0) return;
    std::vector<GameObject*> tree;
    CollectTree(go, tree);
    for (GameObject* g : tree) SyncObject(g);
}

void World::OnComponentEnabledChanged(Component* c) {
    if (buildDepth_ == 0) SyncComponent(c);
}

void World::SyncObject(GameObject* go) {
    // Index loop: Awake and OnEnable may add components to this very object.
    for (size_t i = 0; i < go->components_.size(); ++i) SyncComponent(go->components_[i].get());
}

// Moves a component from its recorded lifecycle state to the one its flags call for. It can be
// called repeatedly: awoken_ and enabledCalled_ let each callback through on a change only. Awake
// also runs for a disabled component as long as its object is active; OnEnable needs both.
void World::SyncComponent(Component* c) {
    GameObject* go = c->gameObject_;
    if (!go || go->isTemplate_) return;
    const bool active = go->activeInHierarchy_ && !c->destroyRequested_ && !go->destroyRequested_;
    if (active && !c->awoken_) {
        // Set before the call, so that a nested sync started from inside Awake does not run Awake
        // again. The same holds for enabledCalled_ below.
        c->awoken_ = true;
        c->Awake();
        // Awake may have hidden or destroyed the object; read the state again.
        if (!c->gameObject_->activeInHierarchy_) return;
    }
    const bool shouldBeEnabled = c->enabled_ && go->activeInHierarchy_ && !c->destroyRequested_;
    if (shouldBeEnabled && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
        // startQueued_ prevents a second entry when a component is switched off and on before its
        // Start. If it is off when RunStarts reaches it, the queue flag is cleared and the next
        // OnEnable queues it again.
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            pendingStarts_.push_back(Ref<Component>(c));
        }
    } else if (!shouldBeEnabled && c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    // Hiding an object ends the routines of its components; disabling a component does not.
    if (!go->activeInHierarchy_) StopAllRoutines(c);
}

void World::BeginSceneBuild() { ++buildDepth_; }

void World::EndSceneBuild() {
    if (buildDepth_ > 0) --buildDepth_;
    if (buildDepth_ > 0) return;
    // The list is swapped out first, so objects made by the callbacks below do not alter it. Refs
    // turn null if a callback destroys an object that is still waiting.
    std::vector<Ref<GameObject>> created;
    created.swap(buildCreated_);
    for (const Ref<GameObject>& r : created) {
        GameObject* go = r.get();
        if (!go) continue;
        const Transform* parent = go->transform_->parent();
        // Reads the parent's flag, so a parent has to come earlier in the list than its children.
        // The first pass settles the flags and the second sends callbacks, so no Awake sees a
        // half-updated scene.
        go->activeInHierarchy_ =
            go->activeSelf_ && !go->isTemplate_ && (parent ? parent->gameObject()->activeInHierarchy_ : true);
    }
    for (const Ref<GameObject>& r : created)
        if (GameObject* go = r.get()) SyncObject(go);
}

void World::RunStarts() {
    // Start may create components that want their own Start before the first Update.
    for (int guard = 0; guard < 16 && !pendingStarts_.empty(); ++guard) {
        // Each round takes the present queue and leaves new arrivals for the next one. After 16
        // rounds the rest stay queued for the next call, which stops an endless chain of
        // components that create each other in Start from hanging the frame.
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStarts_);
        std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            // Dead references sort behind live ones, since BehaviourBefore cannot compare them.
            if (!a || !b) return static_cast<bool>(a) && !b;
            return BehaviourBefore(a.get(), b.get());
        });
        for (const Ref<Component>& r : batch) {
            Component* c = r.get();
            if (!c) continue;
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

template <class Fn>
void World::ForEachBehaviour(Fn&& fn) {
    // A depth count rather than a flag, because a callback can start another loop. While it is
    // above zero, behaviours_ neither grows nor shrinks, so the index stays valid; the outermost
    // loop merges what was added.
    ++iterating_;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i];
        // Testing started_ keeps Update, FixedUpdate and LateUpdate from reaching a component
        // before its Start.
        if (c && c->started_ && c->isActiveAndEnabled()) fn(c);
    }
    --iterating_;
    MergePendingBehaviours();
}

void World::MergePendingBehaviours() {
    if (iterating_ > 0 || pendingBehaviours_.empty()) return;
    CompactBehaviours();
    for (Component* c : pendingBehaviours_)
        behaviours_.insert(std::upper_bound(behaviours_.begin(), behaviours_.end(), c, BehaviourBefore), c);
    pendingBehaviours_.clear();
}

void World::CompactBehaviours() {
    if (!behavioursDirty_ || iterating_ > 0) return;
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    behavioursDirty_ = false;
}

void World::ForgetBehaviour(Component* c) {
    auto it = std::find(behaviours_.begin(), behaviours_.end(), c);
    if (it != behaviours_.end()) {
        if (iterating_ > 0) {
            *it = nullptr;  // a callback loop is walking the list; compacted after it
            behavioursDirty_ = true;
        } else {
            behaviours_.erase(it);
        }
    }
    // The component may still be waiting to join, and a pointer left here would be merged into
    // behaviours_ after its memory is freed.
    pendingBehaviours_.erase(std::remove(pendingBehaviours_.begin(), pendingBehaviours_.end(), c),
                             pendingBehaviours_.end());
}

// ---- systems -------------------------------------------------------------------------------

void World::AddSystem(WorldSystem* system) {
    if (systemsIterating_ > 0) {
        // A callback made the first component of a new kind: the system joins after this loop.
        pendingSystems_.push_back(system);
        return;
    }
    systems_.push_back(system);
    // Lower order() runs first, and the stable sort keeps systems of equal order in the sequence
    // they were added.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const WorldSystem* a, const WorldSystem* b) { return a->order() < b->order(); });
}

template <class Fn>
void World::ForEachSystem(Fn&& fn) {
    ++systemsIterating_;
    for (size_t i = 0; i < systems_.size(); ++i) fn(systems_[i]);
    --systemsIterating_;
    // Waiting systems join once the outermost loop ends. The list is swapped out first because
    // AddSystem could otherwise append to the list being read.
    if (systemsIterating_ == 0 && !pendingSystems_.empty()) {
        std::vector<WorldSystem*> pending;
        pending.swap(pendingSystems_);
        for (WorldSystem* s : pending) AddSystem(s);
    }
}

// ---- frame ---------------------------------------------------------------------------------

void World::Step(float unscaledDt) {
    // NaN, infinite and negative times count as zero, and a long stall counts as at most one
    // second. A NaN let through would stay in the running clocks for good.
    if (!std::isfinite(unscaledDt) || unscaledDt < 0) unscaledDt = 0;
    unscaledDt = std::min(unscaledDt, 1.0f);
    World* previous = g_current;
    g_current = this;
    inFrame_ = true;

    time_.unscaledDeltaTime = unscaledDt;
    // A timeScale of 0 stops `time`, and with it fixed steps, scaled waits and delayed calls,
    // while the unscaled clocks and frameCount go on.
    time_.deltaTime = unscaledDt * time_.timeScale;
    time_.unscaledTime += unscaledDt;
    time_.realtimeSinceStartup += unscaledDt;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    ForEachSystem([](WorldSystem* s) { s->OnFrameStart(); });
    RunStarts();
    RunFixedSteps();
    // Components created during the fixed steps get their Start here, ahead of this frame's
    // Update.
    RunStarts();
    ForEachBehaviour([](Component* c) { c->Update(); });
    RunRoutines();
    RunInvokes();
    ForEachSystem([](WorldSystem* s) { s->OnAfterRoutines(); });
    ForEachBehaviour([](Component* c) { c->LateUpdate(); });
    ForEachSystem([](WorldSystem* s) { s->OnAfterLateUpdate(); });
    ForEachSystem([](WorldSystem* s) { s->OnRender(); });
    // Destroys run after rendering, so an object destroyed during Update is still there for this
    // frame's systems. The pending scene load follows, when the callback loops are done.
    RunDeferredDestroys();
    ForEachSystem([](WorldSystem* s) { s->OnEndOfFrame(); });
    scenes_.RunPendingLoad();
    CompactBehaviours();

    inFrame_ = false;
    g_current = previous ? previous : this;
}

// Turns uneven frame times into equal steps. With a step of 0.02 and a frame of 0.05 it runs twice
// and carries 0.01 over to the next frame. With a limit of 5 steps, a frame of 0.5 runs 5 and
// drops the other 0.4.
void World::RunFixedSteps() {
    const float step = time_.fixedDeltaTime;
    if (step <= 0) return;
    time_.fixedAccumulator += time_.deltaTime;
    int steps = 0;
    // A small tolerance keeps a frame of exactly one step from slipping to the next frame.
    while (time_.fixedAccumulator + 1e-5f >= step && steps < time_.maxFixedStepsPerFrame) {
        time_.inFixedStep = true;
        time_.fixedTime += step;
        ForEachBehaviour([](Component* c) { c->FixedUpdate(); });
        ForEachSystem([step](WorldSystem* s) { s->OnFixedStep(step); });
        time_.inFixedStep = false;
        time_.fixedAccumulator -= step;
        ++steps;
    }
    // A long frame drops what it could not simulate instead of spiralling.
    if (time_.fixedAccumulator >= step) time_.fixedAccumulator = 0;
    // The tolerance can let a step run slightly early: 0.019995 passes for 0.02 and leaves
    // -0.000005, which is reset here.
    if (time_.fixedAccumulator < 0) time_.fixedAccumulator = 0;
}

// ---- routines ------------------------------------------------------------------------------

namespace {
// Frame times summed in float drift below a wait's end by a few ulps; a wait of 0.1 s at 100
// frames per second should end on the tenth frame, not the eleventh.
constexpr double kClockSlack = 1e-6;

void DestroyChain(Routine::Handle root) {
    // Innermost first: a parent frame never outlives the child it awaits.
    std::vector<Routine::Handle> chain;
    // Handles are collected before any is destroyed, because the link to the child lives inside
    // the parent's frame.
    for (Routine::Handle h = root; h; h = h.promise().child) chain.push_back(h);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

bool IsReady(const Routine::promise_type& p, const TimeState& t) {
    switch (p.wait) {
        case WaitKind::None: return true;
        // wakeAt holds a frame number for this kind and a time for the two kinds below. With
        // wakeAt 7, the routine is ready from frame 8 on.
        case WaitKind::NextFrame: return static_cast<double>(t.frameCount) > p.wakeAt;
        case WaitKind::ScaledSeconds: return t.time + kClockSlack >= p.wakeAt;
        case WaitKind::RealSeconds: return t.realtimeSinceStartup + kClockSlack >= p.wakeAt;
        case WaitKind::Until: return !p.until || p.until();
    }
    return true;
}
}  // namespace

// Runs the routine up to its first wait before returning, so a body without waits has finished by
// then. The owner must be on an active object; otherwise a warning is logged and an empty handle
// returned.
RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner || !owner->gameObject_ || !owner->gameObject_->activeInHierarchy_) {
        Log::Warning("Routine couldn't be started because the game object '" +
                     (owner && owner->gameObject_ ? owner->gameObject_->name() : std::string("?")) +
                     "' is inactive");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->owner = owner;
    entry->root = routine.release();
    entry->id = nextRoutineId_++;
    RoutineEntry* e = entry.get();
    // The entry is stored before it runs, so the body can already be stopped through
    // StopAllRoutines. It is held by pointer, so `e` stays valid if the body starts more routines
    // and the vector grows.
    routines_.push_back(std::move(entry));
    Resume(*e);
    return RoutineHandle{e->id};
}

// Advances the innermost routine of the chain, since an outer one cannot go on before the routine
// it awaits. When A awaits B, the loop turns to B at once; when B ends, its frame is freed and A
// continues, all in one call. It returns at the first wait that is not over yet, or when the root
// ends.
void World::Resume(RoutineEntry& e) {
    while (!e.stopped && !e.finished) {
        Routine::Handle h = e.root;
        while (h.promise().child) h = h.promise().child;
        if (!IsReady(h.promise(), time_)) return;
        // Cleared before resuming, because the body sets its next wait while it runs.
        h.promise().wait = WaitKind::None;
        h.promise().until = nullptr;
        // Tells CollectRoutines to keep this entry, as its frame is on the stack.
        e.running = true;
        h.resume();
        e.running = false;
        if (!h.done()) {
            if (h.promise().child) continue;  // it just awaited a nested routine: start that now
            return;
        }
        Routine::Handle parent = h.promise().parent;
        if (!parent) {
            // The root frame is left for CollectRoutines to free, while nested frames are freed
            // right below.
            e.finished = true;
            return;
        }
        // The awaited routine ended: drop its frame and continue the awaiting one at once.
        parent.promise().child = {};
        h.destroy();
    }
}

void World::StopRoutine(Component* owner, RoutineHandle handle) {
    if (!handle) return;
    // Just marks the entry, and only if the owner matches too, so a component cannot stop
    // another's routine with a borrowed handle.
    for (auto& e : routines_)
        if (e->id == handle.id && e->owner.get() == owner) e->stopped = true;
}

void World::StopAllRoutines(const Component* owner) {
    for (auto& e : routines_)
        if (e->owner.get() == owner) e->stopped = true;
}

void World::DropRoutinesOfDestroyed(const Component* owner) {
    int dropped = 0;
    for (auto& e : routines_) {
        if (e->owner.get() != owner || e->stopped || e->finished) continue;
        e->stopped = true;
        ++dropped;
    }
    // Rare and worth knowing when a sequence seems to stop half-way; a whole scene going away
    // ends routines by design and says nothing.
    if (dropped > 0 && !tearingDown_)
        Log::Info(Log::Str(dropped, dropped == 1 ? " routine" : " routines", " of ", owner->type().name, " on ",
                           owner->gameObject() ? owner->gameObject()->name() : std::string("?"),
                           " ended with its destruction"));
}

void World::RunRoutines() {
    // The count is fixed up front: routines started during this loop have already run their first
    // part in StartRoutine and wait for the next frame.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *routines_[i];
        Component* owner = e.owner.get();
        // Covers an owner that was destroyed or hidden. A merely disabled component keeps its
        // routines running.
        if (!owner || !owner->gameObject_ || !owner->gameObject_->activeInHierarchy_) e.stopped = true;
        if (e.stopped || e.finished) continue;
        Resume(e);
    }
    CollectRoutines();
}

void World::CollectRoutines() {
    auto dead = [](const std::unique_ptr<RoutineEntry>& e) {
        if (e->running) return false;
        if (!e->stopped && !e->finished && e->owner) return false;
        // remove_if applies the test exactly once to each entry, so each chain is destroyed once
        // although the test has this side effect.
        DestroyChain(e->root);
        return true;
    };
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), dead), routines_.end());
}

// ---- delayed calls -------------------------------------------------------------------------

void World::AddInvoke(Component* owner, std::string name, float delay, float repeat, std::function<void()> call) {
    auto e = std::make_unique<InvokeEntry>();
    e->owner = owner;
    e->name = std::move(name);
    // A negative delay counts as zero. The call still waits for the next RunInvokes and is not
    // made from here.
    e->at = time_.time + std::max(0.0f, delay);
    e->repeat = repeat;
    e->call = std::move(call);
    invokes_.push_back(std::move(e));
}

void World::CancelInvoke(const Component* owner, std::string_view name, bool all) {
    for (auto& e : invokes_)
        if (e->owner.get() == owner && (all || e->name == name)) e->cancelled = true;
}

bool World::IsInvoking(const Component* owner, std::string_view name, bool any) const {
    for (const auto& e : invokes_)
        if (!e->cancelled && e->owner.get() == owner && (any || e->name == name)) return true;
    return false;
}

void World::RunInvokes() {
    const size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
        InvokeEntry& e = *invokes_[i];
        // Checks just that the owner exists, so delayed calls also reach disabled components and
        // inactive objects.
        if (e.cancelled || !e.owner) continue;
        if (time_.time + kClockSlack < e.at) continue;
        if (e.repeat > 0) {
            // Advances from the planned time, not from now, so the rhythm does not drift. An entry
            // runs at most once a frame: due at 1.0 with a repeat of 0.1, and seen at 1.3, it runs
            // now, moves to 1.1 and runs again next frame.
            e.at += e.repeat;
        } else {
            // Marked before the call, so IsInvoking no longer counts this entry while it runs, and
            // a call that schedules itself again gets a fresh one.
            e.cancelled = true;
        }
        // The call may add or cancel delayed calls; entries are stable (held by pointer).
        std::function<void()> call = e.call;
        if (call) call();
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [](const std::unique_ptr<InvokeEntry>& e) { return e->cancelled || !e->owner; }),
                   invokes_.end());
}

// ---- destruction ---------------------------------------------------------------------------

void World::RunDeferredDestroys() {
    for (auto& d : delayedDestroys_) {
        // Time is scaled here, so a pause holds delayed destroys back. Those now due join
        // pendingDestroys_ and are carried out in the loop further down, in this same frame.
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

// Tears down a whole subtree in phases: mark all, OnDisable for all, OnDestroy for all, unlink,
// clear the anchors, then free the memory. Callbacks come before any memory is released, so a
// component can still reach its siblings, parent and children in OnDisable and OnDestroy. An
// object whose anchor no longer points to it is already gone and is skipped.
void World::DestroyNow(GameObject* root) {
    if (!root || root->anchor()->object != root) return;
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* go : tree) go->destroyRequested_ = true;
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
            // A component that never woke, for example on an object that was never active, gets no
            // OnDestroy.
            if (c->awoken_) c->OnDestroy();
        }
    }
    // Only the root is unlinked, as the links inside the tree disappear with it.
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
    // Children first, so a parent never outlives... nothing points up once anchors are cleared.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* go = *it;
        auto pos = std::find_if(objects_.begin(), objects_.end(),
                                [go](const std::unique_ptr<GameObject>& o) { return o.get() == go; });
        if (pos != objects_.end()) {
            // Release components before the object so their destructors can still read it.
            (*pos)->components_.clear();
            objects_.erase(pos);
        }
    }
}

// The same sequence as DestroyNow for a single component. Transforms are refused, because the rest
// of this code reads transform_ without checking it.
void World::DestroyComponentNow(Component* c) {
    if (!c || c->anchor()->object != c) return;
    if (dynamic_cast<Transform*>(c)) return;
    GameObject* go = c->gameObject_;
    c->destroyRequested_ = true;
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
    // Frees the component, so `c` must not be used after this.
    if (pos != v.end()) v.erase(pos);
}

void World::UnloadSceneObjects() {
    tearingDown_ = true;
    // Held as Refs because OnDestroy on one root may destroy another before its turn.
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
    // Systems hear about the unload while the old objects still exist. The handle is raised
    // afterwards, so objects of the next scene are told apart from the old ones.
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
    World* previous = g_current;
    // Callbacks during teardown may use the free functions, which must reach this world and not
    // another one.
    g_current = this;
    std::vector<Ref<GameObject>> roots;
    for (const auto& go : objects_)
        if (!go->transform_->parent()) roots.push_back(Ref<GameObject>(go.get()));
    for (const Ref<GameObject>& r : roots)
        if (GameObject* go = r.get()) DestroyNow(go);
    // Drops objects that callbacks created during the teardown. Frames of routines that no
    // RunRoutines will collect any more are destroyed next.
    objects_.clear();
    for (auto& e : routines_) DestroyChain(e->root);
    routines_.clear();
    invokes_.clear();
    // Systems go last: components leave their systems while being destroyed above.
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) {
        for (auto& [type, sys] : systemsByType_) {
            if (sys.get() == *it) {
                sys.reset();
                break;
            }
        }
    }
    systems_.clear();
    systemsByType_.clear();
    g_current = previous;
}

// ---- instantiate ---------------------------------------------------------------------------

GameObject* World::CloneTree(const GameObject* original, Transform* parent) {
    if (!original || original->anchor()->object != original) {
        Log::Error("Instantiate was given an object that no longer exists");
        return nullptr;
    }
    std::vector<GameObject*> sources;
    CollectTree(const_cast<GameObject*>(original), sources);
    CloneContext ctx;
    // The whole tree is registered with ctx before the first copy is made; the new objects then
    // take their anchors from it.
    for (GameObject* s : sources) {
        ctx.Map(s);
        for (const auto& c : s->components_) ctx.Map(c.get());
    }
    ++buildDepth_;
    std::vector<GameObject*> clones;
    clones.reserve(sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        GameObject* s = sources[i];
        auto owned = std::unique_ptr<GameObject>(new GameObject(*this, s->name()));
        GameObject* go = owned.get();
        go->AdoptAnchor(ctx.AnchorFor(s));
        go->tag_ = s->tag_;
        go->layer_ = s->layer_;
        go->activeSelf_ = s->activeSelf_;
        go->sceneHandle_ = sceneHandle_;
        objects_.push_back(std::move(owned));
        for (const auto& c : s->components_) {
            const ComponentType& type = c->type();
            if (!type.clone) {
                Log::Error("Component " + type.name + " on " + s->name() + " cannot be copied; the clone lacks it");
                continue;
            }
            std::unique_ptr<Component> copy = type.clone(*c);
            Component* attached = go->AttachComponent(std::move(copy), type);
            if (auto* t = dynamic_cast<Transform*>(attached); t && !go->transform_) go->transform_ = t;
        }
        Transform* p = nullptr;
        if (i == 0) {
            p = parent;
        } else {
            // Sources and clones share indexes. For sources A, B, C with C under B, B is found at
            // index 1 and clones[1] is the new parent. Parents come first in the list, so that
            // clone already exists.
            const Transform* srcParent = s->transform_->parent();
            auto it = std::find(sources.begin(), sources.end(), srcParent->gameObject());
            p = clones[static_cast<size_t>(it - sources.begin())]->transform_;
        }
        if (p) {
            go->transform_->parent_ = p;
            p->children_.push_back(go->transform_);
            go->sceneHandle_ = p->gameObject()->sceneHandle_;
        }
        go->transform_->MarkWorldDirty();
        clones.push_back(go);
    }
    --buildDepth_;
    clones[0]->setName(original->name() + "(Clone)");
    // During a scene build the callbacks are left to EndSceneBuild.
    if (buildDepth_ > 0)
        for (GameObject* go : clones) buildCreated_.push_back(go);
    return clones[0];
}

GameObject* World::Instantiate(const GameObject* original) {
    if (!original) return nullptr;
    // The world pose is read from the original, since the clone has no parent and its copied local
    // values would put a nested original elsewhere.
    const Vector3 p = original->transform()->position();
    const Quaternion r = original->transform()->rotation();
    GameObject* clone = CloneTree(original, nullptr);
    if (!clone) return nullptr;
    clone->transform()->SetPositionAndRotation(p, r);
    OnActivationChanged(clone);
    return clone;
}

GameObject* World::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    const Vector3 p = original->transform()->position();
    const Quaternion r = original->transform()->rotation();
    GameObject* clone = CloneTree(original, parent);
    if (!clone) return nullptr;
    // With false, the copied local values stand: an original at local (1,0,0) placed under an
    // unrotated, unscaled parent at (5,0,0) appears at (6,0,0).
    if (worldPositionStays) clone->transform()->SetPositionAndRotation(p, r);
    OnActivationChanged(clone);
    return clone;
}

GameObject* World::Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    // A null original is caught in CloneTree, which logs an error; the two overloads above return
    // null silently.
    GameObject* clone = CloneTree(original, parent);
    if (!clone) return nullptr;
    clone->transform()->SetPositionAndRotation(position, rotation);
    OnActivationChanged(clone);
    return clone;
}

// ---- application events --------------------------------------------------------------------

void World::SendApplicationFocus(bool hasFocus) {
    Application::NotifyFocus(hasFocus);
    ForEachAwake([hasFocus](Component* c) { c->OnApplicationFocus(hasFocus); });
    // Prefs hears last, after the components had their chance to write values in their own
    // callback. Pause and quit keep the same order.
    Prefs().OnApplicationFocus(hasFocus);
}

void World::SendApplicationPause(bool paused) {
    Application::NotifyPause(paused);
    ForEachAwake([paused](Component* c) { c->OnApplicationPause(paused); });
    Prefs().OnApplicationPause(paused);
}

void World::SendApplicationQuit() {
    Application::NotifyQuit();
    ForEachAwake([](Component* c) { c->OnApplicationQuit(); });
    Prefs().OnApplicationQuit();
}

template <class Fn>
void World::ForEachAwake(Fn&& fn) {
    ++iterating_;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i];
        // Asks for awoken_ where ForEachBehaviour asks for started_, so a component still waiting
        // for its Start also receives application events.
        if (c && c->awoken_ && c->isActiveAndEnabled()) fn(c);
    }
    --iterating_;
    MergePendingBehaviours();
}

// ---- conveniences --------------------------------------------------------------------------

void Destroy(Object* object, float delay) { World::current().Destroy(object, delay); }
// Like the other free functions here, this acts on the current world, and World::current() makes a
// fallback world if there is none.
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

namespace {
// Lower executionOrder goes first, so -10 runs before 0. Ties go by instance ID, which gives
// different components a definite order, as the binary search in behaviours_ needs.
bool BehaviourBefore(const Component* a, const Component* b) {
    const int oa = a->type().executionOrder;
    const int ob = b->type().executionOrder;
    if (oa != ob) return oa < ob;
    return a->GetInstanceID() < b->GetInstanceID();
}
}  // namespace

}  // namespace engine
