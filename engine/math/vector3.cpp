#include "engine/math/vector3.h"

namespace engine {

namespace {
constexpr float kZeroLength = 1e-5f;

// v rotated by angle (radians) about a unit axis (Rodrigues).
Vector3 RotateAbout(const Vector3& v, const Vector3& axis, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return v * c + Vector3::Cross(axis, v) * s + axis * (Vector3::Dot(axis, v) * (1.0f - c));
}

// Any unit vector perpendicular to dir (unit); prefers the horizontal plane's up.
Vector3 AnyPerpendicular(const Vector3& dir) {
  Vector3 p = Vector3::Cross(dir, Vector3::up());
  if (p.sqrMagnitude() < 1e-6f) p = Vector3::Cross(dir, Vector3::right());
  return p.normalized();
}

// Turns unit direction a towards unit direction b by angle (radians), through the plane
// containing both; opposite directions turn about a stable perpendicular.
Vector3 TurnTowards(const Vector3& a, const Vector3& b, float angle) {
  Vector3 axis = Vector3::Cross(a, b);
  if (axis.sqrMagnitude() < 1e-12f) axis = AnyPerpendicular(a);
  return RotateAbout(a, axis.normalized(), angle).normalized();
}
}  // namespace

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 d = target - current;
  const float dist = d.magnitude();
  if (dist <= maxDistanceDelta || dist == 0.0f) return target;
  return current + d / dist * maxDistanceDelta;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  if (from.magnitude() < kZeroLength || to.magnitude() < kZeroLength) return 0.0f;
  // atan2 of |cross| and dot stays accurate for tiny and near-opposite angles, unlike acos.
  return std::atan2(Cross(from, to).magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
  const float sqr = onNormal.sqrMagnitude();
  if (sqr < kZeroLength * kZeroLength) return zero();
  return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  const float sqr = planeNormal.sqrMagnitude();
  if (sqr < kZeroLength * kZeroLength) return v;
  return v - planeNormal * (Dot(v, planeNormal) / sqr);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  maxLength = Mathf::Max(0.0f, maxLength);
  if (v.sqrMagnitude() <= maxLength * maxLength) return v;
  return v.normalized() * maxLength;
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  const float la = a.magnitude();
  const float lb = b.magnitude();
  if (la < kZeroLength || lb < kZeroLength) return LerpUnclamped(a, b, t);
  const Vector3 da = a / la;
  const Vector3 db = b / lb;
  const float angle = Angle(da, db) * Mathf::Deg2Rad;
  return TurnTowards(da, db, angle * t) * Mathf::LerpUnclamped(la, lb, t);
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
  const float lc = current.magnitude();
  const float lt = target.magnitude();
  if (lc < kZeroLength || lt < kZeroLength) return MoveTowards(current, target, maxMagnitudeDelta);
  const Vector3 dc = current / lc;
  const Vector3 dt = target / lt;
  const float angle = Angle(dc, dt) * Mathf::Deg2Rad;
  // A negative delta turns away, but never past the opposite direction.
  const float step = Mathf::Clamp(maxRadiansDelta, angle - Mathf::PI, angle);
  const Vector3 dir = step >= angle ? dt : TurnTowards(dc, dt, step);
  return dir * Mathf::MoveTowards(lc, lt, maxMagnitudeDelta);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float deltaTime, float maxSpeed) {
  if (!(deltaTime > 0.0f)) return current;
  // Same spring as Mathf::SmoothDamp, with the speed limit on the vector's length.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector3 originalTarget = target;
  const float maxChange = Mathf::Max(0.0f, maxSpeed) * smoothTime;
  const Vector3 change = ClampMagnitude(current - target, maxChange);
  const Vector3 limitedTarget = current - change;
  const Vector3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  Vector3 output = limitedTarget + (change + temp) * decay;
  // Never overshoot the real target: land on it and stop.
  if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    velocity = zero();
  }
  return output;
}

}  // namespace engine
