/*
 * Builds position, normal, uv and index arrays for simple solids and hands them over as a mesh.
 * Each maker fills a local Builder with vertices, ring by ring or face by face, joins them by
 * index and ends with Finish. Vertices have to be added before the triangles that name them,
 * because the triangle step reads their positions and normals to choose the winding. Spheres and
 * capsules come from one shared routine; cylinders and cones share the ring and cap helpers.
 */
#include "engine/graphics/primitive_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kPi = 3.14159265359f;

// Collects vertices and triangles. Each triangle is oriented against the normals its vertices
// were given, so the shape code below only says which vertices form a face, never in which
// order: the winding rule lives in one place.
struct Builder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<int> indices;

    int Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<int>(positions.size()) - 1;
    }

    // The cross product of two edges gives the side the face points to. When that disagrees with
    // the summed vertex normals, b and c trade places, so callers may pass corners in either order
    // as long as the normals point outward.
    void Triangle(int a, int b, int c) {
        const Vector3 face = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The limit applies to the squared cross product, so it depends on absolute size: a right
        // triangle with legs of 0.0001 gives 1e-16 and is dropped.
        if (face.sqrMagnitude() < 1e-14f) return;  // pole slivers add nothing
        const Vector3 outward = normals[a] + normals[b] + normals[c];
        if (Vector3::Dot(face, outward) < 0) std::swap(b, c);
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }

    void Quad(int a, int b, int c, int d) {  // a-b-c-d around the quad
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    MeshPtr Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(positions);
        mesh->SetNormals(normals);
        mesh->SetUVs(uvs);
        mesh->SetTriangles(indices);
        return mesh;
    }
};

// A ring of `segments + 1` vertices (the seam is doubled so the uvs wrap cleanly).
int Ring(Builder& b, float radius, float y, float v, int segments, const Vector3& normalScale, float normalY,
         bool radialNormal) {
    // Returned so that callers can address vertex j of the ring as first + j.
    const int first = static_cast<int>(b.positions.size());
    for (int j = 0; j <= segments; ++j) {
        const float phi = kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
        const float c = std::cos(phi), s = std::sin(phi);
        // A cylinder passes normalY 0 for level normals; a cone passes its slope, which tilts them
        // upward before they are normalized.
        const Vector3 n = radialNormal ? Vector3(c * normalScale.x, normalY, s * normalScale.z).normalized()
                                       : Vector3(0, normalY, 0);
        b.Vertex({c * radius, y, s * radius}, n, {static_cast<float>(j) / static_cast<float>(segments), v});
    }
    return first;
}

// Both rings must hold segments + 1 consecutive vertices. The last quad ends on the doubled seam
// vertex, so no index has to wrap around: 3 segments use vertices 0 to 3 of each ring.
void Band(Builder& b, int ringA, int ringB, int segments) {
    for (int j = 0; j < segments; ++j) b.Quad(ringA + j, ringA + j + 1, ringB + j + 1, ringB + j);
}

// The rim is added again instead of reusing the side's ring, because the cap needs vertical
// normals to keep a hard edge.
void Cap(Builder& b, float radius, float y, int segments, float facing) {
    const int centre = b.Vertex({0, y, 0}, {0, facing, 0}, {0.5f, 0.5f});
    const int first = static_cast<int>(b.positions.size());
    for (int j = 0; j <= segments; ++j) {
        const float phi = kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
        const float c = std::cos(phi), s = std::sin(phi);
        b.Vertex({c * radius, y, s * radius}, {0, facing, 0}, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (int j = 0; j < segments; ++j) b.Triangle(centre, first + j, first + j + 1);
}

// Latitude rings of a sphere of `radius`; rings of the upper half are lifted by `lift`, those
// of the lower half lowered by it (a capsule), and the equator is doubled when lift > 0.
MeshPtr RoundShape(const char* name, float radius, float lift, int segments, int rings) {
    Builder b;
    const float halfHeight = radius + lift;
    int previous = -1;
    // Angle theta runs from 0 at the top pole to pi at the bottom. Each call joins its ring to the
    // one before, so rings must be added from top to bottom.
    auto addRing = [&](int i, float offset) {
        const float theta = kPi * static_cast<float>(i) / static_cast<float>(rings);
        const float y = std::cos(theta) * radius + offset;
        const float r = std::sin(theta) * radius;
        const int first = static_cast<int>(b.positions.size());
        for (int j = 0; j <= segments; ++j) {
            const float phi = kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
            // The normal ignores the offset, so both equator rings of a capsule get the same level
            // normals and the band between them shades as a straight wall.
            const Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            const float v = halfHeight > 0 ? 0.5f + 0.5f * y / halfHeight : 0.5f;
            b.Vertex({r * std::cos(phi), y, r * std::sin(phi)}, n, {static_cast<float>(j) / static_cast<float>(segments), v});
        }
        if (previous >= 0) Band(b, previous, first, segments);
        previous = first;
    };
    // The ring count must be even for a ring to fall on the equator, which the callers ensure.
    // With 16 rings and a lift, rings 0 to 8 are raised, 8 is repeated lowered, and 9 to 16
    // follow: 18 in all.
    const int half = rings / 2;
    for (int i = 0; i <= half; ++i) addRing(i, lift);
    if (lift > 0) addRing(half, -lift);
    for (int i = half + 1; i <= rings; ++i) addRing(i, -lift);
    return b.Finish(name);
}

}  // namespace

MeshPtr MakeBoxMesh(const Vector3& size) {
    Builder b;
    // A negative size would put each face on the side opposite its normal, so only magnitudes are
    // used.
    const Vector3 h = Vector3(std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)) * 0.5f;
    struct Face {
        Vector3 normal, u, v;
    };
    const Face faces[6] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        // Scaling the unit axes by the half size gives the face centre and half edges. For size
        // (2, 4, 6) the +x face has centre (1, 0, 0), du (0, 0, 3) and dv (0, 2, 0).
        const Vector3 c = Vector3::Scale(f.normal, h);
        const Vector3 du = Vector3::Scale(f.u, h), dv = Vector3::Scale(f.v, h);
        const int a = b.Vertex(c - du - dv, f.normal, {0, 0});
        const int q = b.Vertex(c + du - dv, f.normal, {1, 0});
        const int r = b.Vertex(c + du + dv, f.normal, {1, 1});
        const int s = b.Vertex(c - du + dv, f.normal, {0, 1});
        b.Quad(a, q, r, s);
    }
    return b.Finish("Box");
}

MeshPtr MakePlaneMesh(float width, float depth, int subdivisionsX, int subdivisionsZ) {
    Builder b;
    const int nx = std::max(1, subdivisionsX), nz = std::max(1, subdivisionsZ);
    for (int z = 0; z <= nz; ++z) {
        for (int x = 0; x <= nx; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(nx);
            const float v = static_cast<float>(z) / static_cast<float>(nz);
            b.Vertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vector3::up(), {u, v});
        }
    }
    for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x) {
            // A row holds nx + 1 vertices. With nx = 2, cell (1, 1) starts at 4 and uses corners
            // 4, 5, 8 and 7.
            const int i = z * (nx + 1) + x;
            b.Quad(i, i + 1, i + nx + 2, i + nx + 1);
        }
    return b.Finish("Plane");
}

MeshPtr MakeCylinderMesh(float radius, float height, int segments) {
    Builder b;
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    const int bottom = Ring(b, radius, -h, 0, segments, {1, 0, 1}, 0, true);
    const int top = Ring(b, radius, h, 1, segments, {1, 0, 1}, 0, true);
    Band(b, bottom, top, segments);
    Cap(b, radius, h, segments, 1);
    Cap(b, radius, -h, segments, -1);
    return b.Finish("Cylinder");
}

MeshPtr MakeConeMesh(float radius, float height, int segments) {
    Builder b;
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    // Side normals lean up by the slope: perpendicular to the side line from rim to apex.
    const float slope = height > 1e-6f ? radius / height : 0.0f;
    // For radius 0.5 and height 1 the slope is 0.5; the normal direction (1, 0.5) is then
    // perpendicular to the side line (-0.5, 1).
    const int rim = Ring(b, radius, -h, 0, segments, {1, 0, 1}, slope, true);
    // The tip has no single normal, so each segment gets its own apex vertex, with normal and u
    // taken at the middle of the segment.
    for (int j = 0; j < segments; ++j) {
        const float phi = kTwoPi * (static_cast<float>(j) + 0.5f) / static_cast<float>(segments);
        const Vector3 n = Vector3(std::cos(phi), slope, std::sin(phi)).normalized();
        const int apex = b.Vertex({0, h, 0}, n, {(static_cast<float>(j) + 0.5f) / static_cast<float>(segments), 1});
        b.Triangle(rim + j, rim + j + 1, apex);
    }
    Cap(b, radius, -h, segments, -1);
    return b.Finish("Cone");
}

MeshPtr MakeSphereMesh(float radius, int segments, int rings) {
    // Odd ring counts are rounded up, 5 to 6, to keep a ring on the equator.
    return RoundShape("Sphere", radius, 0, std::max(3, segments), std::max(2, rings + rings % 2));
}

MeshPtr MakeCapsuleMesh(float radius, float height, int segments, int rings) {
    // The lift is half the straight part: height 2 with radius 0.5 gives 0.5. A height below the
    // diameter gives 0, which leaves a sphere.
    const float lift = std::max(0.0f, height * 0.5f - radius);
    return RoundShape("Capsule", radius, lift, std::max(3, segments), std::max(2, rings + rings % 2));
}

}  // namespace engine
