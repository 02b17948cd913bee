/*
 * Gathers many coloured shapes into one set of vertex arrays, so that they can become a single
 * mesh with a single material. Each shape helper makes or reuses a primitive and passes it to Add,
 * which bakes position, rotation, scale and colour into the vertices. Build turns what has been
 * gathered into a mesh. The colours live in the vertices, so the mesh needs a material that reads
 * them, such as the one from BatchMaterial.
 */
#include "scenes/common/mesh_batch.h"

#include <cmath>
#include <utility>

#include "engine/graphics/primitive_mesh.h"

namespace scenes::kit {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Divisors within 1e-6 of zero are replaced by 1e-6, so a shape flattened to zero thickness still
// gets finite normals.
Vector3 Divide(const Vector3& a, const Vector3& b) {
    auto safe = [](float v) { return std::abs(v) > 1e-6f ? v : 1e-6f; };
    return {a.x / safe(b.x), a.y / safe(b.y), a.z / safe(b.z)};
}

}  // namespace

void MeshBatch::Add(const engine::Mesh& shape, const Vector3& position, const Quaternion& rotation,
                    const Vector3& scale, const Color& colour) {
    // Taken before any vertex is appended: with 24 vertices already gathered, the shape's index 3
    // becomes 27.
    const int base = static_cast<int>(vertices_.size());
    const engine::Color32 c(colour);
    const std::vector<Vector3>& v = shape.vertices();
    const std::vector<Vector3>& n = shape.normals();
    for (size_t i = 0; i < v.size(); ++i) {
        vertices_.push_back(position + rotation * Vector3::Scale(v[i], scale));
        // Normals go through the inverse scale, so a stretched box keeps square faces lit right.
        const Vector3 normal = i < n.size() ? rotation * Divide(n[i], scale) : Vector3::up();
        normals_.push_back(normal.normalized());
        colours_.push_back(c);
    }
    for (int index : shape.triangles()) indices_.push_back(base + index);
}

void MeshBatch::AddBox(const Vector3& centre, const Vector3& size, const Color& colour, const Quaternion& rotation) {
    // Made on first use and kept, since boxes differ only by the scale passed to Add.
    if (!unitBox_) unitBox_ = engine::MakeBoxMesh(Vector3::one());
    Add(*unitBox_, centre, rotation, size, colour);
}

void MeshBatch::AddCylinder(const Vector3& base, float radius, float height, const Color& colour, int segments) {
    const engine::MeshPtr shape = engine::MakeCylinderMesh(radius, height, segments);
    // The mesh is centred on its middle, so it is raised half its height to stand on base.
    Add(*shape, base + Vector3(0, height * 0.5f, 0), Quaternion::identity(), Vector3::one(), colour);
}

void MeshBatch::AddSphere(const Vector3& centre, float radius, const Color& colour, int segments) {
    // Integer division: 16 segments give 10 rings.
    const engine::MeshPtr shape = engine::MakeSphereMesh(radius, segments, segments * 2 / 3);
    Add(*shape, centre, Quaternion::identity(), Vector3::one(), colour);
}

void MeshBatch::AddCone(const Vector3& base, float radius, float height, const Color& colour, int segments) {
    const engine::MeshPtr shape = engine::MakeConeMesh(radius, height, segments);
    Add(*shape, base + Vector3(0, height * 0.5f, 0), Quaternion::identity(), Vector3::one(), colour);
}

// An empty batch gives null, which callers must expect. The gathered arrays stay in place, so more
// shapes can be added and the batch built again.
engine::MeshPtr MeshBatch::Build(std::string name) const {
    if (empty()) return nullptr;
    auto mesh = std::make_shared<engine::Mesh>(std::move(name));
    mesh->SetVertices(vertices_);
    mesh->SetNormals(normals_);
    mesh->SetColors(colours_);
    mesh->SetTriangles(indices_);
    return mesh;
}

engine::MaterialPtr BatchMaterial(std::string name) {
    // White, so the vertex colours come through untinted.
    engine::MaterialPtr m = engine::Material::Lit(Color::white(), std::move(name));
    m->vertexColors = true;
    return m;
}

}  // namespace scenes::kit
