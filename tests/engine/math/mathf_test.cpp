/*
 * Checks the scalar maths helpers against hand-computed values, mostly at the edges where
 * wrapping, clamping or rounding goes wrong. The cases pin down what happens for empty ranges,
 * zero time steps, NaN, infinity and values too large for an int. Where one input set suits
 * several functions, a table drives them together.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// Results lie in (-180, 180]. A turn of 190 becomes 190 - 360 = -170, and an exact half turn is
// +180 whichever way it was given.
TEST(Mathf, DeltaAngleIsShortestSignedTurnInHalfOpenRange) {
  struct Case { float from, to, expected; };
  const Case cases[] = {
      {0, 190, -170}, {0, 180, 180}, {180, 0, 180}, {0, -180, 180}, {10, 350, -20},
      {350, 10, 20},  {720, 30, 30}, {0, 540, 180}, {-90, 90, 180}, {45, 45, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Mathf::DeltaAngle(c.from, c.to), c.expected, 1e-4f) << c.from << " -> " << c.to;
}

TEST(Mathf, RepeatAndPingPongWrapNegativesIntoRange) {
  struct Case { float t, length, repeat, pingPong; };
  // `PingPong` repeats over twice the length: -1 with length 3 wraps to 5, and 3 - |5 - 3| = 1.
  // `Repeat` of the same input is -1 + 3 = 2.
  const Case cases[] = {
      {-1, 3, 2, 1}, {7, 3, 1, 1}, {-3, 3, 0, 3}, {3, 3, 0, 3}, {-0.5f, 2, 1.5f, 0.5f},
      {5, 2, 1, 1},  {4, 2, 0, 0}, {1, 2, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t << " % " << c.length;
    EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t << " pingpong " << c.length;
  }
  // A rounding result equal to length must wrap to 0, or angles read back as 360.
  const float r = Mathf::Repeat(-1e-9f, 360.0f);
  EXPECT_GE(r, 0.0f);
  EXPECT_LT(r, 360.0f);
  // A zero or negative length gives 0 rather than a division by zero.
  EXPECT_EQ(Mathf::Repeat(5.0f, 0.0f), 0.0f);
  EXPECT_EQ(Mathf::PingPong(5.0f, -1.0f), 0.0f);
}

TEST(Mathf, LerpFamilyClampsAndGuardsDegenerateRanges) {
  EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
  // A reversed range works too: (2.5 - 10) / (0 - 10) = 0.75.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 0, 2.5f), 0.75f);
  EXPECT_EQ(Mathf::InverseLerp(0, 1, 2), 1.0f);
  EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20.0f);
  // Halfway along the short way from 350 to 10 is 360, the same heading as 0, so the check
  // compares angles and not raw numbers.
  EXPECT_NEAR(Mathf::DeltaAngle(0, Mathf::LerpAngle(350, 10, 0.5f)), 0.0f, 1e-4f);
  // 3 * 0.0625 - 2 * 0.015625 = 0.15625, times the range of 10.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
  EXPECT_EQ(Mathf::SmoothStep(0, 10, -1), 0.0f);
}

TEST(Mathf, MoveTowardsNeverOvershoots) {
  EXPECT_EQ(Mathf::MoveTowards(0, 1, 5), 1.0f);
  EXPECT_EQ(Mathf::MoveTowards(5, 1, 2), 3.0f);
  EXPECT_EQ(Mathf::MoveTowards(1, 1, 0.5f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
  // The short way is just 20 degrees, so a step of 30 lands on the target as given, 10 and not
  // 370.
  EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershootAndRespectsMaxSpeed) {
  float x = 0.0f, v = 0.0f;
  for (int i = 0; i < 300; ++i) {
    // `v` carries the velocity from call to call and must be kept with `x`. The loop covers five
    // seconds, many times the smoothing time of 0.3 s.
    x = Mathf::SmoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60.0f);
    ASSERT_LE(x, 10.0f) << "overshoot at step " << i;
  }
  EXPECT_NEAR(x, 10.0f, 1e-3f);
  EXPECT_NEAR(v, 0.0f, 1e-2f);

  float y = 0.0f, vy = 0.0f;
  for (int i = 0; i < 60; ++i) y = Mathf::SmoothDamp(y, 100.0f, vy, 0.1f, 1.0f / 60.0f, 2.0f);
  EXPECT_LE(y, 2.1f);  // at most about 2 units in one second
  EXPECT_GT(y, 1.5f);

  float z = 3.0f, vz = 1.0f;
  // A zero time step returns the current value and leaves the velocity alone.
  EXPECT_EQ(Mathf::SmoothDamp(z, 10.0f, vz, 0.3f, 0.0f), 3.0f);
  EXPECT_EQ(vz, 1.0f);
}

TEST(Mathf, SignAndIntegerConversions) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  // Zero of either sign counts as positive, so `Sign` never returns 0.
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
  EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
  EXPECT_EQ(Mathf::Clamp(-0.5f, 0.0f, 1.0f), 0.0f);
  // Mixed int and float arguments resolve to the float overload instead of failing to compile.
  EXPECT_EQ(Mathf::Clamp(1.5f, 0, 1), 1.0f);
  EXPECT_EQ(Mathf::Max(0, -2.5f), 0.0f);
  EXPECT_EQ(Mathf::Min(0.25, 1), 0.25f);
  EXPECT_EQ(Mathf::Abs(-2.0), 2.0f);
  struct Case { float v; int floor, ceil, round; };
  // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
  const Case cases[] = {{2.5f, 2, 3, 2}, {3.5f, 3, 4, 4}, {-2.5f, -3, -2, -2}, {-0.5f, -1, 0, 0}, {1.4f, 1, 2, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::FloorToInt(c.v), c.floor) << c.v;
    EXPECT_EQ(Mathf::CeilToInt(c.v), c.ceil) << c.v;
    EXPECT_EQ(Mathf::RoundToInt(c.v), c.round) << c.v;
  }
  // NaN converts to 0, and values beyond the int range stop at its limits.
  EXPECT_EQ(Mathf::FloorToInt(std::nanf("")), 0);
  EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
  EXPECT_EQ(Mathf::CeilToInt(Mathf::NegativeInfinity), INT_MIN);
  EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
  EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
  EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(65));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(-8));
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-5f));
}

TEST(Mathf, PerlinNoiseIsBoundedSmoothAndVaried) {
  float lo = 1.0f, hi = 0.0f;
  for (int i = 0; i < 400; ++i) {
    // The walk covers negative and positive coordinates, with steps that avoid landing on whole
    // numbers each time.
    const float x = -50.0f + i * 0.37f;
    const float y = 13.0f - i * 0.21f;
    const float n = Mathf::PerlinNoise(x, y);
    ASSERT_GE(n, 0.0f);
    ASSERT_LE(n, 1.0f);
    lo = Mathf::Min(lo, n);
    hi = Mathf::Max(hi, n);
    EXPECT_NEAR(Mathf::PerlinNoise(x + 1e-3f, y), n, 0.01f) << "not continuous at " << x << ", " << y;
  }
  // A constant result would pass the bounds and smoothness checks, so some spread is required as
  // well.
  EXPECT_GT(hi - lo, 0.3f);
  EXPECT_EQ(Mathf::PerlinNoise(3.3f, 4.4f), Mathf::PerlinNoise(3.3f, 4.4f));
  // Gradient noise is zero at whole-number coordinates, which maps to the middle of the 0 to 1
  // range. Infinite input gives the same midpoint.
  EXPECT_FLOAT_EQ(Mathf::PerlinNoise(2.0f, 5.0f), 0.5f);
  EXPECT_EQ(Mathf::PerlinNoise(Mathf::Infinity, 1.0f), 0.5f);
}

}  // namespace
}  // namespace engine
