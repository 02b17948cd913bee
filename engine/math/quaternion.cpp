#include "engine/math/quaternion.h"

namespace engine {

namespace {
constexpr float kZeroLength = 1e-5f;

// Degrees wrapped into [0, 360); rounding that lands on 360 reads as 0.
float WrapDegrees(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r + 0.0f;  // turns -0 into +0
}

// Quaternion of an orthonormal basis given as columns (right, up, forward).
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Pick the largest diagonal term so the square root never sees a near-zero argument.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Quaternion::Normalize(q);
}
}  // namespace

namespace {
// AngleAxis about a world axis (ax, ay, az one of the unit axes): the same numbers, without
// normalising an axis that is unit already. sin(+-0) is +-0 and cos(+-0) is 1, so an axis left
// unturned (most of them, in offsets and poses) skips the library call.
Quaternion AboutWorldAxis(float angleDeg, float ax, float ay, float az) {
  const float half = angleDeg * Mathf::Deg2Rad * 0.5f;
  if (half == 0.0f) return {ax * half, ay * half, az * half, 1.0f};
  const float s = std::sin(half);
  return {ax * s, ay * s, az * s, std::cos(half)};
}
}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  return AboutWorldAxis(yDeg, 0, 1, 0) * AboutWorldAxis(xDeg, 1, 0, 0) * AboutWorldAxis(zDeg, 0, 0, 1);
}

Vector3 Quaternion::eulerAngles() const {
  const Quaternion q = normalized();
  // Entries of R = Ry * Rx * Rz that carry x and z:
  //   m12 = -sin x, m10 = cos x sin z, m11 = cos x cos z.
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
  const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  const float cosX = std::sqrt(m10 * m10 + m11 * m11);
  float ex, ez;
  if (cosX > 1e-4f) {
    ex = std::atan2(-m12, cosX);
    ez = std::atan2(m10, m11);
  } else {
    // Gimbal pole: y and z turn about the same axis, so z reads 0 and y takes the whole turn.
    ex = m12 < 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
    ez = 0.0f;
  }
  // y from what is left once z and x are undone (qy = q * qz^-1 * qx^-1): near the poles z is
  // poorly conditioned, and taking y from the remainder absorbs its error so Euler(read-back)
  // still reproduces the rotation.
  const float hx = ex * 0.5f, hz = ez * 0.5f;
  const Quaternion undoZ(0.0f, 0.0f, -std::sin(hz), std::cos(hz));
  const Quaternion undoX(-std::sin(hx), 0.0f, 0.0f, std::cos(hx));
  const Quaternion qy = q * undoZ * undoX;
  const float ey = 2.0f * std::atan2(qy.y, qy.w);
  return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
  const Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  const float half = angleDeg * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
  const Quaternion q = normalized();
  const float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
  angleDeg = 2.0f * std::atan2(s, q.w) * Mathf::Rad2Deg;
  axis = s > 1e-7f ? Vector3(q.x / s, q.y / s, q.z / s) : Vector3::right();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.magnitude() < kZeroLength) return FromToRotation(Vector3::forward(), f);
  r.Normalize();
  const Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up, const Quaternion& fallback) {
  if (forward.magnitude() < kZeroLength) return fallback;
  return LookRotation(forward, up);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
  const float d = Vector3::Dot(a, b);
  if (d < -1.0f + 1e-6f) {
    // Opposite: half a turn about any perpendicular, preferring world up so a flipped forward
    // turns around rather than rolling over.
    Vector3 axis = Vector3::ProjectOnPlane(Vector3::up(), a);
    if (axis.magnitude() < 1e-3f) axis = Vector3::ProjectOnPlane(Vector3::right(), a);
    axis.Normalize();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  // Half-way quaternion: (a x b, 1 + a.b) normalised is the rotation by the angle between.
  const Vector3 c = Vector3::Cross(a, b);
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  const float n = Dot(q, q);
  if (n < 1e-12f) return identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion end = b;
  float d = Dot(a, b);
  // Take the shorter arc.
  if (d < 0.0f) {
    end = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa, wb;
  if ((t == 0.0f || t == 1.0f) && d == d) {
    // The ends (the usual case for a constraint at full weight): the weights below come out as
    // exactly 1 and 0 on either branch (sin(0) is 0 and s / s is 1), so the trig is skipped.
    wa = 1.0f - t;
    wb = t;
  } else if (d > 0.9995f) {
    // Nearly equal: sin(theta) is too small to divide by, and a straight blend is exact enough.
    wa = 1.0f - t;
    wb = t;
  } else {
    const float theta = std::acos(Mathf::Min(d, 1.0f));
    const float s = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return Normalize({a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  const float sb = Dot(a, b) < 0.0f ? -t : t;
  const float sa = 1.0f - t;
  return Normalize({a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // The relative rotation's half-angle from atan2 keeps precision for tiny differences.
  const Quaternion r = Quaternion(-a.x, -a.y, -a.z, a.w) * b;
  const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
  return 2.0f * std::atan2(s, Mathf::Abs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  const float n = std::sqrt(Dot(q, q));
  if (n < 1e-6f) return identity();
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

}  // namespace engine
