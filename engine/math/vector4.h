/*
 * Carries four floats as a plain value in which w counts like the other components: length, dot
 * product, interpolation and comparison all include it. A Vector3 converts in implicitly, whereas
 * the way back has to be spelled out because it loses w. Near-zero lengths are handled in
 * normalized(), but the division operators expect a non-zero divisor.
 */
#pragma once
// 4D vector: homogeneous points, shader parameters, packed tuning values.

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

namespace engine {

struct Vector4 {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float px, float py, float pz, float pw) : x(px), y(py), z(pz), w(pw) {}
  // Implicit on purpose: a direction lifts with w = 0.
  constexpr Vector4(const Vector3& v, float pw = 0.0f) : x(v.x), y(v.y), z(v.z), w(pw) {}  // NOLINT
  // Drops w without dividing by it, so a homogeneous point whose w is not 1 needs that division
  // done by the caller.
  constexpr Vector3 xyz() const { return {x, y, z}; }
  // Explicit, so that w cannot vanish through an unnoticed conversion.
  constexpr explicit operator Vector3() const { return {x, y, z}; }

  // Out-of-range indices clamp to the nearest component instead of touching other memory.
  constexpr float& operator[](int i) { return i <= 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  constexpr float operator[](int i) const { return i <= 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

  constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
  constexpr Vector4& operator+=(const Vector4& o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
  constexpr Vector4& operator-=(const Vector4& o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
  constexpr Vector4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
  constexpr Vector4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // w takes part in the length: (0, 0, 3, 4) has length 5 and becomes (0, 0, 0.6, 0.8). At length
  // 1e-5 or below, or with a NaN component, the result is zero.
  Vector4 normalized() const {
    const float m = magnitude();
    return m > 1e-5f ? Vector4(x / m, y / m, z / m, w / m) : Vector4();
  }
  void Normalize() { *this = normalized(); }

  static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // t is used as given, so values outside 0..1 extrapolate past a or b; Lerp limits t before
  // calling this.
  static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  // Measures over four components, so two points with the same xyz but different w are not at
  // distance zero.
  static float Distance(const Vector4& a, const Vector4& b) {
    return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).magnitude();
  }
  static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator*(const Vector4& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator*(float s, const Vector4& v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator/(const Vector4& v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
// Exact per-component equality: no tolerance for rounding, and a vector holding NaN is unequal
// even to itself.
constexpr bool operator==(const Vector4& a, const Vector4& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

}  // namespace engine
