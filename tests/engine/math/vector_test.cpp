/*
 * Checks vector arithmetic, angles, movement helpers and conversions in two, three and four
 * dimensions. Exact equality is used where the result must land on a target or come out as whole
 * numbers, and a tolerance where square roots or trigonometry are involved. Very short vectors get
 * special attention, since they count as having no direction. The tests are independent of each
 * other.
 */
#include <gtest/gtest.h>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "tests/engine/math/math_expect.h"

namespace engine {
namespace {

using test::Near;

TEST(Vector3, AxesAreLeftHandedWithStandardCross) {
  EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
  EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
  EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
  EXPECT_EQ(Vector3::Dot(Vector3(1, 2, 3), Vector3(4, -5, 6)), 12.0f);
}

// The cutoff lies between 9e-6, which gives zero, and 2e-5, which still normalizes. Code that
// divides by a length relies on getting zero here and not a huge or undefined direction.
TEST(Vector3, NormalizeGivesZeroBelowThreshold) {
  EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
  EXPECT_EQ(Vector3::Normalize(Vector3(0, -9e-6f, 0)), Vector3::zero());
  EXPECT_TRUE(Near(Vector3(0, 2e-5f, 0).normalized(), Vector3::up()));
  Vector3 v(3, 0, 4);
  v.Normalize();
  EXPECT_TRUE(Near(v, Vector3(0.6f, 0, 0.8f)));
  EXPECT_EQ(Vector2(0, 1e-6f).normalized(), Vector2::zero());
}

TEST(Vector3, ProjectionsHandleZeroNormals) {
  const Vector3 v(1, 2, 3);
  EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
  EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::zero()), v);
  EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3(0, 1e-6f, 0)), v);
  // Normals need not be unit length.
  EXPECT_TRUE(Near(Vector3::Project(v, Vector3(0, 2, 0)), Vector3(0, 2, 0)));
  // A normal of length 2 must give the same plane as a unit one. The part along it is (0, 2, 0),
  // and taking that from (1, 2, 3) leaves (1, 0, 3).
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3(0, 2, 0)), Vector3(1, 0, 3)));
  EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0)));
}

TEST(Vector3, AngleIsUnsignedZeroForDegenerateAndPreciseForTinyAngles) {
  struct Case { Vector3 a, b; float expected; };
  // An offset of 0.001 at distance 1 is about 0.001 radians, or 0.0573 degrees, well above the
  // 1e-4 tolerance, so a result of 0 fails.
  const Case cases[] = {
      {Vector3::zero(), Vector3::forward(), 0},
      {Vector3(1e-6f, 0, 0), Vector3::forward(), 0},
      {Vector3::forward(), Vector3::back(), 180},
      {Vector3::forward(), Vector3(1, 0, 1), 45},
      {Vector3(0, 0, 5), Vector3(0, -3, 0), 90},
      // acos(dot) would return 0 here in float.
      {Vector3::forward(), Vector3(0.001f, 0, 1), 0.0572958f},
  };
  for (const Case& c : cases) EXPECT_NEAR(Vector3::Angle(c.a, c.b), c.expected, 1e-4f) << c.expected;
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f);
  EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::right(), Vector2(-1, 1)), 135.0f);
  // In two dimensions counter-clockwise is positive, so right to down is negative.
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::down()), -90.0f);
  EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0.0f);
}

TEST(Vector3, MovementHelpersDoNotOvershoot) {
  // The target is 5 away and the step is 10, so the result must be the target exactly, with no
  // rounding left over. With a step of 1 it moves a fifth of the way, to (0.6, 0.8, 0).
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(3, 4, 0), 10), Vector3(3, 4, 0));
  EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero(), Vector3(3, 4, 0), 1), Vector3(0.6f, 0.8f, 0)));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(3, 4, 0), 2), Vector3(1.2f, 1.6f, 0)));
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3(3, 4, 0), 6), Vector3(3, 4, 0));
  EXPECT_EQ(Vector3::Lerp(Vector3::zero(), Vector3::one(), 3), Vector3::one());
  EXPECT_EQ(Vector2::MoveTowards(Vector2::zero(), Vector2(0, 2), 5), Vector2(0, 2));

  Vector3 pos, vel;
  const Vector3 target(5, -2, 8);
  // SmoothDamp keeps its speed in vel between calls, so the same variable must be passed each
  // time. The loop covers 5 seconds, twenty times the smoothing time of 0.25.
  for (int i = 0; i < 300; ++i) pos = Vector3::SmoothDamp(pos, target, vel, 0.25f, 1.0f / 60.0f);
  EXPECT_TRUE(Near(pos, target, 1e-3f));
}

TEST(Vector3, SlerpTurnsDirectionAndLerpsLength) {
  const float h = std::sqrt(0.5f);
  // Halfway between lengths 1 and 2 is 1.5, and halfway through the quarter turn is 45 degrees, so
  // x and z are both 1.5 * sqrt(0.5).
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right(), Vector3(0, 0, 2), 0.5f), Vector3(1.5f * h, 0, 1.5f * h)));
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right(), Vector3::forward(), 2.0f), Vector3::forward()));
  // Opposite directions still turn through a perpendicular instead of collapsing to zero.
  const Vector3 mid = Vector3::Slerp(Vector3::right(), Vector3::left(), 0.5f);
  EXPECT_NEAR(mid.magnitude(), 1.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Dot(mid, Vector3::right()), 0.0f, 1e-4f);
  // A zero vector gives no direction to turn from, so the result is a straight blend.
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::zero(), Vector3(0, 2, 0), 0.5f), Vector3(0, 1, 0)));

  // Angle and length have separate limits: PI / 4 radians of the quarter turn, and 0.5 of the
  // growth from 1 towards 2.
  const Vector3 r = Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 2.0f, Mathf::PI / 4, 0.5f);
  EXPECT_TRUE(Near(r, Vector3(1.5f * h, 0, 1.5f * h)));
  EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward(), Vector3::right(), 10.0f, 1.0f), Vector3::right()));
}

TEST(Vector, ConversionsOperatorsAndIndexing) {
  const Vector3 lifted = Vector2(1, 2);
  EXPECT_EQ(lifted, Vector3(1, 2, 0));
  EXPECT_EQ(Vector3(4, 5, 6).xy(), Vector2(4, 5));
  EXPECT_EQ(Vector3(1, 1, 1) + Vector2(1, 2), Vector3(2, 3, 1));
  EXPECT_EQ(2.0f * Vector3(1, 2, 3) - Vector3::one() / 2.0f, Vector3(1.5f, 3.5f, 5.5f));
  Vector3 v(1, 2, 3);
  v[1] = 7;
  EXPECT_EQ(v.y, 7.0f);
  EXPECT_EQ(v[-1], 1.0f);  // out of range clamps instead of reading past the struct
  EXPECT_EQ(v[9], 3.0f);
  EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());

  const Vector4 h(Vector3(1, 2, 3), 1);
  EXPECT_EQ(static_cast<Vector3>(h), Vector3(1, 2, 3));
  // The w component takes part in the sum: 1 + 2 + 3 + 1 = 7.
  EXPECT_EQ(Vector4::Dot(h, Vector4(1, 1, 1, 1)), 7.0f);
  EXPECT_EQ(Vector4::Lerp(Vector4::zero(), h, 0.5f), Vector4(0.5f, 1, 1.5f, 0.5f));
  EXPECT_FLOAT_EQ(Vector4(1, 1, 1, 1).magnitude(), 2.0f);
}

}  // namespace
}  // namespace engine
