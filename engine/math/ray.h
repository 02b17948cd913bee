#pragma once
// Half-line for probes and picking.

#include "engine/math/vector3.h"

namespace engine {

struct Ray {
  Vector3 origin;
  // Unit length; a zero direction given to the constructor stays zero.
  Vector3 direction = Vector3::forward();

  constexpr Ray() = default;
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
