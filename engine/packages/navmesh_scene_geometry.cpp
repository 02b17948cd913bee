/*
 * Gathers the world-space triangles of a scene's static mesh and box colliders and hands them to a
 * navmesh bake. The walk over the world skips objects and components that are inactive or on their
 * way out, then each collider type appends its own vertices and indices. Both lists are shared by
 * all colliders, so each one offsets its indices by the vertex count it found on arrival.
 */
#include "engine/packages/navmesh_scene_geometry.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace engine {

namespace {

// A mesh collider counts even when a rigidbody is attached; other colliders count only without
// one.
bool IsStatic(const Collider& c) {
    return c.isActiveAndEnabled() && !c.isTrigger() && (c.isMesh() || c.attachedRigidbody() == nullptr);
}

void AddMesh(const MeshCollider& mc, std::vector<Vector3>& vertices, std::vector<int>& indices) {
    const Transform* t = mc.transform();
    // Taken before the vertices are appended: with 100 already in the list, the mesh's index 2
    // becomes 102.
    const int base = static_cast<int>(vertices.size());
    for (const Vector3& v : mc.vertices()) vertices.push_back(t->TransformPoint(v));
    for (int i : mc.indices()) indices.push_back(base + i);
}

// Six faces, each wound so that its normal points out of the box even under a mirroring scale.
void AddBox(const BoxCollider& box, std::vector<Vector3>& vertices, std::vector<int>& indices) {
    const Transform* t = box.transform();
    const Vector3 c = box.center();
    const Vector3 h = box.size() * 0.5f;
    const int base = static_cast<int>(vertices.size());
    // Each bit of i picks a side: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary 101) is
    // +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y), c.z + ((i & 4) ? h.z : -h.z)};
        vertices.push_back(t->TransformPoint(local));
    }
    const Vector3 centre = t->TransformPoint(c);
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : kFaces) {
        // The references stay valid because this loop grows only the index list.
        const Vector3& a = vertices[static_cast<size_t>(base + f[0])];
        const Vector3& b = vertices[static_cast<size_t>(base + f[1])];
        const Vector3& d = vertices[static_cast<size_t>(base + f[2])];
        // Corners 0 and 2 of a face are diagonal opposites, so their midpoint is the face's
        // centre.
        const Vector3 faceCentre = (a + d) * 0.5f;
        // The winding is tested after the transform, since a mirroring scale reverses it. For the
        // top of an unrotated box with half-size 1, the edges (2,0,0) and (2,0,2) cross to
        // (0,-4,0); against the outward (0,1,0) that gives -4, so the triangles are flipped.
        const bool outward = Vector3::Dot(Vector3::Cross(b - a, d - a), faceCentre - centre) >= 0;
        const int q[4] = {base + f[0], base + f[1], base + f[2], base + f[3]};
        if (outward) {
            indices.insert(indices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
        } else {
            indices.insert(indices.end(), {q[0], q[2], q[1], q[0], q[3], q[2]});
        }
    }
}

}  // namespace

void CollectStaticGeometry(const World& world, std::vector<Vector3>& vertices, std::vector<int>& indices) {
    for (const auto& go : world.objects()) {
        if (go->isTemplate() || go->destroyRequested() || !go->activeInHierarchy()) continue;
        for (const auto& comp : go->components()) {
            auto* col = dynamic_cast<const Collider*>(comp.get());
            if (!col || col->destroyRequested() || !IsStatic(*col)) continue;
            // Other collider types pass the static test but add no triangles.
            if (auto* mc = dynamic_cast<const MeshCollider*>(col)) {
                AddMesh(*mc, vertices, indices);
            } else if (auto* box = dynamic_cast<const BoxCollider*>(col)) {
                AddBox(*box, vertices, indices);
            }
        }
    }
}

bool BakeNavmeshFromScene(Navmesh& navmesh, const World& world, const NavmeshSettings& settings) {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    CollectStaticGeometry(world, vertices, indices);
    // Caught before Bake so that a scene without usable colliders gives a warning instead of a
    // bake error.
    if (indices.empty()) {
        Log::Warning("Navmesh: the scene has no static colliders to walk on");
        return false;
    }
    return navmesh.Bake(vertices, indices, settings);
}

}  // namespace engine
