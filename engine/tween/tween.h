#pragma once
// Handles to the tweens and sequences that the world's TweenSystem runs. A handle is an id, not
// a pointer: once its tween has completed (and been removed) or been killed it reads inactive
// and every call on it does nothing, so a component may keep one long after the tween is gone.
// Handles act on the current world's tween system.
//
// Life of a tween: it waits out its delay, takes its start value from the getter, plays its
// loops and completes; completion fires OnComplete and, with auto-kill on (the default),
// removes it, which fires OnKill. Kill(false) stops it where it is: OnKill only. Kill(true)
// jumps to the end first: OnComplete, then OnKill. An endless tween never completes by itself;
// Complete() on it finishes the loop it is in. A tween whose target (SetTarget) or link
// (SetLink) is destroyed dies quietly at its next step, with no callback at all, and it never
// touches that object again.
#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"

namespace engine {

class Object;
class TweenSystem;

enum class LoopType : uint8_t {
    Restart,      // every loop plays from the start value to the end value
    Yoyo,         // odd loops play backwards, so an even count ends at the start value
    Incremental,  // every loop continues from where the last one ended (sequences: Restart)
};

struct TweenId {
    uint32_t slot = 0;
    uint64_t serial = 0;  // 0 = no tween; never reused, not even by another world
};

// What every handle can ask and do.
class BasicTween {
public:
    BasicTween() = default;
    explicit BasicTween(TweenId id) : id_(id) {}

    TweenId id() const { return id_; }
    // Alive: not killed, and not removed after completing.
    bool IsActive() const;
    // Active, not paused and not complete (a tween still in its delay is playing).
    bool IsPlaying() const;
    // Reached its end and still kept (auto-kill off).
    bool IsComplete() const;
    // Seconds played past the delay, all loops together (0 for an inactive handle).
    float Elapsed() const;
    // Seconds of one loop, delay excluded.
    float Duration() const;
    int CompletedLoops() const;

    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    // Back to the start value and the beginning of the delay, then playing.
    void Restart();

    explicit operator bool() const { return IsActive(); }
    bool operator==(const BasicTween& other) const { return id_.serial == other.id_.serial; }

protected:
    void SetEaseImpl(Ease ease);
    void SetDelayImpl(float seconds);
    void SetLoopsImpl(int count, LoopType type);
    void SetUpdateImpl(bool ignoreTimeScale);
    void SetAutoKillImpl(bool autoKill);
    void SetTargetImpl(const Object* target);
    void SetLinkImpl(const Object* owner);
    void OnCompleteImpl(std::function<void()> fn);
    void OnKillImpl(std::function<void()> fn);
    void OnUpdateImpl(std::function<void()> fn);

    TweenId id_;
};

// The chainable settings, returning the handle's own type so chains keep going on sequences.
template <class Self>
class TweenSettings : public BasicTween {
public:
    using BasicTween::BasicTween;

    // Unset (the default) means OutQuad.
    Self& SetEase(Ease ease) { SetEaseImpl(ease); return self(); }
    // Seconds before the tween starts (and takes its start value). Set it before it starts.
    Self& SetDelay(float seconds) { SetDelayImpl(seconds); return self(); }
    // count -1 loops forever; 0 and 1 both play once.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) { SetLoopsImpl(count, type); return self(); }
    // true: run on real time, also while the time scale is 0.
    Self& SetUpdate(bool ignoreTimeScale) { SetUpdateImpl(ignoreTimeScale); return self(); }
    // false: keep the tween after it completes (it can be restarted; kill it yourself).
    Self& SetAutoKill(bool autoKill) { SetAutoKillImpl(autoKill); return self(); }
    // The object the tween works on: found by Tweens::Kill(target) and IsTweening, and the
    // tween dies with it. The transform and UI factories set it themselves.
    Self& SetTarget(const Object* target) { SetTargetImpl(target); return self(); }
    // Ties the tween's life to an object without making it the target: use the component
    // whose members the callbacks touch, so they never run after it is gone.
    Self& SetLink(const Object* owner) { SetLinkImpl(owner); return self(); }
    Self& OnComplete(std::function<void()> fn) { OnCompleteImpl(std::move(fn)); return self(); }
    Self& OnKill(std::function<void()> fn) { OnKillImpl(std::move(fn)); return self(); }
    // After every step that moved the value.
    Self& OnUpdate(std::function<void()> fn) { OnUpdateImpl(std::move(fn)); return self(); }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenSettings<Tween> {
public:
    using TweenSettings<Tween>::TweenSettings;
};

// A timeline of tweens and callbacks played as one tween. Items can only be added before the
// sequence starts, and a tween can join one sequence only, before it has started; from then on
// the sequence drives it (its own time settings no longer count and calls that control it are
// refused). Callbacks fire once per pass, in timeline order, even when one long step crosses
// several; a tween that starts where a callback sits starts after it, so it sees what the
// callback did. A restarting loop first puts its tweens back at their start; a yoyo loop plays
// the timeline backwards, passing its callbacks again. Kill(target) and a destroyed target act
// on the whole sequence when any tween inside it works on that target.
class Sequence : public TweenSettings<Sequence> {
public:
    using TweenSettings<Sequence>::TweenSettings;

    // At the current end.
    Sequence& Append(const BasicTween& tween);
    // At the start of the item added last.
    Sequence& Join(const BasicTween& tween);
    // At `time` seconds from the start (the sequence grows to hold it).
    Sequence& Insert(float time, const BasicTween& tween);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float time, std::function<void()> fn);
    Sequence& AppendInterval(float seconds);
    // Shifts everything already added later by `seconds`.
    Sequence& PrependInterval(float seconds);
};

}  // namespace engine
