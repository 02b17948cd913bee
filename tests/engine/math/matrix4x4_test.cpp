/*
 * Checks matrix building, inversion, projection and look-at against results worked out by hand or
 * through the separate vector and quaternion path. Comparisons use a tolerance where rotation or
 * division brings rounding. The tests share no state, and input that has no valid matrix is pinned
 * to a fixed result, either zero or identity.
 */
#include <gtest/gtest.h>

#include "engine/math/matrix4x4.h"
#include "tests/engine/math/math_expect.h"

namespace engine {
namespace {

using test::Near;

bool NearIdentity(const Matrix4x4& m) {
  const Matrix4x4 id = Matrix4x4::identity();
  for (int i = 0; i < 16; ++i)
    if (Mathf::Abs(m.m[i] - id.m[i]) > 1e-4f) return false;
  return true;
}

TEST(Matrix4x4, TrsMatchesScaleThenRotateThenTranslate) {
  const Vector3 pos(1, -2, 3);
  const Quaternion rot = Quaternion::Euler(30, 60, -20);
  // Unequal factors, one of them negative, make a swapped order of scale and rotation show up in
  // the points below.
  const Vector3 scale(2, 0.5f, -1);
  const Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
  const Vector3 points[] = {Vector3::zero(), Vector3(1, 2, 3), Vector3(-4, 0.5f, 7)};
  for (const Vector3& p : points) {
    const Vector3 expected = pos + rot * Vector3::Scale(scale, p);
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected));
    EXPECT_TRUE(Near(m.MultiplyPoint(p), expected));
    // A direction takes scale and rotation but no translation, so pos is left out.
    EXPECT_TRUE(Near(m.MultiplyVector(p), rot * Vector3::Scale(scale, p)));
  }
  const Matrix4x4 composed = Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(composed.m[i], m.m[i], 1e-5f) << i;
  // Column-major: translation sits in the last column.
  EXPECT_EQ(m.GetPosition(), pos);
  EXPECT_EQ(m(0, 3), 1.0f);
  EXPECT_EQ(m.GetColumn(3), Vector4(1, -2, 3, 1));
  EXPECT_EQ(m.GetRow(3), Vector4(0, 0, 0, 1));
}

TEST(Matrix4x4, InverseAndTranspose) {
  const Matrix4x4 m = Matrix4x4::TRS(Vector3(5, 1, -2), Quaternion::Euler(10, 20, 30), Vector3(1, 2, 3));
  EXPECT_TRUE(NearIdentity(m * m.inverse()));
  EXPECT_TRUE(NearIdentity(m.inverse() * m));
  // Rotation and translation contribute a factor of 1, leaving 1 * 2 * 3 = 6.
  EXPECT_NEAR(m.determinant(), 6.0f, 1e-4f);
  // A zero y scale flattens space and cannot be undone; the zero matrix stands for no inverse.
  EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero());
  const Matrix4x4 t = m.transpose();
  EXPECT_EQ(t(1, 3), m(3, 1));
  EXPECT_EQ(t.transpose(), m);
}

TEST(Matrix4x4, ProjectionsMapTheViewVolumeToClipSpace) {
  const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 100);
  EXPECT_TRUE(Near(p.MultiplyPoint(Vector3(0, 0, -1)), Vector3(0, 0, -1)));
  EXPECT_TRUE(Near(p.MultiplyPoint(Vector3(0, 0, -100)), Vector3(0, 0, 1)));
  // With a 90 degree vertical field, half the height at depth 1 is tan(45) = 1, and aspect 2 makes
  // half the width 2, so this point is the near top right corner.
  EXPECT_TRUE(Near(p.MultiplyPoint(Vector3(2, 1, -1)), Vector3(1, 1, -1)));
  EXPECT_EQ(Matrix4x4::Perspective(60, 0, 1, 10), Matrix4x4::identity());

  const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.5f, 10);
  EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(2, 1, -10)), Vector3(1, 1, 1)));
  EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(-2, -1, -0.5f)), Vector3(-1, -1, -1)));
  EXPECT_EQ(Matrix4x4::Ortho(1, 1, 0, 1, 0, 1), Matrix4x4::identity());
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingTheTarget) {
  const Matrix4x4 m = Matrix4x4::LookAt(Vector3(1, 2, 3), Vector3(1, 2, 10));
  EXPECT_TRUE(NearIdentity(Matrix4x4::Translate(Vector3(-1, -2, -3)) * m));
  const Matrix4x4 side = Matrix4x4::LookAt(Vector3::zero(), Vector3(-5, 0, 0));
  EXPECT_TRUE(Near(side.MultiplyVector(Vector3::forward()), Vector3::left()));
  EXPECT_TRUE(Near(side.inverse().MultiplyPoint3x4(Vector3(-5, 0, 0)), Vector3(0, 0, 5)));
}

}  // namespace
}  // namespace engine
