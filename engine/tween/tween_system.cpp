/*
 * Steps, ends and recycles the tweens of one world. Update walks the top-level records and
 * StepRoot moves each clock through Goto, which shows values and fires callbacks; a sequence's
 * children are skipped there because their parent drives them. Callbacks can call back in during a
 * step, so requests to complete or restart a tween that is being stepped wait in its pending bits,
 * and killed records wait in pendingFree_ until the outermost Busy ends and Flush recycles them.
 * Handles reach a record through Resolve, which compares serials.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_entry.h"

namespace engine {

namespace {

// Ids never repeat, not even in another world, so a handle kept past its world stays harmless.
std::atomic<uint64_t> g_nextSerial{1};

// A step that would wrap an endless tween more often than this drops the rest of its time.
constexpr int kWrapsPerStep = 256;
// Completing a sequence plays the loops that are left, so their callbacks fire. Past 65536 wraps
// CompleteEntry marks the end directly. Plain tweens jump straight to the end and ignore this
// limit.
constexpr int kWrapsToComplete = 1 << 16;
// Callbacks that keep completing or restarting their own tween give up after this depth.
constexpr int kMaxStepDepth = 16;

// The anchor outlives its object and holds null once the object is gone. No anchor at all means
// nothing to watch, which counts as alive.
bool AnchorDead(const std::shared_ptr<ObjectAnchor>& a) { return a && !a->object; }

// Puts back the defaults of TweenEntry except slot, which is the record's fixed index in slots_. A
// field added to the struct must be reset here too, or its value leaks into the next tween that
// reuses the record.
void ResetEntry(TweenEntry& e) {
    e.serial = 0;
    e.alive = false;
    e.isSequence = false;
    e.parent = nullptr;
    e.ease = Ease::Unset;
    e.loopType = LoopType::Restart;
    e.loops = 1;
    e.delay = 0;
    e.duration = 0;
    e.realTime = false;
    e.autoKill = true;
    e.sceneLoad = 0;
    e.playing = true;
    e.started = false;
    e.complete = false;
    e.elapsed = 0;
    e.stepping = false;
    e.pending = 0;
    e.kind = TweenValueKind::None;
    e.start = {};
    e.end = {};
    e.get = nullptr;
    e.set = nullptr;
    e.target.reset();
    e.link.reset();
    e.items.clear();  // keeps its capacity for the next sequence
    e.lastAddedAt = 0;
    e.loop = 0;
    e.pos = 0;
    e.fresh = true;
    e.onComplete = nullptr;
    e.onKill = nullptr;
    e.onUpdate = nullptr;
}

}  // namespace

// Defined here because the header only forward-declares TweenEntry, and unique_ptr needs the
// complete type to destroy it.
TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

// ---- frame ---------------------------------------------------------------------------------

void TweenSystem::OnAfterRoutines() {
    const TimeState& t = world_->time();
    Update(t.deltaTime, t.unscaledDeltaTime);
}

void TweenSystem::Update(float scaledDt, float unscaledDt) {
    // Holds back Flush, so roots_ is not compacted and no record is recycled while the loop runs.
    Busy busy(*this);
    // Tweens created by callbacks during this step wait for the next one.
    const size_t n = roots_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenEntry& e = *roots_[i];
        // A tween that joined a sequence stays in roots_ until the next Flush, so the parent test
        // keeps it from being stepped twice.
        if (!e.alive || e.parent) continue;
        if (!TreeAlive(e)) {  // also when paused or kept after completing
            // Worth a line when a running tween is cut short by a destroy; a scene load ends
            // the old scene's tweens by design.
            if (e.playing && !e.complete && world_ && world_->scenes().loadCount() == e.sceneLoad)
                Log::Info("A tween stopped because the object it animates was destroyed");
            KillEntry(e, false);
            continue;
        }
        if (!e.playing || e.complete) continue;
        const float dt = e.realTime ? unscaledDt : scaledDt;
        const bool moves = dt > 0 && std::isfinite(dt);
        // A tween not yet started is still stepped with zero time, so one without a delay takes
        // its start value even while the time scale is 0.
        if (!moves && e.started) continue;  // nothing changes (paused by the time scale)
        StepRoot(e, e.elapsed + (moves ? dt : 0.0), kWrapsPerStep);
    }
}

void TweenSystem::StepRoot(TweenEntry& e, double x, int maxWraps) {
    if (stepDepth_ >= kMaxStepDepth) {
        Log::Warning("Tween callbacks keep completing or restarting their own tween; stopped");
        return;
    }
    ++stepDepth_;
    e.stepping = true;
    Goto(e, x, false, maxWraps);
    e.stepping = false;
    // Restart goes before complete, and complete before kill. Kill(true) from the tween's own
    // callback sets the last two bits, so OnComplete still comes before OnKill.
    for (int round = 0; round < 4 && e.alive && e.pending; ++round) {
        const uint8_t asked = e.pending;
        e.pending = 0;
        if (asked & TweenEntry::kPendingRestart) RestartEntry(e);
        if (asked & TweenEntry::kPendingComplete) CompleteEntry(e);
        if (asked & TweenEntry::kPendingKill) KillEntry(e, true);
    }
    // Tested after the requests have run: an OnComplete that restarts its tween has cleared
    // complete by now, so the tween survives despite auto-kill.
    if (e.alive && e.complete && e.autoKill) KillEntry(e, true);
    --stepDepth_;
}

// ---- pool ----------------------------------------------------------------------------------

TweenEntry* TweenSystem::Resolve(TweenId id) const {
    // The slot may lie outside this pool when the handle comes from another world. A reused slot
    // carries a new serial, and alive turns false before the serial is cleared, so both are
    // compared.
    if (id.serial == 0 || id.slot >= slots_.size()) return nullptr;
    TweenEntry* e = slots_[id.slot].get();
    return e->serial == id.serial && e->alive ? e : nullptr;
}

TweenEntry* TweenSystem::Acquire() {
    TweenEntry* e;
    if (!free_.empty()) {
        e = slots_[free_.back()].get();
        free_.pop_back();
    } else {
        // Records are allocated one by one, so the raw pointers in roots_, parent and items stay
        // valid when slots_ grows.
        slots_.push_back(std::make_unique<TweenEntry>());
        e = slots_.back().get();
        e->slot = static_cast<uint32_t>(slots_.size() - 1);
    }
    e->serial = g_nextSerial.fetch_add(1, std::memory_order_relaxed);
    e->alive = true;
    e->sceneLoad = world_ ? world_->scenes().loadCount() : 0;
    roots_.push_back(e);
    return e;
}

void TweenSystem::Release(TweenEntry& e) {
    // Only queues the record: its callback may be the one running, and loops over roots_ may still
    // point at it.
    pendingFree_.push_back(&e);
    rootsDirty_ = true;
}

void TweenSystem::Flush() {
    ++busy_;  // destructors of captured state may call back in; they only queue more work
    // The size is read again on each pass because resetting a record can destroy captured state
    // that kills another tween.
    for (size_t i = 0; i < pendingFree_.size(); ++i) {
        TweenEntry& e = *pendingFree_[i];
        ResetEntry(e);
        free_.push_back(e.slot);
    }
    pendingFree_.clear();
    // Each callback is moved out before the pop, so its destructor runs when graveyard_ is already
    // consistent.
    while (!graveyard_.empty()) {
        std::function<void()> dead = std::move(graveyard_.back());
        graveyard_.pop_back();
    }
    if (rootsDirty_) {
        // remove_if keeps the order of what remains, so tweens go on stepping in creation order.
        roots_.erase(std::remove_if(roots_.begin(), roots_.end(),
                                    [](const TweenEntry* e) { return !e->alive || e->parent; }),
                     roots_.end());
        rootsDirty_ = false;
    }
    --busy_;
}

void TweenSystem::ReplaceCallback(std::function<void()>& slot, std::function<void()> fn) {
    // The old callback may be the one running right now: keep it until the step is over.
    if (busy_ > 0 && slot) graveyard_.push_back(std::move(slot));
    slot = std::move(fn);
}

// ---- creation ------------------------------------------------------------------------------

Tween TweenSystem::CreateTween(TweenValueKind kind, const TweenValue& end, float duration, TweenGetter get,
                               TweenSetter set, const Object* target) {
    // Written as a negated test so that NaN fails it too; isfinite catches infinity.
    if (!(duration >= 0) || !std::isfinite(duration)) {
        Log::Warning(Log::Str("A tween's duration must be 0 or more seconds (got ", duration, "); using 0"));
        duration = 0;
    }
    Busy busy(*this);
    TweenEntry* e = Acquire();
    e->kind = kind;
    e->end = end;
    e->duration = duration;
    // The getter is only stored. It runs at the first step past the delay, so the tween starts
    // from the value found then, not from the one at creation.
    e->get = std::move(get);
    e->set = std::move(set);
    if (target) e->target = target->anchor();
    return Tween(TweenId{e->slot, e->serial});
}

// The delay is stored as the duration of a tween with no value to show: a call after 2 seconds is
// a 2-second tween whose OnComplete is the call.
Tween TweenSystem::CreateDelayedCall(float delay, std::function<void()> call, bool ignoreTimeScale) {
    if (!call) {
        Log::Warning("A delayed call needs something to call; nothing scheduled");
        return {};
    }
    if (!(delay >= 0) || !std::isfinite(delay)) {
        Log::Warning(Log::Str("A delayed call's delay must be 0 or more seconds (got ", delay, "); using 0"));
        delay = 0;
    }
    Busy busy(*this);
    TweenEntry* e = Acquire();
    e->duration = delay;
    e->ease = Ease::Linear;
    e->realTime = ignoreTimeScale;
    e->onComplete = std::move(call);
    return Tween(TweenId{e->slot, e->serial});
}

Sequence TweenSystem::CreateSequence() {
    Busy busy(*this);
    TweenEntry* e = Acquire();
    e->isSequence = true;
    return Sequence(TweenId{e->slot, e->serial});
}

// ---- life ----------------------------------------------------------------------------------

TweenEntry& TweenSystem::Root(TweenEntry& e) {
    // An object destroyed under a child ends the whole sequence, so the timeline code kills the
    // root rather than the child.
    TweenEntry* r = &e;
    while (r->parent) r = r->parent;
    return *r;
}

bool TweenSystem::OwnObjectsAlive(const TweenEntry& e) { return !AnchorDead(e.target) && !AnchorDead(e.link); }

bool TweenSystem::TreeAlive(const TweenEntry& e) {
    if (!OwnObjectsAlive(e)) return false;
    for (const SequenceItem& item : e.items)
        if (item.child && !TreeAlive(*item.child)) return false;
    return true;
}

// Compares anchors by address and looks at targets only; an object that is merely linked does not
// match.
bool TweenSystem::TreeHasTarget(const TweenEntry& e, const ObjectAnchor* target) {
    if (e.target.get() == target) return true;
    for (const SequenceItem& item : e.items)
        if (item.child && TreeHasTarget(*item.child, target)) return true;
    return false;
}

void TweenSystem::KillEntry(TweenEntry& e, bool callbacks) {
    if (!e.alive) return;
    e.alive = false;  // first, so the handle reads inactive inside OnKill
    // Children die first, so their OnKill runs before the sequence's own. The alive flag is
    // already down, so a second kill from inside a callback returns at once and the record is
    // queued only once.
    for (SequenceItem& item : e.items)
        if (item.child) KillEntry(*item.child, callbacks);
    if (callbacks && e.onKill) e.onKill();
    Release(e);
}

void TweenSystem::KillRoot(TweenEntry& e, bool complete) {
    if (!e.alive) return;
    if (complete) {
        if (e.stepping) {
            e.pending |= TweenEntry::kPendingComplete | TweenEntry::kPendingKill;
            return;
        }
        CompleteEntry(e);
    }
    // With auto-kill on, CompleteEntry has usually removed the tween already and this does
    // nothing; with it off, this is the removal.
    KillEntry(e, true);
}

void TweenSystem::CompleteEntry(TweenEntry& e) {
    if (!e.alive || e.complete) return;
    if (e.stepping) {
        e.pending |= TweenEntry::kPendingComplete;
        return;
    }
    if (!TreeAlive(e)) {
        KillEntry(e, false);
        return;
    }
    if (e.endless()) {
        // No last loop to run to: finish the one it is in.
        if (e.isSequence) {
            // loop counts from 0, so the loop being played becomes the last one.
            e.loops = e.started ? e.loop + 1 : 1;
        } else {
            const double t = std::max(e.elapsed - e.delay, 0.0);
            const double loop = e.duration > 0 ? std::floor(t / e.duration) : 0.0;
            // With delay 1, duration 2 and elapsed 6, t is 5 and two loops are over, so loops
            // becomes 3 and the tween ends at 7. The cap keeps the cast within int.
            e.loops = static_cast<int>(std::min(loop + 1.0, 2147483647.0));
        }
    }
    StepRoot(e, e.fullLength(), kWrapsToComplete);
    if (e.alive && !e.complete && !e.stepping) {
        // Too many loops left to play through: end there all the same.
        e.complete = true;
        if (!Call(e, e.onComplete)) return;
        if (e.autoKill) KillEntry(e, true);
    }
}

void TweenSystem::RestartEntry(TweenEntry& e) {
    if (!e.alive) return;
    if (e.stepping) {
        e.pending |= TweenEntry::kPendingRestart;
        return;
    }
    if (!TreeAlive(e)) {
        KillEntry(e, false);
        return;
    }
    if (e.isSequence) {
        // Rewind runs setters, which may kill the sequence; false means there is nothing left to
        // restart.
        if (e.started && !Rewind(e)) return;
        e.started = false;  // the delay runs again; the children keep their start values
    } else if (e.started) {
        // started stays true, so the start value is not read again: a tween from 0 to 10 standing
        // at 7 goes back to 0 instead of playing from 7.
        e.elapsed = 0;
        if (!Apply(e, 0, 0.0f)) return;
    }
    e.elapsed = 0;
    e.loop = 0;
    e.pos = 0;
    e.fresh = true;
    e.complete = false;
    e.playing = true;
}

// ---- queries and bulk kills ----------------------------------------------------------------

int TweenSystem::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    Busy busy(*this);
    const ObjectAnchor* anchor = target->anchor().get();
    int count = 0;
    // Tweens created by callbacks during the loop land beyond n and are left alone.
    const size_t n = roots_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenEntry& e = *roots_[i];
        if (!e.alive || e.parent || !TreeHasTarget(e, anchor)) continue;
        ++count;
        KillRoot(e, complete);
    }
    return count;
}

int TweenSystem::KillAll(bool complete) {
    Busy busy(*this);
    int count = 0;
    const size_t n = roots_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenEntry& e = *roots_[i];
        // Checked at each turn, since an earlier callback may have killed a later tween; such a
        // tween is not counted.
        if (!e.alive || e.parent) continue;
        ++count;
        KillRoot(e, complete);
    }
    return count;
}

bool TweenSystem::IsTweening(const Object* target) const {
    if (!target) return false;
    const ObjectAnchor* anchor = target->anchor().get();
    // A paused tween counts. One whose objects are gone does not, even before Update has removed
    // it.
    for (const TweenEntry* e : roots_)
        if (e->alive && !e->parent && !e->complete && TreeAlive(*e) && TreeHasTarget(*e, anchor)) return true;
    return false;
}

int TweenSystem::activeCount() const {
    int n = 0;
    // Includes paused tweens and those kept after completing.
    for (const TweenEntry* e : roots_)
        if (e->alive && !e->parent) ++n;
    return n;
}

// ---- sequences -----------------------------------------------------------------------------

bool TweenSystem::RefuseNested(const TweenEntry& e, const char* what) const {
    if (!e.parent) return false;
    Log::Warning(Log::Str("A tween inside a sequence is run by its sequence: ", what, " ignored"));
    return true;
}

void TweenSystem::SequenceAdd(TweenId seqId, AddMode mode, float time, TweenId childId,
                              std::function<void()> callback, float interval) {
    Busy busy(*this);
    TweenEntry* seq = Resolve(seqId);
    if (!seq) return;  // a stale handle does nothing
    if (!seq->isSequence) {
        Log::Warning("Only a sequence takes tweens and callbacks");
        return;
    }
    // elapsed above 0 also catches a sequence that is still waiting out its delay.
    if (seq->started || seq->elapsed > 0) {
        Log::Warning("A sequence cannot change once it has started");
        return;
    }
    if (!(time >= 0) || !std::isfinite(time) || !(interval >= 0) || !std::isfinite(interval)) {
        Log::Warning(Log::Str("Sequence times must be 0 or more seconds (got ", time, ", ", interval, "); not added"));
        return;
    }
    // After a 2-second tween is appended to an empty sequence, Append places the next item at 2
    // and Join places it at 0.
    double at = mode == AddMode::Append ? seq->duration : (mode == AddMode::Join ? seq->lastAddedAt : time);
    SequenceItem item;
    item.at = at;
    if (childId.serial != 0) {
        TweenEntry* c = Resolve(childId);
        if (!c) {
            Log::Warning("The tween given to a sequence is no longer active; not added");
            return;
        }
        bool cycle = false;
        // Starts at the sequence itself, so adding it to itself is caught as well as adding one of
        // its ancestors. A cycle would make TreeAlive recurse without end.
        for (const TweenEntry* p = seq; p; p = p->parent) cycle = cycle || p == c;
        if (cycle || c->parent || c->started || c->elapsed > 0) {
            Log::Warning("A tween joins one sequence only, before it starts; not added");
            return;
        }
        if (c->endless()) {
            Log::Warning("An endless tween inside a sequence plays once");
            c->loops = 1;
        }
        c->parent = seq;
        c->playing = true;
        rootsDirty_ = true;
        item.child = c;
        // A child with delay 0.5, duration 1 and 2 loops takes 2.5 seconds; appended at 3, it
        // makes the sequence 5.5 long.
        item.length = c->fullLength();
        seq->duration = std::max(seq->duration, at + item.length);
    } else if (callback) {
        item.callback = std::move(callback);
        seq->duration = std::max(seq->duration, at);
    } else {
        // An interval leaves no item, only a longer duration. With 1 second appended at 2, a
        // following Join starts at 2 and a following Append at 3.
        seq->lastAddedAt = at;
        seq->duration = std::max(seq->duration, at + interval);
        return;
    }
    // upper_bound inserts after items with the same time, which keeps insertion order among
    // equals; RunSpan relies on it to decide which tweens come before a callback.
    auto pos = std::upper_bound(seq->items.begin(), seq->items.end(), at,
                                [](double t, const SequenceItem& i) { return t < i.at; });
    seq->items.insert(pos, std::move(item));
    seq->lastAddedAt = at;
}

void TweenSystem::SequencePrepend(TweenId seqId, float seconds) {
    TweenEntry* seq = Resolve(seqId);
    if (!seq || !seq->isSequence) return;
    if (seq->started || seq->elapsed > 0) {
        Log::Warning("A sequence cannot change once it has started");
        return;
    }
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        Log::Warning(Log::Str("Sequence times must be 0 or more seconds (got ", seconds, "); not added"));
        return;
    }
    // An equal shift keeps items sorted, and moving lastAddedAt along lets a later Join still meet
    // the same item.
    for (SequenceItem& item : seq->items) item.at += seconds;
    seq->duration += seconds;
    seq->lastAddedAt += seconds;
}

}  // namespace engine
