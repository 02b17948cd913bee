#pragma once
// The value a tween drives, stored as up to four floats so one pooled record serves every kind:
// a float, a 2D or 3D vector, a colour, or a rotation (a quaternion, blended by slerp along the
// shorter arc). The factories in tweens.h wrap typed getters and setters into these.
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

enum class TweenValueKind : uint8_t { None, Float, Vector2, Vector3, Color, Rotation };

struct TweenValue {
    float v[4] = {0, 0, 0, 0};
};

using TweenGetter = std::function<TweenValue()>;
using TweenSetter = std::function<void(const TweenValue&)>;

inline TweenValue PackTweenValue(float f) { return {{f, 0, 0, 0}}; }
inline TweenValue PackTweenValue(const Vector2& p) { return {{p.x, p.y, 0, 0}}; }
inline TweenValue PackTweenValue(const Vector3& p) { return {{p.x, p.y, p.z, 0}}; }
inline TweenValue PackTweenValue(const Color& c) { return {{c.r, c.g, c.b, c.a}}; }
inline TweenValue PackTweenValue(const Quaternion& q) { return {{q.x, q.y, q.z, q.w}}; }

template <class T>
T UnpackTweenValue(const TweenValue& t);
template <>
inline float UnpackTweenValue<float>(const TweenValue& t) { return t.v[0]; }
template <>
inline Vector2 UnpackTweenValue<Vector2>(const TweenValue& t) { return {t.v[0], t.v[1]}; }
template <>
inline Vector3 UnpackTweenValue<Vector3>(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2]}; }
template <>
inline Color UnpackTweenValue<Color>(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2], t.v[3]}; }
template <>
inline Quaternion UnpackTweenValue<Quaternion>(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2], t.v[3]}; }

template <class T>
constexpr TweenValueKind TweenValueKindOf() {
    if constexpr (std::is_same_v<T, float>) return TweenValueKind::Float;
    else if constexpr (std::is_same_v<T, Vector2>) return TweenValueKind::Vector2;
    else if constexpr (std::is_same_v<T, Vector3>) return TweenValueKind::Vector3;
    else if constexpr (std::is_same_v<T, Color>) return TweenValueKind::Color;
    else if constexpr (std::is_same_v<T, Quaternion>) return TweenValueKind::Rotation;
    else return TweenValueKind::None;
}

}  // namespace engine
