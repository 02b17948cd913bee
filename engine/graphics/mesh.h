#pragma once
// Triangle mesh on the CPU side: positions, optional per-vertex streams, one index list and
// bounds. The renderer uploads it when `version()` changes; nothing here touches a device, so
// game code that rewrites a mesh every frame (skid marks, trails) runs in headless tests too.
//
// Writes copy into storage the mesh owns and reuse its capacity: a dynamic mesh rewritten each
// frame with the same sizes allocates nothing after the first write. A mesh that changes a few
// entries at a time (skid marks) rewrites just those in place; the renderer then sends only the
// changed ranges, which it learns from a short log of recent range writes.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");
    Mesh(const Mesh& other);  // a copy is a new mesh (new id) with the same data
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    uint64_t id() const { return id_; }

    // ---- positions and streams -------------------------------------------------------------
    // Setting the positions recomputes the bounds. When fewer positions remain than the
    // triangles reference, the triangles are dropped with a warning: a mesh never holds an
    // index past its last vertex.
    void SetVertices(std::span<const Vector3> vertices);
    // A stream must hold one entry per vertex; any other length is refused with an error
    // (returns false) and leaves the stored stream as it was. An empty span clears it.
    bool SetNormals(std::span<const Vector3> normals);
    bool SetTangents(std::span<const Vector4> tangents);
    bool SetColors(std::span<const Color32> colors);
    bool SetColors(std::span<const Color> colors);
    bool SetUVs(std::span<const Vector2> uvs);
    // Three indices per triangle, each in [0, vertexCount). A bad list (length not a multiple
    // of three, an index out of range) is refused with an error and changes nothing.
    bool SetTriangles(std::span<const int> triangles);
    void Clear();  // every stream, the triangles and the bounds

    // ---- in-place range writes ---------------------------------------------------------------
    // Rewrite entries [first, first + n) without changing any size: each non-empty span replaces
    // n entries of its stream (all given spans the same n; a stream the mesh does not hold
    // cannot be written). The bounds grow to take in the new positions, never shrink. Refused
    // with an error, changing nothing, when a range reaches outside the mesh or an index is
    // outside 0..vertexCount-1.
    struct VertexWrite {
        std::span<const Vector3> positions;
        std::span<const Vector3> normals;
        std::span<const Vector4> tangents;
        std::span<const Color32> colors;
        std::span<const Vector2> uvs;
    };
    bool WriteVertices(int first, const VertexWrite& streams);
    bool WriteTriangles(int first, std::span<const int> indices);

    // A span of entries, [first, first + count).
    struct Range {
        int first = 0;
        int count = 0;
        bool empty() const { return count <= 0; }
        void Include(int from, int n);
    };
    // The vertex and index entries that changed after `version`, when every write since then
    // was a range write still in the log: false when a whole stream was replaced after it (or
    // the log no longer reaches back), and the caller must take the whole mesh again.
    bool ChangesSince(uint64_t version, Range& vertices, Range& indices) const;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector4>& tangents() const { return tangents_; }
    const std::vector<Color32>& colors() const { return colors_; }
    const std::vector<Vector2>& uv() const { return uvs_; }
    const std::vector<int>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int indexCount() const { return static_cast<int>(triangles_.size()); }

    // ---- derived data ----------------------------------------------------------------------
    const Bounds& bounds() const { return bounds_; }
    void setBounds(const Bounds& bounds);
    void RecalculateBounds();
    // Area-weighted face normals summed per vertex (vertices shared by faces get smooth ones).
    void RecalculateNormals();

    // A hint that the mesh is rewritten often: the renderer keeps a streaming buffer for it.
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }

    // Bumped by every write; the renderer compares it with what it uploaded.
    uint64_t version() const { return version_; }

private:
    template <class T>
    bool SetStream(std::vector<T>& into, std::span<const T> from, const char* what);
    // A change that replaces whole streams: range readers must take everything again.
    void Touch() {
        ++version_;
        wholeVersion_ = version_;
        logCount_ = 0;
    }
    // A change of the given ranges only (empty ranges: nothing the renderer keeps, the bounds).
    void TouchRange(Range vertices, Range indices);
    int MaxIndex() const;

    static constexpr int kRangeLog = 16;  // a few frames of a mesh rewritten piecewise
    struct RangeRecord {
        Range vertices, indices;
    };

    std::string name_;
    uint64_t id_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Color32> colors_;
    std::vector<Vector2> uvs_;
    std::vector<int> triangles_;
    mutable int maxIndex_ = -1;      // largest index held; recounted lazily after range writes
    mutable bool maxIndexStale_ = false;
    Bounds bounds_;
    uint64_t version_ = 1;
    uint64_t wholeVersion_ = 1;      // version of the last whole-stream change
    RangeRecord log_[kRangeLog];     // the range writes after it, a ring ending at version_
    int logCount_ = 0;
    bool dynamic_ = false;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
