#pragma once
// Holds the mesh a MeshRenderer on the same object draws. Copies of an object share the mesh.
#include "engine/core/component.h"
#include "engine/graphics/mesh.h"

namespace engine {

class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(MeshPtr mesh) : mesh_(std::move(mesh)) {}

    const MeshPtr& sharedMesh() const { return mesh_; }
    void setSharedMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }
    // Same as sharedMesh: meshes are shared by handle and edited in place.
    const MeshPtr& mesh() const { return mesh_; }
    void setMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

    void Inspect(Inspector& in) override {
        in.Asset("mesh", mesh_);
        in.Field("vertices", mesh_ ? mesh_->vertexCount() : 0);
    }

private:
    MeshPtr mesh_;
};

}  // namespace engine
