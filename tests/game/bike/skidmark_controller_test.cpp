// Skid-mark ring and mesh: what each point returns and writes, strips, the ring, the upload.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/core.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "game/bike/skidmark_controller.h"

using namespace engine;
using Torvik_Pro::SkidmarkController;

namespace {

// Kept apart from -1, which the table passes as a real link meaning "no previous section", so a
// step can ask for either.
constexpr int kChain = -100;  // link: the previous call's result
// No area can be negative, so this stays distinct from 0.0, the area of a quad that was written
// but has no extent.
constexpr float kNoQuad = -1.0f;

// Area of the two triangles of ring slot i, or kNoQuad when its indices were never written.
float QuadArea(const SkidmarkController& s, int i) {
    bool written = false;
    // Slot i owns indices i * 6 to i * 6 + 5. Even slot 0 holds nonzero indices once written (0,
    // 2, 1, 2, 3, 1), so six zeros mean the slot never got a quad.
    for (int k = 0; k < 6; ++k) written |= s.triangles[static_cast<size_t>(i * 6 + k)] != 0;
    if (!written) return kNoQuad;
    float area = 0;
    for (int t = 0; t < 2; ++t) {
        const Vector3& a = s.vertices[static_cast<size_t>(s.triangles[static_cast<size_t>(i * 6 + t * 3 + 0)])];
        const Vector3& b = s.vertices[static_cast<size_t>(s.triangles[static_cast<size_t>(i * 6 + t * 3 + 1)])];
        const Vector3& c = s.vertices[static_cast<size_t>(s.triangles[static_cast<size_t>(i * 6 + t * 3 + 2)])];
        // Half the cross product's length is a triangle's area, so a collapsed triangle adds 0 and
        // the sum tells flat, half-collapsed and full quads apart.
        area += 0.5f * Vector3::Cross(b - a, c - a).magnitude();
    }
    return area;
}

struct SkidmarkTest : ::testing::Test {
    World world;
    SkidmarkController* NewStarted() {
        GameObject* go = world.CreateGameObject("Skidmarks");
        auto* s = go->AddComponent<SkidmarkController>();
        world.Step(1.0f / 60.0f);  // Start allocates the ring and the buffers
        return s;
    }
};

TEST_F(SkidmarkTest, PointsReturnLinksAndWriteSectionsAndQuads) {
    struct Step {
        Vector3 pos;
        float opacity;
        int link;
    };
    struct Case {
        const char* what;
        int strip;  // first lay a strip of this many points along +z, 0.5 m apart, at full opacity
        std::vector<Step> steps;
        int result;     // of the last call
        int markIndex;  // after it
        // Rows that expect a result of -1 name no section, so their zeros here and in alpha are
        // fillers that the loop doesn't reach.
        int lastIndex;  // LastIndex of the section the result names (when written)
        int alpha;      // its alpha byte (when written)
        float quadArea; // of the slot the last call named, kNoQuad when it holds no triangles
    };
    // Comparisons with NaN come out false, so a NaN opacity can slip past a plain "not above zero"
    // test; its row expects the same refusal as opacity 0.
    const float nan = std::nanf("");
    // Alpha is opacity times 255, cut to a whole number: 0.5 gives 127.5, so 127, and 0.003 gives
    // 0.765, so 0, which is refused with -1. A linked point 0.2 m on is too near to write, 0.4 and
    // 0.5 m join, and 0.8 m starts afresh. In the wrap rows, points 0 to 2047 fill the ring, so
    // the 2049th lands in slot 0 and links to 2047.
    const Case cases[] = {
        {"opacity above 1 is capped", 0, {{{0, 0, 0}, 1.7f, -1}}, 0, 1, -1, 255, kNoQuad},
        {"opacity 0.5 truncates to 127", 0, {{{0, 0, 0}, 0.5f, -1}}, 0, 1, -1, 127, kNoQuad},
        {"opacity too faint for a byte", 0, {{{0, 0, 0}, 0.003f, -1}}, -1, 0, 0, 0, kNoQuad},
        {"opacity 0", 0, {{{0, 0, 0}, 0.0f, -1}}, -1, 0, 0, 0, kNoQuad},
        {"negative opacity", 0, {{{0, 0, 0}, -0.1f, -1}}, -1, 0, 0, 0, kNoQuad},
        {"opacity not a number", 0, {{{0, 0, 0}, nan, -1}}, -1, 0, 0, 0, kNoQuad},
        {"a faint point ends the strip", 2, {{{0, 0, 1}, 0.001f, kChain}}, -1, 2, 0, 0, kNoQuad},
        {"0.2 m: previous index back, nothing written", 1, {{{0, 0, 0.2f}, 1, kChain}}, 0, 1, -1, 255, kNoQuad},
        {"then measured from that same section", 1,
         {{{0, 0, 0.2f}, 1, kChain}, {{0, 0, 0.4f}, 1, kChain}}, 1, 2, 0, 255, 0.0f},
        {"0.5 m joins: the first quad has no area", 1, {{{0, 0, 0.5f}, 1, kChain}}, 1, 2, 0, 255, 0.0f},
        {"the third section is the first visible quad", 3, {}, 2, 3, 1, 255, 0.25f},
        {"0.8 m starts a new strip", 1, {{{0, 0, 0.8f}, 1, kChain}}, 1, 2, -1, 255, kNoQuad},
        {"and later points link to the new strip", 1,
         {{{0, 0, 0.8f}, 1, kChain}, {{0, 0, 1.3f}, 1, kChain}}, 2, 3, 1, 255, 0.0f},
        // A section of no width: its quad is the triangle back to the previous edges.
        {"moving along the normal gives no width", 2, {{{0, 0.5f, 0.5f}, 1, kChain}}, 2, 3, 1, 255, 0.125f},
        {"a link outside the ring starts a strip", 0, {{{0, 0, 0}, 1, 5000}}, 0, 1, -1, 255, kNoQuad},
        {"the 2049th section goes to slot 0", 2049, {}, 0, 1, 2047, 255, 0.25f},
        {"a strip start in a reused slot keeps the old quad", 2050, {{{9, 0, 0}, 1, -1}}, 2, 3, -1, 255, 0.25f},
    };

    for (const Case& c : cases) {
        // A new world for each case puts markIndex back at 0, which the expected indices rely on;
        // the fixture's own world stays unused here.
        World w;
        auto* s = w.CreateGameObject("Skidmarks")->AddComponent<SkidmarkController>();
        w.Step(1.0f / 60.0f);
        int link = -1;
        for (int i = 0; i < c.strip; ++i)
            link = s->AddSkidMark(Vector3(0, 0, 0.5f * static_cast<float>(i)), Vector3::up(), 1.0f, link);
        // Rows without steps check the strip's last call, and a first step marked kChain links to
        // the strip's last point.
        int result = link;
        for (const Step& step : c.steps) {
            // Feeding each result back is what a wheel does. After a point 0.2 m on, the result is
            // still 0, so the point at 0.4 m is measured from section 0 and joins it.
            result = s->AddSkidMark(step.pos, Vector3::up(), step.opacity, step.link == kChain ? result : step.link);
        }
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(s->markIndex, c.markIndex) << c.what;
        // A refused point has no section, and -1 cast to size_t would index far outside the ring.
        if (result < 0) continue;
        const auto& section = s->skidmarks[static_cast<size_t>(result)];
        EXPECT_EQ(section.LastIndex, c.lastIndex) << c.what;
        EXPECT_EQ(section.Colour.a, c.alpha) << c.what;
        EXPECT_NEAR(QuadArea(*s, result), c.quadArea, 1e-5f) << c.what;
        // Vertex 2 of a slot is the left edge of its own section. A strip start writes no
        // vertices, so a start in a reused slot still holds the old quad's edges and must be left
        // out of this check.
        if (c.quadArea >= 0 && c.lastIndex != -1) {
            EXPECT_EQ(s->vertices[static_cast<size_t>(result * 4 + 2)], section.Posl) << c.what;
        }
    }
}

// Three points are needed: the quad between the first two has no area, so slot 2 is the first one
// with edges that differ.
TEST_F(SkidmarkTest, VisibleQuadCarriesBothSectionsEdgesNormalsColoursAndUvs) {
    SkidmarkController* s = NewStarted();
    // Half the width goes to each side of the point, hence x of -0.2 and 0.2 below; the y of 0.02
    // is the lift above the contact point.
    s->SkidmarkWidth = 0.4f;
    int link = s->AddSkidMark({0, 0, 0}, Vector3::up(), 1.0f, -1);
    link = s->AddSkidMark({0, 0, 0.5f}, Vector3::up(), 1.0f, link);
    // The lower opacity on the last point shows which end of the quad each colour belongs to: 255
    // at the older edge, 127 at the newer.
    link = s->AddSkidMark({0, 0, 1.0f}, Vector3::up(), 0.5f, link);
    ASSERT_EQ(link, 2);

    // Travelling +z over an up normal: d x n points to -x, so "left" is -x.
    const auto& first = s->skidmarks[0];
    const auto& second = s->skidmarks[1];
    EXPECT_EQ(first.Posl, Vector3(-0.2f, 0.02f, 0.5f)) << "the start takes the second point's edges";
    EXPECT_EQ(second.Posl, Vector3(-0.2f, 0.02f, 0.5f));
    EXPECT_EQ(second.Tangent, Vector4(-1, 0, 0, 1));

    // Four vertices a slot, so slot 2 owns 8 to 11: the older section's left and right edges, then
    // the newer section's left and right.
    const size_t v = 2 * 4;
    EXPECT_EQ(s->vertices[v + 0], second.Posl);
    EXPECT_EQ(s->vertices[v + 1], second.Posr);
    EXPECT_EQ(s->vertices[v + 2], Vector3(-0.2f, 0.02f, 1.0f));
    EXPECT_EQ(s->vertices[v + 3], Vector3(0.2f, 0.02f, 1.0f));
    EXPECT_EQ(s->colors[v + 0].a, 255);
    EXPECT_EQ(s->colors[v + 2].a, 127);
    EXPECT_EQ(s->normals[v + 3], Vector3::up());
    EXPECT_EQ(s->uvs[v + 1], Vector2(1, 0));
    EXPECT_EQ(s->uvs[v + 2], Vector2(0, 1));
    // Both triangles share the edge 9-10 and are wound alike, with their edge cross products
    // pointing to +y. Swapping two indices would turn one of them over.
    const std::vector<int> expected{8, 10, 9, 10, 11, 9};
    EXPECT_EQ(std::vector<int>(s->triangles.begin() + 12, s->triangles.begin() + 18), expected);
}

// Adds its points during Update, like the bike does, and checks the mesh is untouched then.
class MarkWriter : public Component {
public:
    Ref<SkidmarkController> marks;
    int perFrame = 0;
    // The link and z outlive the frame, so points from later frames carry on the same strip.
    int link = -1;
    float z = 0;
    // Starts at -1 so that a LateUpdate that never ran can't pass for a count of 0.
    int uploadsSeenInLateUpdate = -1;
    void Update() override {
        for (int i = 0; i < perFrame; ++i) {
            // Half a metre is far enough to write a section and near enough to join the last one,
            // so after the strip's first point every call makes a quad.
            z += 0.5f;
            link = marks->AddSkidMark({0, 0, z}, Vector3::up(), 1.0f, link);
        }
    }
    void LateUpdate() override { uploadsSeenInLateUpdate = marks->uploadCount(); }
};

TEST_F(SkidmarkTest, OneUploadPerFrameAfterTheFrameUpdatesAndOnlyWhenAQuadWasWritten) {
    SkidmarkController* s = NewStarted();
    auto* writer = world.CreateGameObject("bike")->AddComponent<MarkWriter>();
    writer->marks = s;

    writer->perFrame = 1;  // a strip's first point writes no quad
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(s->uploadCount(), 0);

    writer->perFrame = 2;
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(writer->uploadsSeenInLateUpdate, 0) << "not during the frame's updates";
    EXPECT_EQ(s->uploadCount(), 1) << "two quads, one upload";
    const Mesh& mesh = *s->marksMesh;
    // The mesh is sized for the whole ring from the first upload, 8192 vertices and 12288 indices
    // for 2048 slots, however few are filled.
    EXPECT_EQ(mesh.vertexCount(), 4 * SkidmarkController::MaxSkidMarks);
    EXPECT_EQ(mesh.indexCount(), 6 * SkidmarkController::MaxSkidMarks);
    EXPECT_EQ(mesh.bounds().center, Vector3::zero());
    EXPECT_EQ(mesh.bounds().extents, Vector3(5000, 5000, 5000));
    EXPECT_TRUE(s->haveSetBounds);
    EXPECT_FALSE(s->meshUpdated);

    writer->perFrame = 0;
    // Read after the upload, so any write to the mesh in the idle frame would show as a changed
    // version.
    const uint64_t version = mesh.version();
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(s->uploadCount(), 1);
    EXPECT_EQ(mesh.version(), version) << "an idle frame leaves the mesh alone";
}

TEST_F(SkidmarkTest, LaterUploadsSendOnlyTheWrittenSlotsAndTheMeshMatchesTheBuffers) {
    SkidmarkController* s = NewStarted();
    auto* writer = world.CreateGameObject("bike")->AddComponent<MarkWriter>();
    writer->marks = s;
    writer->perFrame = 2;
    world.Step(1.0f / 60.0f);  // the first upload takes the whole mesh
    const Mesh& mesh = *s->marksMesh;
    // Far enough round the ring to wrap: every slot is written again at least once.
    for (int frame = 0; frame < 1100; ++frame) {
        // Taken just before the step, so the ranges asked for below cover that frame's upload
        // alone.
        const uint64_t before = mesh.version();
        world.Step(1.0f / 60.0f);
        Mesh::Range v, i;
        ASSERT_TRUE(mesh.ChangesSince(before, v, i)) << "frame " << frame << " replaced whole streams";
        if (s->markIndex >= 2) {  // the frame that wraps spans the ring
            // Two slots of four vertices make 8, and two of six indices make 12; larger counts
            // would mean that untouched slots were sent again.
            EXPECT_EQ(v.count, 8) << "two quads, frame " << frame;
            EXPECT_EQ(i.count, 12);
        }
    }
    // Comparing the whole streams catches a slot that was written in the buffers but left out of a
    // partial upload.
    EXPECT_EQ(mesh.vertices(), s->vertices);
    EXPECT_EQ(mesh.normals(), s->normals);
    EXPECT_EQ(mesh.tangents(), s->tangents);
    EXPECT_EQ(mesh.uv(), s->uvs);
    EXPECT_EQ(mesh.triangles(), s->triangles);
    EXPECT_EQ(mesh.colors(), s->colors);
    // The strip ends at z = 2202 * 0.5 = 1101 m, well within 5000.
    EXPECT_EQ(mesh.bounds().extents, Vector3(5000, 5000, 5000)) << "marks inside the box leave it as set";
}

TEST_F(SkidmarkTest, CreationMovesToTheOriginAndStartSetsUpFilterAndRenderer) {
    auto material = Material::Transparent(Color::black(), "Skid");
    GameObject* away = world.CreateGameObject("away");
    away->transform()->SetPositionAndRotation({5, 1, 0}, Quaternion::Euler(0, 90, 0));
    // Set before the step that runs Start, since the renderer made there is expected to carry it.
    away->AddComponent<SkidmarkController>()->SkidmarkMaterial = material;

    GameObject* home = world.CreateGameObject("home");
    home->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    // Added first, so that the controller finds a filter in place; "away" has none and must be
    // given one.
    home->AddComponent<MeshFilter>();
    home->AddComponent<SkidmarkController>();
    world.Step(1.0f / 60.0f);

    EXPECT_EQ(away->transform()->position(), Vector3::zero());
    EXPECT_EQ(away->transform()->rotation(), Quaternion::identity());
    EXPECT_NEAR(Quaternion::Angle(home->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 1e-3f)
        << "already at the origin: rotation kept";

    auto* renderer = away->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->shadowCastingMode, ShadowCastingMode::Off);
    EXPECT_FALSE(renderer->receiveShadows);
    EXPECT_EQ(renderer->lightProbeUsage, LightProbeUsage::Off);
    EXPECT_EQ(renderer->sharedMaterial(), material);
    auto* s = away->GetComponent<SkidmarkController>();
    ASSERT_NE(away->GetComponent<MeshFilter>(), nullptr);
    // Filter and controller hold the same mesh object, so later uploads show without assigning it
    // again.
    EXPECT_EQ(away->GetComponent<MeshFilter>()->sharedMesh(), s->marksMesh);
    EXPECT_TRUE(s->marksMesh->isDynamic());
    EXPECT_EQ(s->skidmarks.size(), 2048u);
    EXPECT_EQ(home->GetComponents<MeshFilter>().size(), 1u) << "an existing filter is reused";
}

TEST_F(SkidmarkTest, MarksBeforeStartAreRefusedWithOneWarning) {
    LogCapture log;
    // No step follows, so Start hasn't run and there is no ring to write to.
    auto* s = world.CreateGameObject("early")->AddComponent<SkidmarkController>();
    EXPECT_EQ(s->AddSkidMark({0, 0, 0}, Vector3::up(), 1.0f, -1), -1);
    // The second refusal must be silent, or a bike adding points each frame would flood the log.
    // Both return -1, which a caller can pass back as "no link".
    EXPECT_EQ(s->AddSkidMark({0, 0, 1}, Vector3::up(), 1.0f, -1), -1);
    EXPECT_EQ(log.Count("before the component started"), 1);
}

}  // namespace
