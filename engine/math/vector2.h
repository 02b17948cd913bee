/*
 * Holds two floats as a plain value and supplies the arithmetic, interpolation and angle maths on
 * them. Compound operators change the vector in place, while the free operators and the static
 * functions return new values and leave their arguments alone. Functions that divide by a length
 * check for a tiny or zero length first. The division operators have no such check, so their
 * callers must pass a non-zero divisor.
 */
#pragma once
// 2D vector for UI, input and planar gameplay maths.

#include "engine/math/mathf.h"

namespace engine {

struct Vector2 {
  float x = 0.0f, y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float px, float py) : x(px), y(py) {}

  // Out-of-range indices clamp to the nearest component instead of touching other memory.
  constexpr float& operator[](int i) { return i <= 0 ? x : y; }
  constexpr float operator[](int i) const { return i <= 0 ? x : y; }

  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }

  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Zero below length 1e-5, so a tiny jitter never becomes a unit direction.
  Vector2 normalized() const {
    const float m = magnitude();
    // A NaN length also fails this comparison, so a vector with a NaN component normalizes to
    // zero.
    return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
  }
  void Normalize() { *this = normalized(); }

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) {
    return Vector2(a.x - b.x, a.y - b.y).magnitude();
  }
  // t outside 0..1 extrapolates: from 0 to 10, t = 1.5 gives 15. Lerp clamps t first.
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  // Never overshoots for a positive step: from (0, 0) to (3, 4) with a step of 2 the distance is 5
  // and the result (1.2, 1.6). A negative step moves away from the target.
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const Vector2 d(target.x - current.x, target.y - current.y);
    const float dist = d.magnitude();
    // The zero test matters for a negative step, where equal points would otherwise reach 0 / 0
    // below.
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return {current.x + d.x / dist * maxDistanceDelta, current.y + d.y / dist * maxDistanceDelta};
  }
  // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
  static float Angle(const Vector2& from, const Vector2& to) {
    if (from.magnitude() < 1e-5f || to.magnitude() < 1e-5f) return 0.0f;
    // Cross and dot both carry the product of the two lengths, which cancels in atan2, so neither
    // input needs normalizing: (1, 0) and (0, 2) give atan2(2, 0), 90 degrees.
    const float cross = from.x * to.y - from.y * to.x;
    return std::atan2(std::fabs(cross), Dot(from, to)) * Mathf::Rad2Deg;
  }
  // Positive when to is counter-clockwise from from.
  static float SignedAngle(const Vector2& from, const Vector2& to) {
    const float cross = from.x * to.y - from.y * to.x;
    return Angle(from, to) * Mathf::Sign(cross);
  }
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  // Works per component, so the result can equal neither input: (1, 5) and (3, 2) give (1, 2).
  static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
  }
  static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
  }
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    // Without this a limit of -2 would square to 4 and let vectors up to length 2 through.
    maxLength = Mathf::Max(0.0f, maxLength);
    if (v.sqrMagnitude() <= maxLength * maxLength) return v;
    const Vector2 n = v.normalized();
    return {n.x * maxLength, n.y * maxLength};
  }
  // v turned 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
  // normal must have unit length, or the result is scaled wrongly. (1, -1) against (0, 1) has f =
  // 2 and gives (1, 1).
  static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& normal) {
    const float f = -2.0f * Dot(normal, inDirection);
    return {inDirection.x + f * normal.x, inDirection.y + f * normal.y};
  }
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator*(const Vector2& v, float s) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator*(float s, const Vector2& v) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator/(const Vector2& v, float s) { return {v.x / s, v.y / s}; }
// Exact comparison without tolerance; results of different calculations may differ by rounding,
// and NaN equals nothing.
constexpr bool operator==(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

}  // namespace engine
