/*
 * Checks boxes, rays and rectangles at their borders, where the rules differ: Bounds counts its
 * faces as inside and touching boxes as intersecting, while Rect leaves out its far edges and does
 * not count a shared edge as overlap. Reversed corners and negative sizes are expected to describe
 * the same area. Coordinates are small enough to check by hand.
 */
#include <gtest/gtest.h>

#include "engine/math/bounds.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "tests/engine/math/math_expect.h"

namespace engine {
namespace {

using test::Near;

TEST(Bounds, BuildsFromSizeAndMinMax) {
  const Bounds b(Vector3(1, 2, 3), Vector3(2, -4, 6));  // a negative size still gives a box
  EXPECT_EQ(b.extents, Vector3(1, 2, 3));
  EXPECT_EQ(b.size(), Vector3(2, 4, 6));
  EXPECT_EQ(b.min(), Vector3(0, 0, 0));
  EXPECT_EQ(b.max(), Vector3(2, 4, 6));
  Bounds c;
  c.SetMinMax(Vector3(4, 0, 0), Vector3(0, 2, 2));  // corners in either order
  EXPECT_EQ(c.center, Vector3(2, 1, 1));
  EXPECT_EQ(c.extents, Vector3(2, 1, 1));
}

TEST(Bounds, GrowsByEncapsulateAndExpand) {
  Bounds b(Vector3::zero(), Vector3(2, 2, 2));
  b.Encapsulate(Vector3(3, 0, 0));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(b.max(), Vector3(3, 1, 1));
  b.Encapsulate(Bounds(Vector3(0, -5, 0), Vector3(1, 1, 1)));
  EXPECT_EQ(b.min(), Vector3(-1, -5.5f, -1));
  // Expand adds to the full size, so 2 moves each face out by 1 and the maximum goes from (3, 1,
  // 1) to (4, 2, 2). The shrink by 100 below stops at zero extents instead of turning the box
  // inside out.
  b.Expand(2);
  EXPECT_EQ(b.max(), Vector3(4, 2, 2));
  b.Expand(-100);
  EXPECT_EQ(b.extents, Vector3::zero());
}

TEST(Bounds, QueriesIncludeFaces) {
  const Bounds b(Vector3::zero(), Vector3(2, 2, 2));
  EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));
  EXPECT_FALSE(b.Contains(Vector3(1.01f, 0, 0)));
  EXPECT_TRUE(b.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));  // touching
  EXPECT_FALSE(b.Intersects(Bounds(Vector3(2.1f, 0, 0), Vector3(2, 2, 2))));
  EXPECT_EQ(b.ClosestPoint(Vector3(0.5f, 0, 0)), Vector3(0.5f, 0, 0));
  EXPECT_EQ(b.ClosestPoint(Vector3(5, -3, 0.5f)), Vector3(1, -1, 0.5f));
  EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(4, 5, 0)), 9.0f + 16.0f);

  float d = -1;
  // The distance is in world units because Ray normalizes its direction: from x = -5 to the face
  // at -1 is 4, whatever the length of 3 passed in.
  EXPECT_TRUE(b.IntersectRay(Ray(Vector3(-5, 0, 0), Vector3(3, 0, 0)), d));
  EXPECT_FLOAT_EQ(d, 4.0f);
  EXPECT_TRUE(b.IntersectRay(Ray(Vector3::zero(), Vector3::up()), d));
  EXPECT_EQ(d, 0.0f);
  EXPECT_FALSE(b.IntersectRay(Ray(Vector3(-5, 2, 0), Vector3::right()), d));
  EXPECT_FALSE(b.IntersectRay(Ray(Vector3(-5, 0, 0), Vector3::left()), d));
}

TEST(Ray, DirectionIsNormalised) {
  const Ray r(Vector3(1, 0, 0), Vector3(0, 0, 10));
  EXPECT_EQ(r.direction, Vector3::forward());
  EXPECT_TRUE(Near(r.GetPoint(2.5f), Vector3(1, 0, 2.5f)));
  EXPECT_EQ(Ray(Vector3::zero(), Vector3::zero()).direction, Vector3::zero());
}

TEST(Rect, EdgesContainmentAndOverlap) {
  const Rect r(10, 20, 30, 40);
  EXPECT_EQ(r.xMax(), 40.0f);
  EXPECT_EQ(r.yMax(), 60.0f);
  EXPECT_EQ(r.center(), Vector2(25, 40));
  EXPECT_EQ(r.size(), Vector2(30, 40));
  EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
  struct Case { Vector2 p; bool inside; };
  // Near edges are inside and far edges outside, so two rectangles side by side do not both claim
  // a point on their border.
  const Case cases[] = {{{10, 20}, true}, {{39.9f, 59.9f}, true}, {{40, 30}, false}, {{20, 60}, false}, {{9.9f, 30}, false}};
  for (const Case& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
  EXPECT_TRUE(Rect(40, 60, -30, -40).Contains(Vector2(15, 25)));  // measured from the other corner
  EXPECT_TRUE(r.Overlaps(Rect(35, 55, 10, 10)));
  EXPECT_FALSE(r.Overlaps(Rect(40, 20, 10, 10)));  // sharing an edge is not overlapping
  // The negative size spans x 35 to 50 and y 55 to 70, which covers the corner of r at (40, 60).
  EXPECT_TRUE(r.Overlaps(Rect(50, 70, -15, -15)));
}

}  // namespace
}  // namespace engine
