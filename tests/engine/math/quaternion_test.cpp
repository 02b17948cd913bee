/*
 * Pins down the rotation conventions: turn direction, Euler order, angle ranges, and what
 * degenerate input returns. Most checks rotate a known vector or compare two rotations instead of
 * comparing components, because q and -q describe the same rotation. Tables of hand-computed cases
 * cover the conventions, and a grid sweep covers the conversion to Euler angles and back. The
 * tests share one constant axis and no mutable state.
 */
#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "tests/engine/math/math_expect.h"

namespace engine {
namespace {

using test::Near;
using test::SameRotation;

const Vector3 kDiag = Vector3(1, 1, 1).normalized();

// A positive quarter turn about up takes forward to right, which fixes the turn direction for the
// table. The 120 degree case turns about the main diagonal and so cycles the axes, x to y to z.
// The 45 degree case keeps the length of 2, giving sqrt(2) along both x and z.
TEST(Quaternion, RotatesVectorsAboutAxesAsComputedByHand) {
  struct Case { float angle; Vector3 axis, v, expected; };
  const Case cases[] = {
      {90, Vector3::up(), Vector3::forward(), Vector3::right()},
      {90, Vector3::up(), Vector3::right(), Vector3::back()},
      {90, Vector3::right(), Vector3::forward(), Vector3::down()},
      {90, Vector3::right(), Vector3::up(), Vector3::forward()},
      {90, Vector3::forward(), Vector3::right(), Vector3::up()},
      {180, Vector3::up(), Vector3::forward(), Vector3::back()},
      {-90, Vector3::up(), Vector3::forward(), Vector3::left()},
      {120, Vector3(2, 2, 2), Vector3::right(), Vector3::up()},  // axis need not be unit
      {45, Vector3::up(), Vector3(0, 0, 2), Vector3(std::sqrt(2.0f), 0, std::sqrt(2.0f))},
      {30, Vector3::zero(), Vector3(1, 2, 3), Vector3(1, 2, 3)},  // no axis: identity
  };
  for (const Case& c : cases)
    EXPECT_TRUE(Near(Quaternion::AngleAxis(c.angle, c.axis) * c.v, c.expected)) << c.angle;
}

// Take {90, 90, 0} on forward: z does nothing, x pitches forward to down, and y leaves down alone.
// With yaw first, forward would become right and the pitch about x would leave it there. In {0,
// 90, 90}, z takes up to left, then y takes left to forward.
TEST(Quaternion, EulerAppliesZThenXThenY) {
  // Each case gives a different answer under any other order.
  struct Case { Vector3 euler, v, expected; };
  const Case cases[] = {
      {{90, 0, 0}, Vector3::forward(), Vector3::down()},  // positive x pitches the nose down
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},
      {{0, 0, 90}, Vector3::right(), Vector3::up()},
      {{90, 90, 0}, Vector3::forward(), Vector3::down()},
      {{0, 90, 90}, Vector3::up(), Vector3::forward()},
      {{90, 0, 90}, Vector3::right(), Vector3::forward()},
      {{90, 90, 90}, Vector3::right(), Vector3::right()},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.v, c.expected)) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    EXPECT_TRUE(SameRotation(Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z), Quaternion::Euler(c.euler)));
  }
}

// Angles are wrapped into [0, 360), so 765 reads as 765 - 720 = 45. With pitch at 90 only yaw
// minus roll survives, and 30 - 40 = -10 reads as 350. At -90 it is yaw plus roll, so 0 and 40
// read as 40.
TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
  struct Case { Vector3 in, out; };
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{370, 0, 0}, {10, 0, 0}},
      {{0, 765, 0}, {0, 45, 0}},
      {{300, 10, 200}, {300, 10, 200}},
      {{100, 0, 0}, {80, 180, 180}},  // pitch past vertical reads as the equivalent turn
      {{0, 0, 0}, {0, 0, 0}},
      // Poles: yaw and roll share an axis, so all of it reads back as yaw.
      {{90, 30, 0}, {90, 30, 0}},
      {{90, 30, 40}, {90, 350, 0}},
      {{-90, 0, 40}, {270, 40, 0}},
  };
  for (const Case& c : cases) {
    const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
      // The difference is taken around the circle, so a reading of 359.999 for an expected 0
      // counts as 0.001 off, not as almost a full turn.
      EXPECT_NEAR(Mathf::DeltaAngle(e[i], c.out[i]), 0.0f, 0.01f)
          << "axis " << i << " of (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ") read " << e[i];
    }
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), Quaternion::Euler(c.in)));
  }
}

// The sweep covers 12 pitches, 11 yaws and 6 rolls, 792 rotations in total. Pitches such as 135
// and 250 come back as a different triple, so the rotations are compared and not the angles.
// ASSERT ends the test at the first bad triple instead of printing hundreds of failures.
TEST(Quaternion, EulerRoundTripsOverAGridIncludingNearPoles) {
  const float pitches[] = {-90, -89.99f, -60, -1, 0, 0.5f, 45, 89.9f, 89.999f, 90, 135, 250};
  for (float x : pitches) {
    for (float y = -170.0f; y <= 360.0f; y += 53.0f) {
      for (float z = -90.0f; z <= 300.0f; z += 77.0f) {
        const Quaternion q = Quaternion::Euler(x, y, z);
        const Vector3 e = q.eulerAngles();
        ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.05f)) << x << ", " << y << ", " << z;
        ASSERT_TRUE(e.x >= 0 && e.x < 360 && e.y >= 0 && e.y < 360 && e.z >= 0 && e.z < 360);
      }
    }
  }
}

TEST(Quaternion, LookRotationAlignsForwardAndKeepsUpUpright) {
  const Vector3 dirs[] = {Vector3::right(), Vector3::back(), Vector3(1, 0, 1), Vector3(0, 1, 1),
                          Vector3(-3, -2, 0.5f)};
  for (const Vector3& d : dirs) {
    const Quaternion q = Quaternion::LookRotation(d);
    EXPECT_TRUE(Near(q * Vector3::forward(), d.normalized()));
    const Vector3 up = q * Vector3::up();
    EXPECT_NEAR(Vector3::Dot(up, d.normalized()), 0.0f, 1e-4f);
    EXPECT_GT(up.y, 0.0f);
    // A horizontal right vector means no roll; together with up.y > 0 it leaves a single possible
    // orientation for a direction that is not vertical.
    EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), Vector3::up()), 0.0f, 1e-4f) << "rolled";
  }
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3(1, 0, 1)), Quaternion::Euler(0, 45, 0)));
  // The direction rises 45 degrees, and positive pitch points down, hence the minus sign.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3(0, 1, 1)), Quaternion::Euler(-45, 0, 0)));
  // A custom up rolls the result.
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::forward(), Vector3::right()) * Vector3::up(), Vector3::right()));
}

TEST(Quaternion, LookRotationDegenerateInputs) {
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()));
  const Quaternion current = Quaternion::Euler(10, 20, 30);
  // The third argument is the answer for a forward too short to give a direction, and 1e-7 counts
  // as too short. The next check shows it is ignored when forward is usable.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3(0, 1e-7f, 0), Vector3::up(), current), current));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right(), Vector3::up(), current),
                           Quaternion::LookRotation(Vector3::right())));

  // Forward parallel to up: the shortest turn from world forward, never NaN.
  struct Case { Vector3 forward, up, expectedUp; };
  // Turning forward to up is a pitch of -90, which carries up to back; turning it to down is a
  // pitch of +90, which carries up to forward. Turning it to right is a plain yaw, so up stays
  // put.
  const Case cases[] = {
      {Vector3::up(), Vector3::up(), Vector3::back()},
      {Vector3(0, 5, 0), Vector3::down(), Vector3::back()},
      {Vector3::down(), Vector3::up(), Vector3::forward()},
      {Vector3::right(), Vector3::left(), Vector3::up()},
  };
  for (const Case& c : cases) {
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized()));
    EXPECT_TRUE(Near(q * Vector3::up(), c.expectedUp));
  }
  // Nearly parallel stays close to the exactly parallel answer instead of spinning.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3(0, 1, 1e-4f)), Quaternion::LookRotation(Vector3::up()), 0.1f));
}

TEST(Quaternion, FromToRotationTakesFromOntoTo) {
  struct Case { Vector3 from, to; };
  // Lengths differ on purpose, since only direction matters and both sides are normalized before
  // comparing. Opposite vectors have a zero cross product and therefore no unique axis, so one has
  // to be picked.
  const Case cases[] = {
      {Vector3::forward(), Vector3::right()}, {Vector3::up(), Vector3(0, 0, -3)},
      {Vector3(2, 0, 0), Vector3(1, 1, 0)},   {Vector3(1, 2, 3), Vector3(-2, 0.5f, 1)},
      {Vector3::up(), Vector3::down()},       {Vector3::forward(), Vector3::back()},
      {Vector3(0, 0, 1), Vector3(0, 0, 1)},
  };
  for (const Case& c : cases) {
    const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized())) << c.to.x << "," << c.to.y << "," << c.to.z;
  }
  EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::right(), Vector3(1, 1, 0)),
                           Quaternion::AngleAxis(45, Vector3::forward())));
  // Turning forward around is a yaw, not a roll over.
  EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::forward(), Vector3::back()) * Vector3::up(), Vector3::up()));
  // A zero vector has no direction to turn from, so the result is no rotation.
  EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity()));
}

TEST(Quaternion, SlerpEndpointsMidpointAndShortestArc) {
  const Quaternion a = Quaternion::identity();
  const Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0), a));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1), b));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::up())));
  // Slerp clamps t to 1 and stops at b, while the unclamped form below carries on from 90 to 180
  // degrees.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2), b));
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::AngleAxis(180, Vector3::up())));
  const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
  // negB is the same rotation as b with the opposite sign. Blending without flipping it would go
  // the long way round and land at -135 degrees instead of 45.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::AngleAxis(45, Vector3::up())));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::AngleAxis(45, Vector3::up())));
  // Nearly equal inputs take the blended path and still give a unit result.
  const Quaternion c = Quaternion::AngleAxis(0.01f, kDiag);
  const Quaternion s = Quaternion::Slerp(a, c, 0.5f);
  EXPECT_NEAR(Quaternion::Dot(s, s), 1.0f, 1e-5f);
  EXPECT_TRUE(SameRotation(s, Quaternion::AngleAxis(0.005f, kDiag), 1e-3f));

  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::AngleAxis(30, Vector3::up())));
  // The step limit is in degrees, and 200 exceeds the 90 between a and b, so the result stops at
  // b.
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 200), b));
}

TEST(Quaternion, AngleInverseAndAngleAxisReadBack) {
  const Quaternion q = Quaternion::Euler(20, -50, 75);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(90, kDiag)), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f, 1e-3f);
  // The dot product of these two differs from 1 by about 4e-9, which a float rounds away. An angle
  // taken from acos of that dot would read 0 and miss the 1e-3 tolerance.
  EXPECT_NEAR(Quaternion::Angle(q, q * Quaternion::AngleAxis(0.01f, Vector3::up())), 0.01f, 1e-3f);
  EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
  EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3)));
  // A zero quaternion cannot be divided by its length, so both this and normalized() give
  // identity.
  EXPECT_TRUE(SameRotation(Quaternion::Inverse(Quaternion(0, 0, 0, 0)), Quaternion::identity()));
  EXPECT_TRUE(SameRotation(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity()));

  float angle = 0;
  Vector3 axis;
  Quaternion::AngleAxis(60, Vector3(0, 0, 2)).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 60.0f, 1e-3f);
  EXPECT_TRUE(Near(axis, Vector3::forward()));
  // No rotation has no axis, so right is reported. Both variables still hold 60 and forward from
  // the call above, so the checks also prove that they are overwritten.
  Quaternion::identity().ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_EQ(axis, Vector3::right());

  EXPECT_TRUE(Quaternion::Euler(10, 0, 0) == Quaternion::Euler(10, 0, 0));
  EXPECT_TRUE(Quaternion::Euler(10, 0, 0) != Quaternion::Euler(11, 0, 0));
}

}  // namespace
}  // namespace engine
