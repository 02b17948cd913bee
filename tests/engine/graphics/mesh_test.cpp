// Mesh storage: what is refused, what is kept, and that rewriting in place does not reallocate.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/graphics/mesh.h"

using namespace engine;

namespace {

// Starts each test with four vertices and two triangles that share an edge. Index 3 is the highest
// in use, which the tests on ranges and shrinking depend on.
struct MeshTest : ::testing::Test {
    void SetUp() override {
        Log::SetEcho(false);
        const std::vector<Vector3> v = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 2}};
        mesh.SetVertices(v);
        const std::vector<int> t = {0, 1, 2, 2, 1, 3};
        ASSERT_TRUE(mesh.SetTriangles(t));
    }
    void TearDown() override { Log::SetEcho(true); }
    Mesh mesh{"Quad"};
};

TEST_F(MeshTest, BadStreamsAndIndicesAreRefusedAndChangeNothing) {
    LogCapture log;
    // The version is taken before the refused calls, so an equal value afterwards shows that none
    // of them counted as a change.
    const uint64_t before = mesh.version();
    const std::vector<Vector3> threeNormals(3, Vector3::up());
    const std::vector<Vector2> fiveUvs(5);
    // With four vertices the valid indices are 0 to 3, so 4 is the first one past the end.
    const std::vector<int> outOfRange = {0, 1, 4};
    const std::vector<int> negative = {0, -1, 2};
    const std::vector<int> notWhole = {0, 1};
    EXPECT_FALSE(mesh.SetNormals(threeNormals));
    EXPECT_FALSE(mesh.SetUVs(fiveUvs));
    EXPECT_FALSE(mesh.SetTriangles(outOfRange));
    EXPECT_FALSE(mesh.SetTriangles(negative));
    EXPECT_FALSE(mesh.SetTriangles(notWhole));
    // One message for each of the five refusals, each naming the mesh.
    EXPECT_EQ(log.Count("Quad"), 5);
    EXPECT_TRUE(mesh.normals().empty());
    EXPECT_TRUE(mesh.uv().empty());
    EXPECT_EQ(mesh.indexCount(), 6);
    EXPECT_EQ(mesh.version(), before);
}

TEST_F(MeshTest, ShrinkingBelowTheTrianglesDropsThemWithAWarning) {
    LogCapture log;
    const std::vector<Vector3> three = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    // Index 3 in the second triangle has lost its vertex. The whole index list is dropped,
    // including the first triangle, which would still have been valid.
    mesh.SetVertices(three);
    EXPECT_TRUE(log.Contains("triangles cleared", LogLevel::Warning));
    EXPECT_EQ(mesh.indexCount(), 0);
    // Indices within the new range are kept when the count allows them.
    const std::vector<int> one = {0, 1, 2};
    EXPECT_TRUE(mesh.SetTriangles(one));
    const std::vector<Vector3> four = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {5, 5, 5}};
    mesh.SetVertices(four);
    EXPECT_EQ(mesh.indexCount(), 3);
}

TEST_F(MeshTest, BoundsFollowThePositionsUntilSetExplicitly) {
    EXPECT_EQ(mesh.bounds().min(), Vector3(0, 0, 0));
    EXPECT_EQ(mesh.bounds().max(), Vector3(1, 1, 2));
    const Bounds wide(Vector3::zero(), Vector3(10000, 10000, 10000));
    // Explicit bounds win over the computed ones only until the positions are next written.
    mesh.setBounds(wide);
    EXPECT_EQ(mesh.bounds(), wide);
    // Writing the positions again takes the bounds back to them.
    const std::vector<Vector3> v = {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 2}};
    mesh.SetVertices(v);
    EXPECT_EQ(mesh.bounds().min(), Vector3(-1, 0, 0));
}

TEST_F(MeshTest, RewritingTheSameSizesReusesStorageAndBumpsTheVersion) {
    mesh.MarkDynamic();
    // A separate copy, so the loop edits its own data and not the mesh's storage.
    std::vector<Vector3> v(mesh.vertices());
    std::vector<Color32> c(4, Color32(0, 0, 0, 255));
    ASSERT_TRUE(mesh.SetColors(c));
    // The addresses are taken after every stream has been filled once. Equal addresses at the end
    // show that same-size writes did not reallocate.
    const Vector3* positions = mesh.vertices().data();
    const Color32* colors = mesh.colors().data();
    const int* indices = mesh.triangles().data();
    uint64_t version = mesh.version();
    for (int frame = 0; frame < 5; ++frame) {
        v[3].y = static_cast<float>(frame);
        c[0].a = static_cast<uint8_t>(frame);
        mesh.SetVertices(v);
        mesh.SetColors(c);
        // Passes the mesh its own index list, so the setter must cope with a source that is also
        // its destination.
        mesh.SetTriangles(mesh.triangles());
        EXPECT_GT(mesh.version(), version);
        version = mesh.version();
    }
    EXPECT_EQ(mesh.vertices().data(), positions);
    EXPECT_EQ(mesh.colors().data(), colors);
    EXPECT_EQ(mesh.triangles().data(), indices);
    // The last pass wrote frame 4, which proves that the kept storage also received the new data.
    EXPECT_EQ(mesh.colors()[0].a, 4);
}

TEST_F(MeshTest, RecalculatedNormalsPointOutOfClockwiseFaces) {
    // Seen from -z (the default camera looks along +z), 0 -> 1 -> 2 runs clockwise.
    Mesh tri("Tri");
    // The edges from the first vertex are (0, 1, 0) and (1, 0, 0). Their cross product is (0, 0,
    // -1), which points towards the viewer at -z.
    const std::vector<Vector3> v = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    tri.SetVertices(v);
    const std::vector<int> t = {0, 1, 2};
    tri.SetTriangles(t);
    tri.RecalculateNormals();
    for (const Vector3& n : tri.normals()) EXPECT_EQ(n, Vector3(0, 0, -1));
}

}  // namespace
