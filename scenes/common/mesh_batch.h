#pragma once
// Many static shapes drawn as one mesh. A city is thousands of boxes (walls, roofs, windows,
// trunks, poles); as separate objects each would be a draw call and a shadow-pass draw of its
// own. A MeshBatch copies each shape's triangles into one list, placed, turned, scaled and
// coloured per shape (the colour goes into the vertices), and Build gives one mesh drawn with a
// vertex-coloured material. Batch by area (a block, a street) so the renderer can still leave
// out what the camera does not see. Colliders are separate: give the solid parts their own
// collider objects.
//
//     kit::MeshBatch block;
//     block.AddBox({x, h / 2, z}, {w, h, d}, wallColour);
//     kit::Make(world, "Block_3", city).Mesh(block.Build("Block_3"), kit::BatchMaterial());
#include <string>
#include <vector>

#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace scenes::kit {

class MeshBatch {
public:
    // Adds `shape` (a primitive mesh, centred on its origin) scaled, turned, then moved.
    void Add(const engine::Mesh& shape, const engine::Vector3& position, const engine::Quaternion& rotation,
             const engine::Vector3& scale, const engine::Color& colour);
    // A box of `size` centred on `centre`.
    void AddBox(const engine::Vector3& centre, const engine::Vector3& size, const engine::Color& colour,
                const engine::Quaternion& rotation = engine::Quaternion::identity());
    // An upright cylinder standing on `base` (its bottom centre).
    void AddCylinder(const engine::Vector3& base, float radius, float height, const engine::Color& colour,
                     int segments = 10);
    // A sphere around `centre`.
    void AddSphere(const engine::Vector3& centre, float radius, const engine::Color& colour, int segments = 10);
    // An upright cone standing on `base`.
    void AddCone(const engine::Vector3& base, float radius, float height, const engine::Color& colour,
                 int segments = 10);

    bool empty() const { return indices_.empty(); }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    // One mesh of everything added so far, or null when nothing was.
    engine::MeshPtr Build(std::string name) const;

private:
    std::vector<engine::Vector3> vertices_;
    std::vector<engine::Vector3> normals_;
    std::vector<engine::Color32> colours_;
    std::vector<int> indices_;
    engine::MeshPtr unitBox_;  // every box is this one, scaled
};

// The material a batch is drawn with: lit, white, taking the colours from the vertices.
engine::MaterialPtr BatchMaterial(std::string name = "Batch");

}  // namespace scenes::kit
