// Routines (coroutines owned by a component, resumed after Update) and delayed calls by name.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/core/world_detail.h"

namespace engine {

namespace {
// Frame times summed in float drift below a wait's end by a few ulps; a wait of 0.1 s at 100
// frames per second should end on the tenth frame, not the eleventh.
constexpr double kClockSlack = 1e-6;

bool IsReady(const Routine::promise_type& p, const TimeState& t) {
    switch (p.wait) {
        case WaitKind::None: return true;
        case WaitKind::NextFrame: return static_cast<double>(t.frameCount) > p.wakeAt;
        case WaitKind::ScaledSeconds: return t.time + kClockSlack >= p.wakeAt;
        case WaitKind::RealSeconds: return t.realtimeSinceStartup + kClockSlack >= p.wakeAt;
        case WaitKind::Until: return !p.until || p.until();
    }
    return true;
}
}  // namespace

void detail::DestroyChain(Routine::Handle root) {
    // Innermost first: a parent frame never outlives the child it awaits.
    std::vector<Routine::Handle> chain;
    for (Routine::Handle h = root; h; h = h.promise().child) chain.push_back(h);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

// ---- routines ------------------------------------------------------------------------------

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
    routines_.push_back(std::move(entry));
    Resume(*e);
    return RoutineHandle{e->id};
}

void World::Resume(RoutineEntry& e) {
    while (!e.stopped && !e.finished) {
        Routine::Handle h = e.root;
        while (h.promise().child) h = h.promise().child;
        if (!IsReady(h.promise(), time_)) return;
        h.promise().wait = WaitKind::None;
        h.promise().until = nullptr;
        e.running = true;
        h.resume();
        e.running = false;
        if (!h.done()) {
            if (h.promise().child) continue;  // it just awaited a nested routine: start that now
            return;
        }
        Routine::Handle parent = h.promise().parent;
        if (!parent) {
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
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *routines_[i];
        Component* owner = e.owner.get();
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
        detail::DestroyChain(e->root);
        return true;
    };
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), dead), routines_.end());
}

// ---- delayed calls -------------------------------------------------------------------------

void World::AddInvoke(Component* owner, std::string name, float delay, float repeat, std::function<void()> call) {
    auto e = std::make_unique<InvokeEntry>();
    e->owner = owner;
    e->name = std::move(name);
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
        if (e.cancelled || !e.owner) continue;
        if (time_.time + kClockSlack < e.at) continue;
        if (e.repeat > 0) {
            e.at += e.repeat;
        } else {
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

}  // namespace engine
