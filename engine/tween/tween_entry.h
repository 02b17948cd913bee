#pragma once
// Internal to engine/tween: the pooled record behind a tween handle.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_value.h"

namespace engine {

struct TweenEntry;

struct SequenceItem {
    double at = 0;                // start within one loop of the sequence, seconds
    double length = 0;            // the child's delay and loops together; 0 for a callback
    TweenEntry* child = nullptr;  // null for a callback
    std::function<void()> callback;
};

struct TweenEntry {
    // ---- identity ----
    uint64_t serial = 0;  // 0 while the record is free
    uint32_t slot = 0;
    bool alive = false;
    bool isSequence = false;
    TweenEntry* parent = nullptr;  // the sequence driving it, if any

    // ---- settings ----
    Ease ease = Ease::Unset;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // -1 endless
    float delay = 0;
    double duration = 0;  // one loop, seconds
    bool realTime = false;
    bool autoKill = true;
    int sceneLoad = 0;  // the world's scene-load count when made: a load ends tweens quietly

    // ---- state ----
    bool playing = true;
    bool started = false;  // past the delay once: start value taken
    bool complete = false;
    double elapsed = 0;  // own clock, delay included, all loops
    // A top-level tween being stepped: Complete, Restart and Kill(true) asked for by its own
    // callbacks wait until the step has finished, so no callback fires twice.
    bool stepping = false;
    uint8_t pending = 0;  // TweenEntry::kPending* bits
    static constexpr uint8_t kPendingRestart = 1, kPendingComplete = 2, kPendingKill = 4;

    // ---- value (plain tweens) ----
    TweenValueKind kind = TweenValueKind::None;
    TweenValue start;
    TweenValue end;
    TweenGetter get;
    TweenSetter set;
    std::shared_ptr<ObjectAnchor> target;
    std::shared_ptr<ObjectAnchor> link;

    // ---- timeline (sequences) ----
    std::vector<SequenceItem> items;  // sorted by `at`, insertion order among equals
    double lastAddedAt = 0;
    int loop = 0;        // loop being played
    double pos = 0;      // time into that loop, counted forwards even on a backward yoyo loop
    bool fresh = true;   // at the very start of a pass: callbacks at that exact time still fire

    std::function<void()> onComplete;
    std::function<void()> onKill;
    std::function<void()> onUpdate;

    bool endless() const { return loops < 0; }
    // Delay and every loop; endless tweens report a huge value.
    double fullLength() const {
        if (endless()) return 1e300;
        return static_cast<double>(delay) + duration * loops;
    }
};

}  // namespace engine
