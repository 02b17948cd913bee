#pragma once
// Making tweens: the factories below create them in the current world's TweenSystem and hand
// back a handle. Unless told otherwise a tween eases out (quadratic), runs on scaled time and
// is removed when it completes (see tween.h for the whole life of a tween).
//
//   Tweens::LocalMove(mobile, Vector3::zero(), 2.0f).OnComplete([this] { ... }).SetLink(this);
//   Tweens::Fade(icon, 1.0f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
//
// The transform and UI factories make their object the tween's target, so the tween dies with
// it and Tweens::Kill(object) finds it. Callbacks that touch a component should SetLink it.
// A null object is refused with a warning and gives an inactive handle.
#include <concepts>
#include <functional>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tween_value.h"

namespace engine {

class Transform;

// What the templated factories look for on an object (UI images, texts, canvas groups, rects).
template <class T>
concept HasTweenColor = requires(T& t, const Color& c) {
    { t.color() } -> std::convertible_to<Color>;
    t.setColor(c);
};
template <class T>
concept HasTweenAlpha = requires(T& t, float a) {
    { t.alpha() } -> std::convertible_to<float>;
    t.setAlpha(a);
};
template <class T>
concept HasTweenFill = requires(T& t, float f) {
    { t.fillAmount() } -> std::convertible_to<float>;
    t.setFillAmount(f);
};
template <class T>
concept HasTweenAnchoredPosition = requires(T& t, const Vector2& p) {
    { t.anchoredPosition() } -> std::convertible_to<Vector2>;
    t.setAnchoredPosition(p);
};

namespace Tweens {

namespace detail {
TweenSystem& System();
void WarnNull(const char* factory);

template <class T>
const Object* TargetOf(T* p) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return p;
    } else {
        return nullptr;
    }
}

template <class V, class G, class S>
Tween Make(G&& getter, S&& setter, const V& end, float duration, const Object* target) {
    return System().CreateTween(
        TweenValueKindOf<V>(), PackTweenValue(end), duration,
        [g = std::forward<G>(getter)]() mutable { return PackTweenValue(static_cast<V>(g())); },
        [s = std::forward<S>(setter)](const TweenValue& v) mutable { s(UnpackTweenValue<V>(v)); }, target);
}
}  // namespace detail

// ---- values through a getter and a setter --------------------------------------------------
// The getter is read once, when the tween starts (after its delay); the setter runs every step.

template <class G, class S>
    requires std::invocable<G&> && std::invocable<S&, float>
Tween To(G getter, S setter, float endValue, float duration) {
    return detail::Make<float>(std::move(getter), std::move(setter), endValue, duration, nullptr);
}
template <class G, class S>
    requires std::invocable<G&> && std::invocable<S&, Vector2>
Tween To(G getter, S setter, const Vector2& endValue, float duration) {
    return detail::Make<Vector2>(std::move(getter), std::move(setter), endValue, duration, nullptr);
}
template <class G, class S>
    requires std::invocable<G&> && std::invocable<S&, Vector3>
Tween To(G getter, S setter, const Vector3& endValue, float duration) {
    return detail::Make<Vector3>(std::move(getter), std::move(setter), endValue, duration, nullptr);
}
template <class G, class S>
    requires std::invocable<G&> && std::invocable<S&, Color>
Tween To(G getter, S setter, const Color& endValue, float duration) {
    return detail::Make<Color>(std::move(getter), std::move(setter), endValue, duration, nullptr);
}

// ---- transforms ----------------------------------------------------------------------------

Tween Move(Transform* t, const Vector3& end, float duration);
Tween MoveX(Transform* t, float end, float duration);
Tween MoveY(Transform* t, float end, float duration);
Tween MoveZ(Transform* t, float end, float duration);
Tween LocalMove(Transform* t, const Vector3& end, float duration);
Tween LocalMoveX(Transform* t, float end, float duration);
Tween LocalMoveY(Transform* t, float end, float duration);
Tween LocalMoveZ(Transform* t, float end, float duration);
// To euler angles (degrees), along the shortest arc from wherever the rotation is at the start.
Tween Rotate(Transform* t, const Vector3& endEuler, float duration);
Tween RotateQuaternion(Transform* t, const Quaternion& end, float duration);
Tween LocalRotate(Transform* t, const Vector3& endEuler, float duration);
Tween LocalRotateQuaternion(Transform* t, const Quaternion& end, float duration);
// Local scale.
Tween Scale(Transform* t, const Vector3& end, float duration);
Tween Scale(Transform* t, float end, float duration);

// ---- anything with a colour, an alpha, a fill amount or an anchored position ---------------

// The alpha of obj's colour (color()/setColor(Color), red, green and blue left as they are at
// each step), or its alpha()/setAlpha(float) when it has no colour.
template <class T>
    requires HasTweenColor<T> || HasTweenAlpha<T>
Tween Fade(T* obj, float endAlpha, float duration) {
    if (!obj) {
        detail::WarnNull("Fade");
        return {};
    }
    if constexpr (HasTweenColor<T>) {
        return detail::Make<float>([obj] { return static_cast<Color>(obj->color()).a; },
                                   [obj](float a) {
                                       Color c = obj->color();
                                       c.a = a;
                                       obj->setColor(c);
                                   },
                                   endAlpha, duration, detail::TargetOf(obj));
    } else {
        return detail::Make<float>([obj] { return static_cast<float>(obj->alpha()); },
                                   [obj](float a) { obj->setAlpha(a); }, endAlpha, duration,
                                   detail::TargetOf(obj));
    }
}

// The alpha through a colour getter and setter.
template <class G, class S>
    requires std::invocable<G&> && std::invocable<S&, Color>
Tween Fade(G getter, S setter, float endAlpha, float duration) {
    return detail::Make<float>([getter]() mutable { return static_cast<Color>(getter()).a; },
                               [getter, setter](float a) mutable {
                                   Color c = getter();
                                   c.a = a;
                                   setter(c);
                               },
                               endAlpha, duration, nullptr);
}

template <class T>
    requires HasTweenFill<T>
Tween FillAmount(T* obj, float end, float duration) {
    if (!obj) {
        detail::WarnNull("FillAmount");
        return {};
    }
    return detail::Make<float>([obj] { return static_cast<float>(obj->fillAmount()); },
                               [obj](float f) { obj->setFillAmount(f); }, end, duration, detail::TargetOf(obj));
}

// A rect's anchored position, in canvas units (not snapped to whole units).
template <class T>
    requires HasTweenAnchoredPosition<T>
Tween AnchorPos(T* obj, const Vector2& end, float duration) {
    if (!obj) {
        detail::WarnNull("AnchorPos");
        return {};
    }
    return detail::Make<Vector2>([obj] { return static_cast<Vector2>(obj->anchoredPosition()); },
                                 [obj](const Vector2& p) { obj->setAnchoredPosition(p); }, end, duration,
                                 detail::TargetOf(obj));
}

// ---- calls, sequences, bulk control ---------------------------------------------------------

// Calls fn once, delay seconds from now (real seconds when ignoreTimeScale). It is a tween:
// Kill() cancels it, SetLink ties it to the component fn belongs to.
Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = false);

engine::Sequence Sequence();

// Kills every tween and sequence working on target (see tween.h); returns how many. The target
// is matched exactly: a game object is not its transform, nor its image.
int Kill(const Object* target, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(const Object* target);

}  // namespace Tweens
}  // namespace engine
