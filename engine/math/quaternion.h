#pragma once
// Unit quaternion rotations. Same handedness as Vector3 (x right, y up, z forward): a positive
// angle about +y turns forward towards right, a positive angle about +x pitches forward down.
// Angles are degrees at this API.

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float px, float py, float pz, float pw) : x(px), y(py), z(pz), w(pw) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Rotates about z first, then x, then y: q = qy * qx * qz (degrees).
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
  // The angles Euler() would need to give this rotation, each in [0, 360). At the poles
  // (pitch of +-90) z reads 0 and the whole turn goes into y.
  Vector3 eulerAngles() const;

  // Identity for a (nearly) zero axis.
  static Quaternion AngleAxis(float angleDeg, const Vector3& axis);
  // angle in [0, 360]; axis is unit, +x for the identity.
  void ToAngleAxis(float& angleDeg, Vector3& axis) const;

  // Rotation whose forward is forward and whose up is as close to up as possible. A zero
  // forward gives the identity; forward parallel to up gives the shortest turn from world
  // forward, so the result does not flip with tiny changes of forward.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  // As above, but a zero forward keeps fallback (pass the current rotation).
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up, const Quaternion& fallback);
  // Shortest rotation taking from's direction to to's; identity if either is zero.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

  static Quaternion Inverse(const Quaternion& q);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalised linear blend along the shorter arc; t clamped.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
  // Angle in degrees (0..180) of the rotation taking a to b.
  static float Angle(const Quaternion& a, const Quaternion& b);
  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Identity for a (nearly) zero quaternion.
  static Quaternion Normalize(const Quaternion& q);
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }

  Quaternion& operator*=(const Quaternion& o);
};

// Hamilton product: (a * b) applies b first, then a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by q (q assumed unit).
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
  const Vector3 u(q.x, q.y, q.z);
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

inline Quaternion& Quaternion::operator*=(const Quaternion& o) { return *this = *this * o; }

// Same rotation, within float noise; q and -q compare equal since they rotate identically.
inline bool operator==(const Quaternion& a, const Quaternion& b) {
  return Mathf::Abs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}
inline bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

}  // namespace engine
