#include "engine/render/gpu_mesh_cache.h"

#include "engine/render/shaders.h"

namespace engine {

namespace {
GLsizeiptr Bytes(size_t count, size_t each) { return static_cast<GLsizeiptr>(count * each); }
const void* Offset(GLsizeiptr bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

struct AttributeFormat {
    GLuint location;
    GLint components;
    GLenum type;
    GLboolean normalized;
};

// One vertex stream into the bound array buffer at `at`, its attribute pointed there; a stream
// the mesh lacks switches its attribute off, so the shader reads the context's constant instead.
void WriteStream(bool present, const AttributeFormat& f, GLsizeiptr bytes, const void* data, GLsizeiptr& at) {
    if (!present) {
        glDisableVertexAttribArray(f.location);
        return;
    }
    glBufferSubData(GL_ARRAY_BUFFER, at, bytes, data);
    glEnableVertexAttribArray(f.location);
    glVertexAttribPointer(f.location, f.components, f.type, f.normalized, 0, Offset(at));
    at += bytes;
}
}  // namespace

const GpuMesh* GpuMeshCache::Get(const MeshPtr& mesh) {
    if (!mesh || mesh->vertexCount() == 0 || mesh->indexCount() == 0) return nullptr;
    GpuMesh& gpu = entries_[mesh->id()];
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        gpu.owner = mesh;
    }
    if (gpu.version != mesh->version() && !UploadChangedRanges(*mesh, gpu)) Upload(*mesh, gpu);
    return gpu.indexCount > 0 ? &gpu : nullptr;
}

void GpuMeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    ++uploads_;
    const size_t n = mesh.vertices().size();
    // Streams whose length does not match the positions were refused by the mesh, but one
    // can still lag behind a later change of the vertex count: it is left out until re-set.
    const bool normals = mesh.normals().size() == n;
    const bool colors = mesh.colors().size() == n;
    const bool uvs = mesh.uv().size() == n;
    const GLsizeiptr posBytes = Bytes(n, sizeof(Vector3));
    const GLsizeiptr nrmBytes = normals ? Bytes(n, sizeof(Vector3)) : 0;
    const GLsizeiptr colBytes = colors ? Bytes(n, sizeof(Color32)) : 0;
    const GLsizeiptr uvBytes = uvs ? Bytes(n, sizeof(Vector2)) : 0;
    const GLsizeiptr total = posBytes + nrmBytes + colBytes + uvBytes;
    const GLenum usage = mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;

    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    // Dynamic meshes keep their size but get a fresh store (orphaning), so rewriting one never
    // waits for the previous frame's draws of it.
    if (total > gpu.vboBytes || (!mesh.isDynamic() && total != gpu.vboBytes)) gpu.vboBytes = total;
    glBufferData(GL_ARRAY_BUFFER, gpu.vboBytes, nullptr, usage);
    GLsizeiptr at = 0;
    WriteStream(true, {shaders::kPosition, 3, GL_FLOAT, GL_FALSE}, posBytes, mesh.vertices().data(), at);
    WriteStream(normals, {shaders::kNormal, 3, GL_FLOAT, GL_FALSE}, nrmBytes, mesh.normals().data(), at);
    WriteStream(colors, {shaders::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE}, colBytes, mesh.colors().data(), at);
    WriteStream(uvs, {shaders::kUV, 2, GL_FLOAT, GL_FALSE}, uvBytes, mesh.uv().data(), at);

    const GLsizeiptr idxBytes = Bytes(mesh.triangles().size(), sizeof(int));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    if (idxBytes > gpu.iboBytes || (!mesh.isDynamic() && idxBytes != gpu.iboBytes)) gpu.iboBytes = idxBytes;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, gpu.iboBytes, nullptr, usage);
    // Indices were range-checked when set, so none can reach past the vertex buffer.
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, idxBytes, mesh.triangles().data());
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.triangles().size());
    gpu.vertexCount = n;
    gpu.normals = normals;
    gpu.colors = colors;
    gpu.uvs = uvs;
    gpu.version = mesh.version();
}

bool GpuMeshCache::UploadChangedRanges(const Mesh& mesh, GpuMesh& gpu) {
    const size_t n = mesh.vertices().size();
    if (gpu.version == 0 || !mesh.isDynamic() || n != gpu.vertexCount ||
        mesh.triangles().size() != static_cast<size_t>(gpu.indexCount) || gpu.normals != (mesh.normals().size() == n) ||
        gpu.colors != (mesh.colors().size() == n) || gpu.uvs != (mesh.uv().size() == n))
        return false;
    Mesh::Range vr, ir;
    if (!mesh.ChangesSince(gpu.version, vr, ir)) return false;
    if (!vr.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        const size_t first = static_cast<size_t>(vr.first), count = static_cast<size_t>(vr.count);
        GLsizeiptr stream = 0;  // start of each stream, laid out as Upload lays them
        auto send = [&](bool present, size_t each, const void* data) {
            if (!present) return;
            glBufferSubData(GL_ARRAY_BUFFER, stream + Bytes(first, each), Bytes(count, each),
                            static_cast<const char*>(data) + first * each);
            stream += Bytes(n, each);
        };
        send(true, sizeof(Vector3), mesh.vertices().data());
        send(gpu.normals, sizeof(Vector3), mesh.normals().data());
        send(gpu.colors, sizeof(Color32), mesh.colors().data());
        send(gpu.uvs, sizeof(Vector2), mesh.uv().data());
    }
    if (!ir.empty()) {
        // The element buffer belongs to the vertex array: bind that rather than disturb another.
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, Bytes(static_cast<size_t>(ir.first), sizeof(int)),
                        Bytes(static_cast<size_t>(ir.count), sizeof(int)),
                        mesh.triangles().data() + ir.first);
        glBindVertexArray(0);
    }
    ++uploads_;
    gpu.version = mesh.version();
    return true;
}

void GpuMeshCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::Destroy() {
    for (auto& [id, gpu] : entries_) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ibo);
    }
    entries_.clear();
}

}  // namespace engine
