#pragma once
// The tween manager of a world. It runs after routines and delayed calls and before LateUpdate
// (OnAfterRoutines), each tween on scaled time or, when asked, on real time. Records are pooled:
// a finished tween's record is reused by the next one, and a frame with only running tweens
// allocates nothing. Callbacks may create, kill and complete tweens freely, including the one
// being called back: records are only recycled once the step that called them has finished.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_value.h"

namespace engine {

struct TweenEntry;
struct ObjectAnchor;

class TweenSystem final : public WorldSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void OnAfterRoutines() override;
    // One step: scaled-time tweens advance by scaledDt, real-time ones by unscaledDt.
    void Update(float scaledDt, float unscaledDt);

    // Kill every tween (or sequence) that works on target; returns how many.
    int Kill(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    // A live, not yet complete tween works on target.
    bool IsTweening(const Object* target) const;

    // Live top-level tweens and sequences.
    int activeCount() const;
    // Records ever made, live and free: it stops growing once tweens are being reused.
    int poolSize() const { return static_cast<int>(slots_.size()); }

    // ---- creation, for the Tweens:: factories ----
    // A tween of kind from the getter's value at its start to end. duration below 0 (or not a
    // number) is refused with a warning and taken as 0.
    Tween CreateTween(TweenValueKind kind, const TweenValue& end, float duration, TweenGetter get,
                      TweenSetter set, const Object* target);
    Tween CreateDelayedCall(float delay, std::function<void()> call, bool ignoreTimeScale);
    Sequence CreateSequence();

private:
    friend class BasicTween;
    friend class Sequence;

    // Keeps records alive while callbacks may still run; the outermost one recycles.
    class Busy {
    public:
        explicit Busy(TweenSystem& s) : s_(s) { ++s_.busy_; }
        ~Busy() {
            if (--s_.busy_ == 0) s_.Flush();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        TweenSystem& s_;
    };

    enum class AddMode { Append, Join, Insert };

    TweenEntry* Resolve(TweenId id) const;
    TweenEntry* Acquire();
    void Release(TweenEntry& e);
    void Flush();
    void ReplaceCallback(std::function<void()>& slot, std::function<void()> fn);

    // ---- handle operations ----
    bool RefuseNested(const TweenEntry& e, const char* what) const;
    void SequenceAdd(TweenId seq, AddMode mode, float time, TweenId child, std::function<void()> callback,
                     float interval);
    void SequencePrepend(TweenId seq, float seconds);

    // ---- life ----
    // Steps a top-level tween to x, then runs what its callbacks asked for meanwhile, then
    // removes it if it completed with auto-kill on.
    void StepRoot(TweenEntry& e, double x, int maxWraps);
    void KillEntry(TweenEntry& e, bool callbacks);
    void KillRoot(TweenEntry& e, bool complete);
    void CompleteEntry(TweenEntry& e);
    void RestartEntry(TweenEntry& e);
    static bool TreeAlive(const TweenEntry& e);
    static bool TreeHasTarget(const TweenEntry& e, const ObjectAnchor* target);
    static bool OwnObjectsAlive(const TweenEntry& e);
    static TweenEntry& Root(TweenEntry& e);

    // ---- timeline (tween_timeline.cpp) ----
    // Each returns false once e has been killed (by a callback, or because an object it works
    // on is gone); the caller then stops at once.
    // Moves e's own clock to x (delay included) and shows the result. silent: no callbacks.
    bool Goto(TweenEntry& e, double x, bool silent, int maxWraps);
    bool GotoTween(TweenEntry& e, double x, bool silent);
    bool GotoSequence(TweenEntry& e, double x, bool silent, int maxWraps);
    bool Advance(TweenEntry& e, double d, bool silent, int maxWraps);
    bool Retreat(TweenEntry& e, double d, bool silent, int maxWraps);
    bool RunSpan(TweenEntry& e, double p0, double p1, bool inclusiveStart, bool silent);
    bool DriveChildren(TweenEntry& e, size_t begin, size_t end, double p, bool forward, bool silent);
    bool Rewind(TweenEntry& e);
    bool Apply(TweenEntry& e, double loop, float fraction);
    // The end of a step whose values are shown: onUpdate, then onComplete once on reaching the
    // end (done); a step short of the end clears the completed mark.
    bool FinishStep(TweenEntry& e, bool done, bool silent);
    bool Call(TweenEntry& e, const std::function<void()>& fn);

    std::vector<std::unique_ptr<TweenEntry>> slots_;
    std::vector<uint32_t> free_;
    std::vector<TweenEntry*> roots_;  // top-level tweens in creation order
    std::vector<TweenEntry*> pendingFree_;
    std::vector<std::function<void()>> graveyard_;  // callbacks replaced while they might run
    int busy_ = 0;
    int stepDepth_ = 0;
    bool rootsDirty_ = false;
};

}  // namespace engine
