/*
 * Implements the tween handles. A handle keeps only an id and looks its entry up in the current
 * world's tween system on every call, so one whose tween is gone reads as inactive and its calls
 * do nothing. Kill, Complete and Restart hand the work to the system under a Busy guard, while
 * Pause, Play and the plain settings write to the entry directly. The sequence builders check what
 * they are given and pass it on to the system.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_entry.h"
#include "engine/tween/tween_system.h"

namespace engine {

namespace {

// Handles act on the current world; without one (or before any tween was made) they are inert.
TweenSystem* CurrentSystem() {
    World* w = World::currentOrNull();
    return w ? w->FindSystem<TweenSystem>() : nullptr;
}

// Tweens hold an object by its anchor, whose pointer reads null once the object is destroyed.
std::shared_ptr<ObjectAnchor> AnchorOf(const Object* object) { return object ? object->anchor() : nullptr; }

}  // namespace

// ---- queries -------------------------------------------------------------------------------

bool BasicTween::IsActive() const {
    TweenSystem* s = CurrentSystem();
    // True as long as the id resolves, even for a tween that is paused or complete; IsPlaying is
    // the narrower test.
    return s && s->Resolve(id_);
}

bool BasicTween::IsPlaying() const {
    TweenSystem* s = CurrentSystem();
    const TweenEntry* e = s ? s->Resolve(id_) : nullptr;
    return e && e->playing && !e->complete;
}

bool BasicTween::IsComplete() const {
    TweenSystem* s = CurrentSystem();
    const TweenEntry* e = s ? s->Resolve(id_) : nullptr;
    return e && e->complete;
}

float BasicTween::Elapsed() const {
    TweenSystem* s = CurrentSystem();
    const TweenEntry* e = s ? s->Resolve(id_) : nullptr;
    if (!e) return 0;
    // The entry's clock includes the delay. With a delay of 0.5, a clock at 0.3 reads as 0 and one
    // at 1.2 reads as 0.7.
    return static_cast<float>(std::max(e->elapsed - e->delay, 0.0));
}

float BasicTween::Duration() const {
    TweenSystem* s = CurrentSystem();
    const TweenEntry* e = s ? s->Resolve(id_) : nullptr;
    // The length of one pass, without the delay or the repeats.
    return e ? static_cast<float>(e->duration) : 0.0f;
}

int BasicTween::CompletedLoops() const {
    TweenSystem* s = CurrentSystem();
    const TweenEntry* e = s ? s->Resolve(id_) : nullptr;
    if (!e || !e->started) return 0;
    // A finished tween reports its set count without dividing, so rounding can't make it come out
    // one short.
    if (e->complete && !e->endless()) return e->loops;
    // A sequence keeps its own loop index. The current pass counts as well once its position
    // reaches the end, unless the entry is marked fresh: index 2 at the end gives 3.
    if (e->isSequence) return e->loop + (e->pos >= e->duration && !e->fresh ? 1 : 0);
    // Guards the division below against a zero duration.
    if (!(e->duration > 0)) return 0;
    // With a delay of 0.5, a duration of 2 and a clock at 5, 4.5 / 2 = 2.25 gives 2 whole loops.
    const double loops = std::floor(std::max(e->elapsed - e->delay, 0.0) / e->duration);
    // An endless tween can pass the largest int, and casting a larger double to int is undefined,
    // so the count stops there.
    return static_cast<int>(std::min(loops, 2147483647.0));
}

// ---- control -------------------------------------------------------------------------------

void BasicTween::Kill(bool complete) {
    TweenSystem* s = CurrentSystem();
    TweenEntry* e = s ? s->Resolve(id_) : nullptr;
    // An entry is only found through a system, so a non-null e means s is non-null too. A refused
    // call returns before the Busy guard is taken.
    if (!e || s->RefuseNested(*e, "Kill")) return;
    // The guard lasts until this method returns, so it covers everything KillRoot does.
    TweenSystem::Busy busy(*s);
    s->KillRoot(*e, complete);
}

void BasicTween::Complete() {
    TweenSystem* s = CurrentSystem();
    TweenEntry* e = s ? s->Resolve(id_) : nullptr;
    if (!e || s->RefuseNested(*e, "Complete")) return;
    TweenSystem::Busy busy(*s);
    s->CompleteEntry(*e);
}

void BasicTween::Pause() {
    TweenSystem* s = CurrentSystem();
    TweenEntry* e = s ? s->Resolve(id_) : nullptr;
    if (!e || s->RefuseNested(*e, "Pause")) return;
    // Only the flag changes. The elapsed time stays in the entry, so Play carries on from there.
    e->playing = false;
}

void BasicTween::Play() {
    TweenSystem* s = CurrentSystem();
    TweenEntry* e = s ? s->Resolve(id_) : nullptr;
    if (!e || s->RefuseNested(*e, "Play")) return;
    // The complete flag is left alone, so this does not replay a finished tween; Restart is the
    // call for that.
    e->playing = true;
}

void BasicTween::Restart() {
    TweenSystem* s = CurrentSystem();
    TweenEntry* e = s ? s->Resolve(id_) : nullptr;
    if (!e || s->RefuseNested(*e, "Restart")) return;
    TweenSystem::Busy busy(*s);
    s->RestartEntry(*e);
}

// ---- settings ------------------------------------------------------------------------------

void BasicTween::SetEaseImpl(Ease ease) {
    TweenSystem* s = CurrentSystem();
    // There is no RefuseNested check here, unlike for delay and loops, so the ease of a tween
    // inside a sequence can still be set.
    if (TweenEntry* e = s ? s->Resolve(id_) : nullptr) e->ease = ease;
}

void BasicTween::SetDelayImpl(float seconds) {
    TweenSystem* s = CurrentSystem();
    TweenEntry* e = s ? s->Resolve(id_) : nullptr;
    if (!e || s->RefuseNested(*e, "SetDelay")) return;
    // Written as a negation so that NaN is refused along with negative values.
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        Log::Warning(Log::Str("A tween's delay must be 0 or more seconds (got ", seconds, "); unchanged"));
        return;
    }
    // Elapsed and CompletedLoops subtract the delay from the clock, so changing it midway would
    // make both jump.
    if (e->started || e->elapsed > 0) {
        Log::Warning("SetDelay on a tween that is already running; unchanged");
        return;
    }
    e->delay = seconds;
}

void BasicTween::SetLoopsImpl(int count, LoopType type) {
    TweenSystem* s = CurrentSystem();
    TweenEntry* e = s ? s->Resolve(id_) : nullptr;
    if (!e || s->RefuseNested(*e, "SetLoops")) return;
    if (count < -1) {
        Log::Warning(Log::Str("Loop count ", count, " is not valid (-1 loops forever); playing once"));
        count = 1;
    }
    // 0 also means play once, without a warning, while -1 passes through as the endless case. A
    // count of -3 has become 1 by now.
    e->loops = count == 0 ? 1 : count;
    e->loopType = type;
}

void BasicTween::SetUpdateImpl(bool ignoreTimeScale) {
    TweenSystem* s = CurrentSystem();
    if (TweenEntry* e = s ? s->Resolve(id_) : nullptr) e->realTime = ignoreTimeScale;
}

void BasicTween::SetAutoKillImpl(bool autoKill) {
    TweenSystem* s = CurrentSystem();
    if (TweenEntry* e = s ? s->Resolve(id_) : nullptr) e->autoKill = autoKill;
}

void BasicTween::SetTargetImpl(const Object* target) {
    TweenSystem* s = CurrentSystem();
    // The anchor is held, not the object, so a tween doesn't keep its target alive. Passing null
    // clears the target.
    if (TweenEntry* e = s ? s->Resolve(id_) : nullptr) e->target = AnchorOf(target);
}

void BasicTween::SetLinkImpl(const Object* owner) {
    TweenSystem* s = CurrentSystem();
    if (TweenEntry* e = s ? s->Resolve(id_) : nullptr) e->link = AnchorOf(owner);
}

void BasicTween::OnCompleteImpl(std::function<void()> fn) {
    TweenSystem* s = CurrentSystem();
    // There is one slot for each kind of callback, so a second call replaces the first function
    // instead of adding to it.
    if (TweenEntry* e = s ? s->Resolve(id_) : nullptr) s->ReplaceCallback(e->onComplete, std::move(fn));
}

void BasicTween::OnKillImpl(std::function<void()> fn) {
    TweenSystem* s = CurrentSystem();
    if (TweenEntry* e = s ? s->Resolve(id_) : nullptr) s->ReplaceCallback(e->onKill, std::move(fn));
}

void BasicTween::OnUpdateImpl(std::function<void()> fn) {
    TweenSystem* s = CurrentSystem();
    if (TweenEntry* e = s ? s->Resolve(id_) : nullptr) s->ReplaceCallback(e->onUpdate, std::move(fn));
}

// ---- sequences -----------------------------------------------------------------------------

namespace {
// A factory that refused its input hands back an empty handle; adding it says so.
Sequence& RefuseEmpty(Sequence& seq) {
    Log::Warning("An empty tween handle was given to a sequence; not added");
    return seq;
}
}  // namespace

Sequence& Sequence::Append(const BasicTween& tween) {
    // A serial of 0 marks a handle that never had a tween. The check comes before the system
    // lookup, so the warning appears even without a world. A handle whose tween has since ended
    // passes here and is left to SequenceAdd.
    if (tween.id().serial == 0) return RefuseEmpty(*this);
    // SequenceAdd takes a tween id, a callback and an interval; each builder fills one and leaves
    // the others empty. The time argument carries a value only for the two inserts.
    if (TweenSystem* s = CurrentSystem()) s->SequenceAdd(id_, TweenSystem::AddMode::Append, 0, tween.id(), {}, 0);
    return *this;
}

Sequence& Sequence::Join(const BasicTween& tween) {
    if (tween.id().serial == 0) return RefuseEmpty(*this);
    if (TweenSystem* s = CurrentSystem()) s->SequenceAdd(id_, TweenSystem::AddMode::Join, 0, tween.id(), {}, 0);
    return *this;
}

Sequence& Sequence::Insert(float time, const BasicTween& tween) {
    if (tween.id().serial == 0) return RefuseEmpty(*this);
    if (TweenSystem* s = CurrentSystem()) s->SequenceAdd(id_, TweenSystem::AddMode::Insert, time, tween.id(), {}, 0);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // Calling an empty std::function throws, so it is turned away here rather than when the
    // sequence reaches it.
    if (!fn) {
        Log::Warning("AppendCallback needs something to call; not added");
        return *this;
    }
    if (TweenSystem* s = CurrentSystem()) s->SequenceAdd(id_, TweenSystem::AddMode::Append, 0, {}, std::move(fn), 0);
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
    if (!fn) {
        Log::Warning("InsertCallback needs something to call; not added");
        return *this;
    }
    if (TweenSystem* s = CurrentSystem())
        s->SequenceAdd(id_, TweenSystem::AddMode::Insert, time, {}, std::move(fn), 0);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // The length is handed over as given; this method does not check its range.
    if (TweenSystem* s = CurrentSystem()) s->SequenceAdd(id_, TweenSystem::AddMode::Append, 0, {}, {}, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    // The one builder that doesn't go through SequenceAdd, since its interval goes before what the
    // sequence already holds.
    if (TweenSystem* s = CurrentSystem()) s->SequencePrepend(id_, seconds);
    return *this;
}

}  // namespace engine
