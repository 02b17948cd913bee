#pragma once
// Device copies of CPU meshes, keyed by mesh id. A mesh is uploaded when first drawn and again
// whenever its version changes; a dynamic mesh keeps its buffer and is rewritten in place, and
// when only ranges of it were rewritten (Mesh::ChangesSince) only those ranges are sent.
// Entries whose mesh is gone are dropped by Collect.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/graphics/mesh.h"

namespace engine {

struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizeiptr vboBytes = 0;
    GLsizeiptr iboBytes = 0;
    GLsizei indexCount = 0;
    size_t vertexCount = 0;
    bool normals = false, colors = false, uvs = false;  // streams in the buffer, in this order
    uint64_t version = 0;
    std::weak_ptr<const Mesh> owner;
};

class GpuMeshCache {
public:
    GpuMeshCache() = default;
    // GL objects can only be deleted while their context lives: the owner calls Destroy first.
    ~GpuMeshCache() = default;
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // Null for a mesh with nothing to draw.
    const GpuMesh* Get(const MeshPtr& mesh);
    void Collect();
    void Destroy();  // needs the context that made the buffers
    int size() const { return static_cast<int>(entries_.size()); }
    int uploadsThisFrame() const { return uploads_; }
    void BeginFrame() { uploads_ = 0; }

private:
    void Upload(const Mesh& mesh, GpuMesh& gpu);
    // Sends only what range writes changed since the last upload; false when that cannot be
    // done (a whole stream changed, sizes moved), and the caller uploads everything.
    bool UploadChangedRanges(const Mesh& mesh, GpuMesh& gpu);
    std::unordered_map<uint64_t, GpuMesh> entries_;
    int uploads_ = 0;
};

}  // namespace engine
