/*
 * Builds the transform tweens, delayed calls and sequences, and passes bulk kills and queries on
 * to the current world's TweenSystem. A transform factory turns down a null pointer, then gives
 * detail::Make a getter, a setter, an end value and the transform itself as target. The lambdas
 * hold the raw pointer and outlive the call, so they rely on that target to end the tween along
 * with its transform.
 */
#include "engine/tween/tweens.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine::Tweens {

namespace detail {

// Looked up afresh on every call, so a tween lands in whichever world is current when its factory
// runs.
TweenSystem& System() { return World::current().GetSystem<TweenSystem>(); }

void WarnNull(const char* factory) {
    Log::Warning(Log::Str("Tweens::", factory, " was given no object; no tween made"));
}

}  // namespace detail

namespace {

// One axis of a position, the other two read afresh at every step so other motion survives.
template <bool Local>
Tween MoveAxis(const char* name, Transform* t, int axis, float end, float duration) {
    if (!t) {
        detail::WarnNull(name);
        return {};
    }
    // Both lambdas copy t and axis, because they run long after this call has returned.
    return detail::Make<float>(
        [t, axis] { return (Local ? t->localPosition() : t->position())[axis]; },
        [t, axis](float v) {
            // With the position at (1, 2, 3), axis 1 and v = 4, this writes back (1, 4, 3).
            Vector3 p = Local ? t->localPosition() : t->position();
            p[axis] = v;
            if (Local) {
                t->setLocalPosition(p);
            } else {
                t->setPosition(p);
            }
        },
        end, duration, t);
}

}  // namespace

Tween Move(Transform* t, const Vector3& end, float duration) {
    if (!t) {
        detail::WarnNull("Move");
        return {};
    }
    // The setter writes all three axes, so a MoveX running on the same transform is overwritten by
    // whichever of the two steps later.
    return detail::Make<Vector3>([t] { return t->position(); }, [t](const Vector3& p) { t->setPosition(p); }, end,
                                 duration, t);
}

Tween LocalMove(Transform* t, const Vector3& end, float duration) {
    if (!t) {
        detail::WarnNull("LocalMove");
        return {};
    }
    return detail::Make<Vector3>([t] { return t->localPosition(); },
                                 [t](const Vector3& p) { t->setLocalPosition(p); }, end, duration, t);
}

Tween MoveX(Transform* t, float end, float duration) { return MoveAxis<false>("MoveX", t, 0, end, duration); }
Tween MoveY(Transform* t, float end, float duration) { return MoveAxis<false>("MoveY", t, 1, end, duration); }
Tween MoveZ(Transform* t, float end, float duration) { return MoveAxis<false>("MoveZ", t, 2, end, duration); }
Tween LocalMoveX(Transform* t, float end, float duration) { return MoveAxis<true>("LocalMoveX", t, 0, end, duration); }
Tween LocalMoveY(Transform* t, float end, float duration) { return MoveAxis<true>("LocalMoveY", t, 1, end, duration); }
Tween LocalMoveZ(Transform* t, float end, float duration) { return MoveAxis<true>("LocalMoveZ", t, 2, end, duration); }

Tween RotateQuaternion(Transform* t, const Quaternion& end, float duration) {
    if (!t) {
        // Rotate and RotateQuaternion both end up here, and the warning says Rotate for either.
        detail::WarnNull("Rotate");
        return {};
    }
    // The end is normalized because slerp works on unit quaternions and a caller may pass any
    // length.
    return detail::Make<Quaternion>([t] { return t->rotation(); }, [t](const Quaternion& q) { t->setRotation(q); },
                                    end.normalized(), duration, t);
}

Tween LocalRotateQuaternion(Transform* t, const Quaternion& end, float duration) {
    if (!t) {
        detail::WarnNull("LocalRotate");
        return {};
    }
    return detail::Make<Quaternion>([t] { return t->localRotation(); },
                                    [t](const Quaternion& q) { t->setLocalRotation(q); }, end.normalized(), duration,
                                    t);
}

// The angles become a quaternion before the tween exists, so full turns are lost: from 0, an end
// of 350 degrees about one axis turns 10 degrees backwards, and 360 does not turn at all. The null
// check is left to RotateQuaternion.
Tween Rotate(Transform* t, const Vector3& endEuler, float duration) {
    return RotateQuaternion(t, Quaternion::Euler(endEuler), duration);
}

Tween LocalRotate(Transform* t, const Vector3& endEuler, float duration) {
    return LocalRotateQuaternion(t, Quaternion::Euler(endEuler), duration);
}

Tween Scale(Transform* t, const Vector3& end, float duration) {
    if (!t) {
        detail::WarnNull("Scale");
        return {};
    }
    return detail::Make<Vector3>([t] { return t->localScale(); }, [t](const Vector3& s) { t->setLocalScale(s); },
                                 end, duration, t);
}

// Uniform scale; the vector overload does the null check.
Tween Scale(Transform* t, float end, float duration) { return Scale(t, Vector3(end, end, end), duration); }

Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    return detail::System().CreateDelayedCall(delay, std::move(fn), ignoreTimeScale);
}

// The return type needs its engine:: prefix, since inside this namespace the function's own name
// hides the type.
engine::Sequence Sequence() { return detail::System().CreateSequence(); }

int Kill(const Object* target, bool complete) {
    // FindSystem may give null, and with no tween system there is nothing to kill, so the count is
    // 0.
    TweenSystem* s = World::current().FindSystem<TweenSystem>();
    return s ? s->Kill(target, complete) : 0;
}

int KillAll(bool complete) {
    TweenSystem* s = World::current().FindSystem<TweenSystem>();
    return s ? s->KillAll(complete) : 0;
}

bool IsTweening(const Object* target) {
    const TweenSystem* s = World::current().FindSystem<TweenSystem>();
    // The null test must come first; without a system the answer is false.
    return s && s->IsTweening(target);
}

}  // namespace engine::Tweens
