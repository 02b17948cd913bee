/*
 * Box operations that work on the low and high corners and convert back to centre and half-size.
 * Growing to include a point or box goes through SetMinMax, the one place that turns corners into
 * the stored form. The queries derive the corners afresh on each call and change nothing.
 */
#include "engine/math/bounds.h"

namespace engine {

void Bounds::SetMinMax(const Vector3& mn, const Vector3& mx) {
  // Accept the corners in either order.
  const Vector3 lo = Vector3::Min(mn, mx);
  const Vector3 hi = Vector3::Max(mn, mx);
  // Corners (4,0,0) and (0,2,2) give extents (2,1,1) and centre (2,1,1).
  extents = (hi - lo) * 0.5f;
  center = lo + extents;
}

// A zero-size box still counts as a point, so its centre stays included in the result.
void Bounds::Encapsulate(const Vector3& point) {
  SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
  SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

void Bounds::Expand(float amount) { Expand(Vector3(amount, amount, amount)); }

void Bounds::Expand(const Vector3& amount) {
  // Half goes to each side, so an amount of 2 moves every face out by 1 and the centre stays put.
  extents = Vector3::Max(Vector3::zero(), extents + amount * 0.5f);
}

bool Bounds::Contains(const Vector3& p) const {
  const Vector3 lo = min();
  const Vector3 hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  const Vector3 alo = min(), ahi = max(), blo = o.min(), bhi = o.max();
  return alo.x <= bhi.x && ahi.x >= blo.x && alo.y <= bhi.y && ahi.y >= blo.y && alo.z <= bhi.z &&
         ahi.z >= blo.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const {
  const Vector3 lo = min();
  const Vector3 hi = max();
  return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

// Narrows the interval tMin..tMax axis by axis to where the ray is inside all three slabs.
// Starting tMin at 0 rejects boxes behind the origin: x from 2 to 4 seen from 0 along -1 gives
// -4..-2, which is empty. On a miss, distance is not written.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  const Vector3 lo = min();
  const Vector3 hi = max();
  float tMin = 0.0f;
  float tMax = Mathf::Infinity;
  for (int axis = 0; axis < 3; ++axis) {
    const float o = ray.origin[axis];
    const float d = ray.direction[axis];
    if (Mathf::Abs(d) < 1e-12f) {
      // Parallel to this slab: a miss unless the origin lies within it.
      if (o < lo[axis] || o > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - o) / d;
    float t1 = (hi[axis] - o) / d;
    // A negative direction component meets the high face first, so the pair is put in entry, exit
    // order.
    if (t0 > t1) {
      const float tmp = t0;
      t0 = t1;
      t1 = tmp;
    }
    tMin = Mathf::Max(tMin, t0);
    tMax = Mathf::Min(tMax, t1);
    if (tMin > tMax) return false;
  }
  distance = tMin;
  return true;
}

}  // namespace engine
