// Procedural shapes: size, closure and the winding every renderer relies on (clockwise seen from
// outside, so normals and faces agree).
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "engine/graphics/primitive_mesh.h"

using namespace engine;

namespace {

struct ShapeCase {
    const char* name;
    MeshPtr mesh;
    Vector3 size;  // expected bounds size
    bool closed;
};

TEST(PrimitiveMeshTest, ShapesHaveTheirSizeOutwardFacesAndNoHoles) {
    const ShapeCase cases[] = {
        {"box", MakeBoxMesh({2, 3, 4}), {2, 3, 4}, true},
        {"plane", MakePlaneMesh(6, 4, 3, 2), {6, 0, 4}, false},
        {"cylinder", MakeCylinderMesh(0.5f, 2, 16), {1, 2, 1}, true},
        {"cone", MakeConeMesh(1, 2, 16), {2, 2, 2}, true},
        {"sphere", MakeSphereMesh(1, 16, 8), {2, 2, 2}, true},
        {"capsule", MakeCapsuleMesh(0.5f, 3, 16, 8), {1, 3, 1}, true},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = *c.mesh;
        ASSERT_GT(m.indexCount(), 0);
        ASSERT_EQ(m.normals().size(), m.vertices().size());
        ASSERT_EQ(m.uv().size(), m.vertices().size());
        const Vector3 size = m.bounds().size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f);
        EXPECT_NEAR(size.y, c.size.y, 1e-3f);
        EXPECT_NEAR(size.z, c.size.z, 1e-3f);

        const auto& v = m.vertices();
        const auto& t = m.triangles();
        // Edges by position (seams duplicate vertices): a closed surface uses each edge in both
        // directions equally often.
        auto key = [](const Vector3& p) {
            return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
        };
        std::map<std::pair<decltype(key(v[0])), decltype(key(v[0]))>, int> edges;
        for (size_t i = 0; i < t.size(); i += 3) {
            const Vector3 a = v[static_cast<size_t>(t[i])], b = v[static_cast<size_t>(t[i + 1])],
                          d = v[static_cast<size_t>(t[i + 2])];
            const Vector3 face = Vector3::Cross(b - a, d - a);
            const Vector3 centre = (a + b + d) / 3.0f;
            // Outward: away from the shape's centre (all of these are convex) and with the normals.
            if (c.closed) EXPECT_GT(Vector3::Dot(face, centre - m.bounds().center), 0) << "triangle " << i / 3;
            else EXPECT_GT(face.y, 0);
            EXPECT_GT(Vector3::Dot(face, m.normals()[static_cast<size_t>(t[i])]), 0);
            const Vector3 tri[3] = {a, b, d};
            for (int e = 0; e < 3; ++e) {
                edges[{key(tri[e]), key(tri[(e + 1) % 3])}] += 1;
            }
        }
        if (c.closed) {
            for (const auto& [edge, count] : edges) {
                const auto back = edges.find({edge.second, edge.first});
                ASSERT_NE(back, edges.end()) << "open edge";
                EXPECT_EQ(back->second, count);
            }
        }
        for (const Vector3& n : m.normals()) EXPECT_NEAR(n.magnitude(), 1, 1e-4f);
    }
}

TEST(PrimitiveMeshTest, DegenerateSizesStillGiveUsableMeshes) {
    EXPECT_GT(MakeCylinderMesh(0.5f, 1, 0)->indexCount(), 0);  // segments clamp to 3
    EXPECT_GT(MakeSphereMesh(1, 1, 1)->indexCount(), 0);
    EXPECT_GT(MakePlaneMesh(1, 1, 0, -3)->indexCount(), 0);
    // A capsule shorter than its two caps is a sphere.
    EXPECT_NEAR(MakeCapsuleMesh(0.5f, 0.2f)->bounds().size().y, 1.0f, 1e-3f);
}

}  // namespace
