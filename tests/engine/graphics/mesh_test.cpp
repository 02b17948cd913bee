// Mesh storage: what is refused, what is kept, and that rewriting in place does not reallocate.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/graphics/mesh.h"

using namespace engine;

namespace {

// Gives each test a quad of four vertices and two triangles, whose largest index is 3. The tests
// write whole streams or ranges into it and then look at the contents, the bounds, the version and
// the logged messages. The version tells readers whether anything changed, so a refused write must
// leave it alone and an accepted one must raise it. Log echo is a process-wide setting, switched
// off for the expected warnings and back on in TearDown.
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
    const uint64_t before = mesh.version();
    const std::vector<Vector3> threeNormals(3, Vector3::up());
    const std::vector<Vector2> fiveUvs(5);
    // Four vertices allow indices 0 to 3, so 4 is the first one out of range.
    const std::vector<int> outOfRange = {0, 1, 4};
    const std::vector<int> negative = {0, -1, 2};
    // Two indices don't make a whole triangle.
    const std::vector<int> notWhole = {0, 1};
    EXPECT_FALSE(mesh.SetNormals(threeNormals));
    EXPECT_FALSE(mesh.SetUVs(fiveUvs));
    EXPECT_FALSE(mesh.SetTriangles(outOfRange));
    EXPECT_FALSE(mesh.SetTriangles(negative));
    EXPECT_FALSE(mesh.SetTriangles(notWhole));
    // Each of the five refusals logs one message that names the mesh.
    EXPECT_EQ(log.Count("Quad"), 5);
    EXPECT_TRUE(mesh.normals().empty());
    EXPECT_TRUE(mesh.uv().empty());
    EXPECT_EQ(mesh.indexCount(), 6);
    EXPECT_EQ(mesh.version(), before);
}

TEST_F(MeshTest, ShrinkingBelowTheTrianglesDropsThemWithAWarning) {
    LogCapture log;
    const std::vector<Vector3> three = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    // The quad's second triangle uses vertex 3, which no longer exists with three vertices. All
    // triangles go, not just the one that no longer fits.
    mesh.SetVertices(three);
    EXPECT_TRUE(log.Contains("triangles cleared", LogLevel::Warning));
    EXPECT_EQ(mesh.indexCount(), 0);
    // Indices within the new range are kept when the count allows them.
    const std::vector<int> one = {0, 1, 2};
    EXPECT_TRUE(mesh.SetTriangles(one));
    const std::vector<Vector3> four = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {5, 5, 5}};
    // Growing can't put an index out of range, so the three indices stay.
    mesh.SetVertices(four);
    EXPECT_EQ(mesh.indexCount(), 3);
}

TEST_F(MeshTest, BoundsFollowThePositionsUntilSetExplicitly) {
    EXPECT_EQ(mesh.bounds().min(), Vector3(0, 0, 0));
    EXPECT_EQ(mesh.bounds().max(), Vector3(1, 1, 2));
    const Bounds wide(Vector3::zero(), Vector3(10000, 10000, 10000));
    // An explicit value replaces the computed box and need not match the positions, but only until
    // they are next written.
    mesh.setBounds(wide);
    EXPECT_EQ(mesh.bounds(), wide);
    // Writing the positions again takes the bounds back to them.
    const std::vector<Vector3> v = {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 2}};
    mesh.SetVertices(v);
    EXPECT_EQ(mesh.bounds().min(), Vector3(-1, 0, 0));
}

TEST_F(MeshTest, RewritingTheSameSizesReusesStorageAndBumpsTheVersion) {
    mesh.MarkDynamic();
    std::vector<Vector3> v(mesh.vertices());
    std::vector<Color32> c(4, Color32(0, 0, 0, 255));
    ASSERT_TRUE(mesh.SetColors(c));
    // The addresses are taken after the first SetColors, which has to allocate; from here on,
    // writes of the same size must keep them.
    const Vector3* positions = mesh.vertices().data();
    const Color32* colors = mesh.colors().data();
    const int* indices = mesh.triangles().data();
    uint64_t version = mesh.version();
    for (int frame = 0; frame < 5; ++frame) {
        v[3].y = static_cast<float>(frame);
        c[0].a = static_cast<uint8_t>(frame);
        mesh.SetVertices(v);
        mesh.SetColors(c);
        // Passes the mesh its own index array, so the setter must cope with a source that is also
        // its destination.
        mesh.SetTriangles(mesh.triangles());
        EXPECT_GT(mesh.version(), version);
        version = mesh.version();
    }
    EXPECT_EQ(mesh.vertices().data(), positions);
    EXPECT_EQ(mesh.colors().data(), colors);
    EXPECT_EQ(mesh.triangles().data(), indices);
    // The last of the five frames wrote 4, which shows the data was replaced and not just the
    // version raised.
    EXPECT_EQ(mesh.colors()[0].a, 4);
}

TEST_F(MeshTest, RecalculatedNormalsPointOutOfClockwiseFaces) {
    // Seen from -z (the default camera looks along +z), 0 -> 1 -> 2 runs clockwise.
    Mesh tri("Tri");
    const std::vector<Vector3> v = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    tri.SetVertices(v);
    const std::vector<int> t = {0, 1, 2};
    tri.SetTriangles(t);
    tri.RecalculateNormals();
    // The cross product of the edges (0, 1, 0) and (1, 0, 0) is (0, 0, -1), towards the viewer at
    // -z. Each vertex belongs to one face only, so no averaging blurs the result.
    for (const Vector3& n : tri.normals()) EXPECT_EQ(n, Vector3(0, 0, -1));
}

// The write only refers to the caller's positions, so their storage must outlive the call that
// uses it. The other streams stay empty, which leaves them out of the write.
Mesh::VertexWrite Positions(std::span<const Vector3> p) {
    Mesh::VertexWrite w;
    w.positions = p;
    return w;
}

TEST_F(MeshTest, RangeWritesChangeOnlyTheirEntriesAndLogWhatChanged) {
    mesh.MarkDynamic();
    const std::vector<Color32> c(4, Color32(0, 0, 0, 255));
    ASSERT_TRUE(mesh.SetColors(c));
    // Stands for the version a reader last copied; the changes are asked for relative to it.
    const uint64_t uploaded = mesh.version();

    const std::vector<Vector3> p = {{5, 0, 0}};
    const std::vector<Color32> red = {Color32(255, 0, 0, 255)};
    Mesh::VertexWrite w = Positions(p);
    w.colors = red;
    ASSERT_TRUE(mesh.WriteVertices(2, w));
    const std::vector<int> flip = {3, 1, 2};
    // Replaces the second triangle, indices 3 to 5, turning {2, 1, 3} into {3, 1, 2}.
    ASSERT_TRUE(mesh.WriteTriangles(3, flip));
    EXPECT_EQ(mesh.vertices()[2], Vector3(5, 0, 0));
    EXPECT_EQ(mesh.vertices()[1], Vector3(0, 1, 0));
    EXPECT_EQ(mesh.colors()[2].r, 255);
    EXPECT_EQ(mesh.triangles()[3], 3);
    EXPECT_EQ(mesh.bounds().max(), Vector3(5, 1, 2)) << "the bounds take in the new position";

    Mesh::Range v, i;
    // Vertex and index changes are reported as separate ranges, each covering just what was
    // written: one vertex at 2 and three indices from 3.
    ASSERT_TRUE(mesh.ChangesSince(uploaded, v, i));
    EXPECT_EQ(v.first, 2);
    EXPECT_EQ(v.count, 1);
    EXPECT_EQ(i.first, 3);
    EXPECT_EQ(i.count, 3);
    // True with empty ranges means up to date, whereas false means the changes can't be listed and
    // a full copy is needed.
    ASSERT_TRUE(mesh.ChangesSince(mesh.version(), v, i));
    EXPECT_TRUE(v.empty() && i.empty()) << "nothing since the latest version";

    // A whole-stream write after the reader's version, or more range writes than the log holds,
    // sends the reader back to a full copy.
    const uint64_t before = mesh.version();
    // Forty range writes overrun the log, so the version from before them can no longer be
    // answered, while one three versions back still can.
    for (int k = 0; k < 40; ++k) mesh.WriteVertices(0, Positions(p));
    EXPECT_FALSE(mesh.ChangesSince(before, v, i));
    EXPECT_TRUE(mesh.ChangesSince(mesh.version() - 3, v, i));
    // Writing a whole stream can't be expressed as a range, so even a reader just one version
    // behind is refused.
    mesh.SetColors(c);
    EXPECT_FALSE(mesh.ChangesSince(mesh.version() - 1, v, i));
}

TEST_F(MeshTest, RangeWritesThatDoNotFitAreRefusedAndChangeNothing) {
    LogCapture log;
    const std::vector<Vector3> two(2, Vector3::one());
    const std::vector<Vector3> one(1, Vector3::one());
    const std::vector<int> tooFar = {0, 1, 4};
    const std::vector<int> inRange = {0, 1, 2};
    Mesh::VertexWrite normalsOnly;
    normalsOnly.normals = one;
    EXPECT_FALSE(mesh.WriteVertices(0, normalsOnly)) << "the mesh holds no normals";
    // Once the mesh holds normals, the next write can fail only for its uneven lengths. The
    // version is read after this call because the call itself raises it.
    ASSERT_TRUE(mesh.SetNormals(std::vector<Vector3>(4, Vector3::up())));
    const uint64_t before = mesh.version();
    Mesh::VertexWrite uneven = Positions(two);
    uneven.normals = one;
    EXPECT_FALSE(mesh.WriteVertices(0, uneven)) << "spans of different lengths";
    // Two vertices starting at 3 would end at 5, but the mesh has four.
    EXPECT_FALSE(mesh.WriteVertices(3, Positions(two))) << "past the last vertex";
    EXPECT_FALSE(mesh.WriteVertices(-1, Positions(one)));
    EXPECT_FALSE(mesh.WriteTriangles(0, tooFar)) << "an index past the vertices";
    // Three indices starting at 4 would end at 7, but the mesh has six.
    EXPECT_FALSE(mesh.WriteTriangles(4, inRange)) << "past the last index";
    // One message for each refused write, counting the first one for the missing normals.
    EXPECT_EQ(log.Count("Quad"), 6);
    EXPECT_EQ(mesh.version(), before);
    EXPECT_EQ(mesh.vertices()[3], Vector3(1, 1, 2));
    EXPECT_EQ(mesh.triangles()[5], 3);
}

TEST_F(MeshTest, ShrinkingAfterARangeWriteLoweredTheLargestIndexKeepsTheTriangles) {
    // {0,1,2, 2,1,3} becomes {0,1,2, 2,1,0}: vertex 3 is no longer used, so three vertices do.
    const std::vector<int> noThree = {2, 1, 0};
    ASSERT_TRUE(mesh.WriteTriangles(3, noThree));
    const std::vector<Vector3> three = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    mesh.SetVertices(three);
    // The largest index in use is now 2, so three vertices are enough. A mesh that still
    // remembered 3 would have cleared all six indices.
    EXPECT_EQ(mesh.indexCount(), 6);
}

}  // namespace
