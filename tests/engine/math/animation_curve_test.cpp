/*
 * Checks keyframe curves: evaluation between, on and outside the keys, the preset shapes, and
 * editing. Each segment is a cubic Hermite blend of two values and two tangents, and the expected
 * numbers are worked out from that formula. Times outside the keys take the nearest end value.
 * Editing has to keep the keys sorted by time, since indices and segments both depend on that
 * order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/animation_curve.h"

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(AnimationCurve, HermiteValuesComputedByHand) {
  const AnimationCurve acceleration{{0, 1}, {0.5f, 0.8f}, {1, 0.5f}};
  const AnimationCurve steering{{0, 1}, {1, 0.3f}};
  const AnimationCurve friction{{0, 1}, {0.1f, 0.5f}, {1, 0.1f}};
  const AnimationCurve lean{{0, 0.2f}, {1, 1}};
  // Tangents 1 leaving (0, 0) and 3 arriving at (2, 1): scaled by the interval of 2.
  const AnimationCurve sloped{Keyframe(0, 0, 0, 1), Keyframe(2, 1, 3, 0)};
  struct Case { const char* name; const AnimationCurve* curve; float t, expected; };
  // The quarter of the first segment is 0.84375 * 1 + 0.15625 * 0.8 = 0.96875. For `sloped` at t =
  // 1 the tangents add 2 * 1 * 0.125 and 2 * 3 * -0.125 to the 0.5 from the values, which gives 0.
  const Case cases[] = {
      // Flat tangents: at the segment middle h00 = h01 = 0.5, at a quarter 0.84375 / 0.15625.
      {"accel mid 1", &acceleration, 0.25f, 0.9f},
      {"accel mid 2", &acceleration, 0.75f, 0.65f},
      {"accel quarter", &acceleration, 0.125f, 0.96875f},
      {"accel on key", &acceleration, 0.5f, 0.8f},
      {"accel before", &acceleration, -1.0f, 1.0f},
      {"accel after", &acceleration, 1.5f, 0.5f},
      {"steering", &steering, 0.5f, 0.65f},
      {"friction first segment", &friction, 0.05f, 0.75f},
      {"friction second segment", &friction, 0.55f, 0.3f},
      {"lean quarter", &lean, 0.25f, 0.325f},
      {"sloped quarter", &sloped, 0.5f, 0.15625f},
      {"sloped middle", &sloped, 1.0f, 0.0f},
      {"sloped three quarters", &sloped, 1.5f, 0.09375f},
      {"sloped end", &sloped, 2.0f, 1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5f) << c.name;

  // The end slopes match the tangents, which only holds if they are scaled by the interval.
  const float h = 1e-3f;
  // A difference over a small `h` only approximates the slope, hence the wider tolerances here.
  EXPECT_NEAR((sloped.Evaluate(h) - sloped.Evaluate(0)) / h, 1.0f, 1e-2f);
  EXPECT_NEAR((sloped.Evaluate(2) - sloped.Evaluate(2 - h)) / h, 3.0f, 2e-2f);
}

// An infinite tangent on either side of a segment, of either sign, turns it into a step: 2 holds
// right up to the second key, where the value becomes 5.
TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue) {
  const AnimationCurve outStep{Keyframe(0, 2, 0, kInf), Keyframe(1, 5, 0, 0)};
  const AnimationCurve inStep{Keyframe(0, 2, 0, 0), Keyframe(1, 5, -kInf, 0)};
  for (const AnimationCurve* c : {&outStep, &inStep}) {
    EXPECT_EQ(c->Evaluate(0.5f), 2.0f);
    EXPECT_EQ(c->Evaluate(0.999f), 2.0f);
    EXPECT_EQ(c->Evaluate(1.0f), 5.0f);
  }
}

TEST(AnimationCurve, DegenerateCurvesAndInputs) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
  const AnimationCurve single{{2, 7}};
  EXPECT_EQ(single.Evaluate(-5), 7.0f);
  EXPECT_EQ(single.Evaluate(100), 7.0f);
  // The constructor sorts its keys, so index 0 is the key at time 0.
  const AnimationCurve unsorted{{1, 1}, {0, 0}};
  EXPECT_EQ(unsorted[0].time, 0.0f);
  EXPECT_NEAR(unsorted.Evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_EQ(unsorted.Evaluate(std::nanf("")), 0.0f);
  // Two keys at one time: a jump, never a division by zero.
  const AnimationCurve jump{{0, 0}, {1, 1}, {1, 4}, {2, 4}};
  // Which of the two keys answers exactly at t = 1 is left open; the result just has to be finite.
  // After the jump the value is 4.
  EXPECT_TRUE(std::isfinite(jump.Evaluate(1.0f)));
  EXPECT_NEAR(jump.Evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_EQ(jump.Evaluate(1.5f), 4.0f);
}

TEST(AnimationCurve, PresetsMatchTheirShapes) {
  EXPECT_NEAR(AnimationCurve::Linear(0, 0, 2, 10).Evaluate(0.5f), 2.5f, 1e-5f);
  // A range of zero length yields its end value, 8.
  EXPECT_NEAR(AnimationCurve::Linear(1, 4, 1, 8).Evaluate(1.0f), 8.0f, 1e-5f);
  EXPECT_NEAR(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f, 1e-5f);
  EXPECT_EQ(AnimationCurve::Constant(0, 1, 3).Evaluate(0.5f), 3.0f);
}

TEST(AnimationCurve, KeyEditingKeepsOrderAndRejectsBadInput) {
  AnimationCurve c{{0, 0}, {2, 2}};
  // `AddKey` returns the index where the key landed in time order, or -1 if it was refused.
  EXPECT_EQ(c.AddKey(1, 5), 1);
  EXPECT_EQ(c.AddKey(1, 9), -1);  // a key already sits there
  EXPECT_EQ(c.AddKey(Keyframe(std::nanf(""), 1)), -1);
  // Inserting at the front shifts the rest, so the key at time 1 is now at index 2.
  EXPECT_EQ(c.AddKey(Keyframe{.time = -1, .value = 3, .inTangent = 1, .outTangent = 1}), 0);
  ASSERT_EQ(c.length(), 4);
  EXPECT_EQ(c[2].value, 5.0f);

  // Moving a key re-sorts it: the one at time -1 goes to time 3 and ends up at index 3.
  EXPECT_EQ(c.MoveKey(0, Keyframe(3, 1)), 3);
  EXPECT_EQ(c.keys().back().time, 3.0f);
  EXPECT_EQ(c.keys().front().time, 0.0f);
  EXPECT_EQ(c.MoveKey(7, Keyframe(0, 0)), -1);

  EXPECT_FALSE(c.RemoveKey(-1));
  EXPECT_FALSE(c.RemoveKey(4));
  EXPECT_TRUE(c.RemoveKey(1));
  EXPECT_EQ(c.length(), 3);
  // Reading out of range gives a zeroed key on either side.
  EXPECT_EQ(c[99].time, 0.0f);
  EXPECT_EQ(c[-1].value, 0.0f);
}

}  // namespace
}  // namespace engine
