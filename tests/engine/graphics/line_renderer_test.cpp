// Line ribbons: width and colour along the length, facing the viewer, local positions.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/line_renderer.h"

using namespace engine;

namespace {

struct LineTest : ::testing::Test {
    LineTest() { line = world.CreateGameObject("Route")->AddComponent<LineRenderer>(); }
    World world;
    LineRenderer* line = nullptr;
    std::vector<Vector3> verts;
    std::vector<Color> colors;
};

TEST_F(LineTest, RibbonWidthAndColourRunAlongTheLength) {
    // The points are unevenly spaced: the middle one lies 1 unit along a total of 4. Blending by
    // index would put it at one half instead of one quarter.
    const Vector3 p[] = {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}};
    line->SetPositions(p);
    line->startWidth = 1;
    line->endWidth = 0.2f;
    line->startColor = Color(1, 0, 0, 1);
    line->endColor = Color(0, 0, 1, 1);
    // Viewed from above, the ribbon lies flat: its edges are offset along z.
    ASSERT_EQ(line->BuildRibbon({2, 10, 0}, verts, colors), 3);
    ASSERT_EQ(verts.size(), 6u);
    const float widths[] = {1.0f, 0.8f, 0.2f};  // by distance: 0, 1/4 and all of the length
    for (int i = 0; i < 3; ++i) {
        // Each point yields two neighbouring vertices, 2i and 2i + 1, one for each edge; their
        // difference is the ribbon's width at that point.
        const Vector3 edge = verts[static_cast<size_t>(i) * 2] - verts[static_cast<size_t>(i) * 2 + 1];
        EXPECT_NEAR(edge.magnitude(), widths[i], 1e-4f);
        EXPECT_NEAR(edge.x, 0, 1e-4f);
        EXPECT_NEAR(edge.y, 0, 1e-3f);
    }
    // Vertex 2 belongs to the middle point, a quarter of the way from red to blue: 0.75 red and
    // 0.25 blue.
    EXPECT_NEAR(colors[2].r, 0.75f, 1e-4f);
    EXPECT_NEAR(colors[2].b, 0.25f, 1e-4f);
}

TEST_F(LineTest, LocalPositionsFollowTheTransformAndLoopsClose) {
    const Vector3 p[] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
    line->SetPositions(p);
    line->useWorldSpace = false;
    line->loop = true;
    line->transform()->setPosition({10, 0, 0});
    // Closing the loop repeats the first point at the end, so three positions give four pairs of
    // vertices.
    ASSERT_EQ(line->BuildRibbon({0, 50, 0}, verts, colors), 4);
    // The middle of a pair lies on the line itself. Pair 6 and 7 is the closing one, so both
    // centres must sit at local x = 0 moved by 10.
    const Vector3 first = (verts[0] + verts[1]) * 0.5f, last = (verts[6] + verts[7]) * 0.5f;
    EXPECT_NEAR(first.x, 10, 1e-4f);
    EXPECT_NEAR(last.x, 10, 1e-4f);
}

TEST_F(LineTest, ShortLinesBuildNothingAndBadIndicesAreIgnored) {
    LogCapture log;
    Log::SetEcho(false);
    line->setPositionCount(1);
    // A ribbon needs at least two points; with one, the count is 0 and no vertices are left in the
    // output.
    EXPECT_EQ(line->BuildRibbon({0, 0, -5}, verts, colors), 0);
    EXPECT_TRUE(verts.empty());
    line->SetPosition(3, {1, 1, 1});
    EXPECT_TRUE(log.Contains("index 3", LogLevel::Warning));
    // Reading outside the range gives zero and not a neighbouring point.
    EXPECT_EQ(line->GetPosition(3), Vector3::zero());
    line->setPositionCount(3);  // grows with copies of the last point
    EXPECT_EQ(line->positionCount(), 3);
    line->setPositionCount(-2);
    EXPECT_EQ(line->positionCount(), 0);
    // Echo is global and this fixture has no tear-down, so the test turns it on again itself.
    Log::SetEcho(true);
}

}  // namespace
