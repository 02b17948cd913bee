// How a tween's clock turns into values and callbacks. A plain tween is a pure function of its
// clock. A sequence keeps its place (loop and time into it) and moves it span by span, so that
// callbacks fire exactly once per pass and the tweens around them are shown at the callback's
// time before it runs.
#include <algorithm>
#include <cmath>

#include "engine/tween/tween_entry.h"
#include "engine/tween/tween_system.h"

namespace engine {

namespace {

int Components(TweenValueKind kind) {
    switch (kind) {
        case TweenValueKind::Float: return 1;
        case TweenValueKind::Vector2: return 2;
        case TweenValueKind::Vector3: return 3;
        case TweenValueKind::Color: return 4;
        default: return 0;
    }
}

bool OddLoop(double loop) { return std::fmod(loop, 2.0) >= 1.0; }

bool BackwardLoop(const TweenEntry& e, double loop) { return e.loopType == LoopType::Yoyo && OddLoop(loop); }

// Nested sequences are driven by their parent's clock, which never jumps more than one of the
// parent's loops at a time; this bounds their wraps all the same.
constexpr int kChildWraps = 1 << 16;

}  // namespace

bool TweenSystem::Call(TweenEntry& e, const std::function<void()>& fn) {
    if (fn) fn();
    return e.alive;
}

bool TweenSystem::Goto(TweenEntry& e, double x, bool silent, int maxWraps) {
    return e.isSequence ? GotoSequence(e, x, silent, maxWraps) : GotoTween(e, x, silent);
}

bool TweenSystem::FinishStep(TweenEntry& e, bool done, bool silent) {
    if (!silent && !Call(e, e.onUpdate)) return false;
    if (!done) {
        e.complete = false;
        return true;
    }
    if (e.complete) return true;
    e.complete = true;
    return silent || Call(e, e.onComplete);
}

// ---- plain tweens --------------------------------------------------------------------------

bool TweenSystem::GotoTween(TweenEntry& e, double x, bool silent) {
    if (!(x >= 0)) x = 0;
    x = std::min(x, e.fullLength());
    e.elapsed = x;
    const double t = x - e.delay;
    if (t < 0 && !e.started) return true;  // still waiting out the delay
    if (!OwnObjectsAlive(e)) {
        KillEntry(Root(e), false);
        return false;
    }
    if (t < 0) {  // rewound into the delay
        e.complete = false;
        return Apply(e, 0, 0.0f);
    }
    if (!e.started) {
        e.started = true;
        if (e.get) e.start = e.get();
        if (!e.alive) return false;
    }
    const double length = e.duration;
    const bool done = !e.endless() && t >= length * e.loops;
    double loop = 0;
    float fraction = 1;
    if (done) {
        loop = std::max(e.loops - 1, 0);
    } else if (length > 0) {
        loop = std::floor(t / length);
        fraction = static_cast<float>((t - loop * length) / length);
    }
    if (!Apply(e, loop, fraction)) return false;
    return FinishStep(e, done, silent);
}

bool TweenSystem::Apply(TweenEntry& e, double loop, float fraction) {
    if (e.kind == TweenValueKind::None || !e.set) return true;
    const float eased = EaseValue(e.ease, BackwardLoop(e, loop) ? 1.0f - fraction : fraction);
    const double steps = e.loopType == LoopType::Incremental ? loop : 0.0;
    TweenValue out;
    if (e.kind == TweenValueKind::Rotation) {
        const Quaternion q0 = UnpackTweenValue<Quaternion>(e.start);
        const Quaternion q1 = UnpackTweenValue<Quaternion>(e.end);
        Quaternion q = eased == 1.0f ? q1 : (eased == 0.0f ? q0 : Quaternion::SlerpUnclamped(q0, q1, eased));
        if (steps > 0) {
            // Each loop adds the whole turn once more on top.
            float angle = 0;
            Vector3 axis;
            (q1 * Quaternion::Inverse(q0)).ToAngleAxis(angle, axis);
            const float turned = static_cast<float>(std::fmod(static_cast<double>(angle) * steps, 360.0));
            q = Quaternion::AngleAxis(turned, axis) * q;
        }
        out = PackTweenValue(q);
    } else {
        const int n = Components(e.kind);
        for (int i = 0; i < n; ++i) {
            float a = e.start.v[i];
            float b = e.end.v[i];
            if (steps > 0) {
                const float change = b - a;
                a += static_cast<float>(change * steps);
                b += static_cast<float>(change * steps);
            }
            // Exact at both ends, and monotonic in between (unlike (1 - t) * a + t * b).
            out.v[i] = eased == 1.0f ? b : a + (b - a) * eased;
        }
    }
    e.set(out);
    return e.alive;
}

// ---- sequences -----------------------------------------------------------------------------

bool TweenSystem::GotoSequence(TweenEntry& e, double x, bool silent, int maxWraps) {
    if (!(x >= 0)) x = 0;
    x = std::min(x, e.fullLength());
    const double t1 = x - e.delay;
    if (t1 < 0 && !e.started) {
        e.elapsed = x;
        return true;
    }
    if (!OwnObjectsAlive(e)) {
        KillEntry(Root(e), false);
        return false;
    }
    if (!e.started) {
        e.started = true;
        e.loop = 0;
        e.pos = 0;
        e.fresh = true;
    }
    const double t0 = std::max(e.elapsed - e.delay, 0.0);
    const double target = std::max(t1, 0.0);
    const bool ok = target >= t0 ? Advance(e, target - t0, silent, maxWraps) : Retreat(e, t0 - target, silent, maxWraps);
    if (!ok) return false;
    // Where the timeline really is: a step that would wrap too often drops the rest.
    e.elapsed = t1 < 0 ? x : e.delay + e.loop * e.duration + e.pos;
    const bool done = !e.endless() && e.loop + 1 >= e.loops && e.pos >= e.duration && !e.fresh;
    return FinishStep(e, done, silent);
}

bool TweenSystem::Advance(TweenEntry& e, double d, bool silent, int maxWraps) {
    if (d <= 0 && !e.fresh) return true;
    const double length = e.duration;
    if (!(length > 0)) {
        // Nothing to play through: one pass per step, all of a finite count at once.
        if (!e.fresh) {
            if (!e.endless()) return true;
            ++e.loop;
            if (!Rewind(e)) return false;
        }
        e.fresh = false;
        if (!RunSpan(e, 0, 0, true, silent)) return false;
        e.pos = 0;
        if (!e.endless()) e.loop = std::max(e.loops - 1, 0);
        return true;
    }
    int wraps = 0;
    for (;;) {
        if (e.pos >= length && !e.fresh) {
            if (!e.endless() && e.loop + 1 >= e.loops) break;  // the last loop is over
            if (d <= 0 || ++wraps > maxWraps) break;
            ++e.loop;
            e.pos = 0;
            if (e.loopType != LoopType::Yoyo) {
                if (!Rewind(e)) return false;
                e.fresh = true;
            }
        }
        const double u0 = e.pos;
        const double u1 = d >= length - u0 ? length : u0 + d;
        const bool back = BackwardLoop(e, e.loop);
        const bool inclusive = e.fresh;
        e.fresh = false;
        if (!RunSpan(e, back ? length - u0 : u0, back ? length - u1 : u1, inclusive, silent)) return false;
        e.pos = u1;
        d -= u1 - u0;
        if (d <= 0) break;
    }
    return true;
}

bool TweenSystem::Retreat(TweenEntry& e, double d, bool silent, int maxWraps) {
    const double length = e.duration;
    if (!(length > 0)) {
        if (!Rewind(e)) return false;
        e.loop = 0;
        e.pos = 0;
    } else {
        int wraps = 0;
        while (d > 0) {
            if (e.pos <= 0) {
                if (e.loop == 0 || ++wraps > maxWraps) break;
                --e.loop;
                e.pos = length;
                // Back from the start of a restarted loop to the end of the one before it.
                if (e.loopType != LoopType::Yoyo && !RunSpan(e, 0, length, true, true)) return false;
            }
            const double u0 = e.pos;
            const double u1 = d >= u0 ? 0 : u0 - d;
            const bool back = BackwardLoop(e, e.loop);
            if (!RunSpan(e, back ? length - u0 : u0, back ? length - u1 : u1, false, silent)) return false;
            e.pos = u1;
            d -= u0 - u1;
        }
    }
    e.complete = false;
    if (e.loop == 0 && e.pos <= 0) e.fresh = true;  // back at the origin: a new pass starts here
    return true;
}

// Plays the timeline from p0 to p1 within one loop (either direction). Callbacks in the span
// fire in timeline order; before each, the tweens that come before it are shown at its time.
bool TweenSystem::RunSpan(TweenEntry& e, double p0, double p1, bool inclusiveStart, bool silent) {
    const size_t n = e.items.size();
    const bool forward = p1 >= p0;
    if (!silent) {
        for (size_t k = 0; k < n; ++k) {
            const size_t i = forward ? k : n - 1 - k;
            const SequenceItem& item = e.items[i];
            if (item.child) continue;
            const bool started = forward ? item.at > p0 : item.at < p0;
            const bool within = forward ? item.at <= p1 : item.at >= p1;
            if (!((started || (inclusiveStart && item.at == p0)) && within)) continue;
            if (forward ? !DriveChildren(e, 0, i, item.at, true, false)
                        : !DriveChildren(e, i + 1, n, item.at, false, false))
                return false;
            if (!Call(e, e.items[i].callback)) return false;
        }
    }
    return DriveChildren(e, 0, n, p1, forward, silent);
}

bool TweenSystem::DriveChildren(TweenEntry& e, size_t begin, size_t end, double p, bool forward, bool silent) {
    for (size_t k = begin; k < end; ++k) {
        const size_t i = forward ? k : end - 1 - (k - begin);
        const SequenceItem& item = e.items[i];
        TweenEntry* c = item.child;
        if (!c) continue;
        double local = p - item.at;
        if (local < 0) {
            if (!c->started) continue;  // not reached yet
            local = 0;
        }
        local = std::min(local, item.length);
        // Already there. A child at its end must also be complete (a zero-length tween is at
        // its start and its end at once), and a sequence back at its origin must replay it.
        if (c->started && local == c->elapsed && (c->complete || local < item.length) &&
            !(c->isSequence && c->fresh))
            continue;
        if (!Goto(*c, local, silent, kChildWraps)) return false;
    }
    return e.alive;
}

// Puts every started child back at its start, last first, without callbacks: what a sequence
// does when it restarts a loop.
bool TweenSystem::Rewind(TweenEntry& e) {
    for (size_t k = e.items.size(); k-- > 0;) {
        TweenEntry* c = e.items[k].child;
        if (!c || !c->started) continue;
        if (c->isSequence) {
            if (!Goto(*c, 0, true, kChildWraps)) return false;
            continue;
        }
        if (!OwnObjectsAlive(*c)) {
            KillEntry(Root(*c), false);
            return false;
        }
        c->elapsed = 0;
        c->complete = false;
        if (!Apply(*c, 0, 0.0f)) return false;
    }
    return e.alive;
}

}  // namespace engine
