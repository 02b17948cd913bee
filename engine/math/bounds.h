#pragma once
// Axis-aligned box stored as centre and half-size.

#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size; never negative when built through this API

  constexpr Bounds() = default;
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(AbsHalf(size)) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  void SetMinMax(const Vector3& mn, const Vector3& mx);

  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  // Grows the size (not the extents) by amount on every axis; shrinking stops at zero.
  void Expand(float amount);
  void Expand(const Vector3& amount);

  // Faces count as inside.
  bool Contains(const Vector3& point) const;
  // Touching faces count as intersecting.
  bool Intersects(const Bounds& other) const;
  // point itself when inside, else the nearest point on the surface.
  Vector3 ClosestPoint(const Vector3& point) const;
  float SqrDistance(const Vector3& point) const;
  // Entry distance along the ray (0 when it starts inside); false when it misses.
  bool IntersectRay(const Ray& ray, float& distance) const;

 private:
  static Vector3 AbsHalf(const Vector3& s) {
    return {Mathf::Abs(s.x) * 0.5f, Mathf::Abs(s.y) * 0.5f, Mathf::Abs(s.z) * 0.5f};
  }
};

inline bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
inline bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

}  // namespace engine
