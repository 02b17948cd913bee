/*
 * Holds mesh data in owned arrays and checks each write before storing it. Positions come first,
 * because streams and triangle indices are checked against the current vertex count. The largest
 * index in use is remembered, so replacing the positions can tell at once whether the triangles
 * still fit. Accepted writes raise the version, which is how a renderer notices that its upload is
 * stale.
 */
#include "engine/graphics/mesh.h"

#include <atomic>

#include "engine/core/log.h"

namespace engine {

namespace {
// Relaxed ordering is enough: the counter only has to hand out distinct numbers, even across
// threads, and orders no other memory.
uint64_t NextMeshId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(NextMeshId()) {}

// The version is deliberately absent from the list: it restarts at its initial value, and the new
// id is what tells the copy from its source.
Mesh::Mesh(const Mesh& other)
    : name_(other.name_),
      id_(NextMeshId()),
      vertices_(other.vertices_),
      normals_(other.normals_),
      tangents_(other.tangents_),
      colors_(other.colors_),
      uvs_(other.uvs_),
      triangles_(other.triangles_),
      maxIndex_(other.maxIndex_),
      bounds_(other.bounds_),
      dynamic_(other.dynamic_) {}

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    vertices_.assign(vertices.begin(), vertices.end());
    // With a largest index of 4, five vertices keep the triangles and four drop them.
    if (maxIndex_ >= static_cast<int>(vertices_.size())) {
        Log::Warning(Log::Str("Mesh '", name_, "': ", vertices_.size(), " vertices leave triangles referencing vertex ",
                              maxIndex_, "; triangles cleared"));
        triangles_.clear();
        maxIndex_ = -1;
    }
    RecalculateBounds();
    Touch();
}

// The check precedes the assignment, so a refused stream changes neither the data nor the version.
// The template is defined here, so its callers must stay in this source file.
template <class T>
bool Mesh::SetStream(std::vector<T>& into, std::span<const T> from, const char* what) {
    if (!from.empty() && from.size() != vertices_.size()) {
        Log::Error(Log::Str("Mesh '", name_, "': ", from.size(), " ", what, " for ", vertices_.size(),
                            " vertices; ignored"));
        return false;
    }
    into.assign(from.begin(), from.end());
    Touch();
    return true;
}

bool Mesh::SetNormals(std::span<const Vector3> normals) { return SetStream(normals_, normals, "normals"); }
bool Mesh::SetTangents(std::span<const Vector4> tangents) { return SetStream(tangents_, tangents, "tangents"); }
bool Mesh::SetColors(std::span<const Color32> colors) { return SetStream(colors_, colors, "colours"); }
bool Mesh::SetUVs(std::span<const Vector2> uvs) { return SetStream(uvs_, uvs, "uvs"); }

// Cannot go through SetStream because each entry is converted to Color32 on the way in; the length
// rule is the same.
bool Mesh::SetColors(std::span<const Color> colors) {
    if (!colors.empty() && colors.size() != vertices_.size()) {
        Log::Error(Log::Str("Mesh '", name_, "': ", colors.size(), " colours for ", vertices_.size(),
                            " vertices; ignored"));
        return false;
    }
    colors_.resize(colors.size());
    for (size_t i = 0; i < colors.size(); ++i) colors_[i] = Color32(colors[i]);
    Touch();
    return true;
}

bool Mesh::SetTriangles(std::span<const int> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error(Log::Str("Mesh '", name_, "': ", triangles.size(), " indices is not a whole number of triangles; ignored"));
        return false;
    }
    // The whole list is checked before anything is stored, so an error halfway leaves the old
    // triangles in place. An empty list passes and leaves -1, which no vertex count can conflict
    // with.
    int maxIndex = -1;
    const int count = vertexCount();
    for (size_t i = 0; i < triangles.size(); ++i) {
        const int index = triangles[i];
        if (index < 0 || index >= count) {
            Log::Error(Log::Str("Mesh '", name_, "': index ", index, " at ", i, " is outside 0..", count - 1,
                                "; triangles ignored"));
            return false;
        }
        if (index > maxIndex) maxIndex = index;
    }
    triangles_.assign(triangles.begin(), triangles.end());
    maxIndex_ = maxIndex;
    Touch();
    return true;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    colors_.clear();
    uvs_.clear();
    triangles_.clear();
    maxIndex_ = -1;
    bounds_ = Bounds();
    Touch();
}

void Mesh::setBounds(const Bounds& bounds) {
    bounds_ = bounds;
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from the first vertex rather than zero keeps the origin out of the box unless the
    // mesh reaches it.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vector3::zero());
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        // The indices need no check here, because SetTriangles and SetVertices keep them below the
        // vertex count.
        const int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // Clockwise seen from the front in a left-handed frame: (b - a) x (c - a) points out.
        const Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // The cross product is left unnormalised: its length is twice the triangle's area, which
        // gives larger faces more weight. Normalising waits until all faces are summed.
        normals_[a] += n;
        normals_[b] += n;
        normals_[c] += n;
    }
    for (Vector3& n : normals_) n = n.normalized();
    Touch();
}

}  // namespace engine
