#pragma once
// Tolerance checks for the maths tests: report the whole vector on failure, not one component.

#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine::test {

inline ::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  if (Mathf::Abs(a.x - b.x) <= tol && Mathf::Abs(a.y - b.y) <= tol && Mathf::Abs(a.z - b.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                       << ", " << b.y << ", " << b.z << ")";
}

// Same rotation (q and -q are equal) within tolDeg degrees.
inline ::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float tolDeg = 0.01f) {
  const float angle = Quaternion::Angle(a, b);
  if (angle <= tolDeg) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ by " << angle << " deg: (" << a.x << ", " << a.y
                                       << ", " << a.z << ", " << a.w << ") vs (" << b.x << ", " << b.y << ", "
                                       << b.z << ", " << b.w << ")";
}

}  // namespace engine::test
