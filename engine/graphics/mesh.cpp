/*
 * Holds a mesh's data and tells readers what changed in it. Every setter and range write checks
 * its input before storing anything, then bumps the version: whole replacements go through Touch,
 * which empties the change log, while range writes and setBounds go through TouchRange, which adds
 * to it. ChangesSince replays that log for a reader holding an older version. Positions must be
 * set first, because streams and triangles are checked against the current vertex count.
 */
#include "engine/graphics/mesh.h"

#include <algorithm>
#include <atomic>

#include "engine/core/log.h"

namespace engine {

namespace {
uint64_t NextMeshId() {
    // Ids start at 1, so 0 is not handed out. Relaxed order is enough: the atomic add alone makes
    // each id unique, and no other data is published through it.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(NextMeshId()) {}

// The version, the whole-change version and the log are left out, so they start afresh with the
// new id. maxIndex_ and its stale flag must travel together, or a stale bound would pass for an
// exact one.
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
      maxIndexStale_(other.maxIndexStale_),
      bounds_(other.bounds_),
      dynamic_(other.dynamic_) {}

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    vertices_.assign(vertices.begin(), vertices.end());
    // maxIndex_ may be stale but is never below the true maximum, so the cheap first test can rule
    // out trouble by itself. Only when it fails does MaxIndex() pay for a recount; with a stale 9,
    // a true 5 and 8 vertices, the triangles stay.
    if (maxIndex_ >= static_cast<int>(vertices_.size()) && MaxIndex() >= static_cast<int>(vertices_.size())) {
        Log::Warning(Log::Str("Mesh '", name_, "': ", vertices_.size(), " vertices leave triangles referencing vertex ",
                              maxIndex_, "; triangles cleared"));
        triangles_.clear();
        maxIndex_ = -1;
    }
    RecalculateBounds();
    Touch();
}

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

// Converts each colour straight into the stored stream, so no temporary Color32 list is needed;
// the length rule is the one SetStream applies.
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
    // Stays -1 for an empty list, which is accepted and clears the triangles.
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
    maxIndexStale_ = false;
    Touch();
    return true;
}

// ---- range writes ------------------------------------------------------------------------------

void Mesh::Range::Include(int from, int n) {
    if (n <= 0) return;
    if (empty()) {
        first = from;
        count = n;
        return;
    }
    // The result is one span covering both, gap included: 2..4 joined with 8..9 becomes first 2,
    // count 8, so the untouched 5..7 count as changed too.
    const int end = std::max(first + count, from + n);
    first = std::min(first, from);
    count = end - first;
}

namespace {
// Copies `from` over `into` at `first`; the caller has checked the range.
template <class T>
void Overwrite(std::vector<T>& into, int first, std::span<const T> from) {
    std::copy(from.begin(), from.end(), into.begin() + first);
}
}  // namespace

bool Mesh::WriteVertices(int first, const VertexWrite& w) {
    size_t n = 0;
    bool consistent = true;
    // The first non-empty span fixes n and the later ones must match it. `held` is the length of
    // the stored stream, so a stream the mesh lacks fails here, before Overwrite could run past
    // its end.
    auto take = [&](size_t size, size_t held) {
        if (size == 0) return;
        if (n == 0) n = size;
        consistent = consistent && size == n && held == vertices_.size();
    };
    take(w.positions.size(), vertices_.size());
    take(w.normals.size(), normals_.size());
    take(w.tangents.size(), tangents_.size());
    take(w.colors.size(), colors_.size());
    take(w.uvs.size(), uvs_.size());
    if (n == 0) return true;
    // The negative test must come before the cast, which would turn a negative `first` into a huge
    // unsigned number.
    if (!consistent || first < 0 || static_cast<size_t>(first) + n > vertices_.size()) {
        Log::Error(Log::Str("Mesh '", name_, "': a write of ", n, " vertices at ", first,
                            " does not fit the mesh's ", vertices_.size(), " (or its streams); ignored"));
        return false;
    }
    if (!w.positions.empty()) {
        Overwrite(vertices_, first, w.positions);
        // Starting from the present bounds means they can only grow, without a pass over all
        // vertices. Call RecalculateBounds to tighten them.
        Vector3 lo = bounds_.min(), hi = bounds_.max();
        for (const Vector3& v : w.positions) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        bounds_.SetMinMax(lo, hi);
    }
    if (!w.normals.empty()) Overwrite(normals_, first, w.normals);
    if (!w.tangents.empty()) Overwrite(tangents_, first, w.tangents);
    if (!w.colors.empty()) Overwrite(colors_, first, w.colors);
    if (!w.uvs.empty()) Overwrite(uvs_, first, w.uvs);
    TouchRange(Range{first, static_cast<int>(n)}, Range{});
    return true;
}

// Neither `first` nor the length has to be a multiple of three, so a single corner of a triangle
// can be rewritten.
bool Mesh::WriteTriangles(int first, std::span<const int> indices) {
    if (indices.empty()) return true;
    if (first < 0 || static_cast<size_t>(first) + indices.size() > triangles_.size()) {
        Log::Error(Log::Str("Mesh '", name_, "': a write of ", indices.size(), " indices at ", first,
                            " does not fit the mesh's ", triangles_.size(), "; ignored"));
        return false;
    }
    const int count = vertexCount();
    int maxIndex = -1;
    for (size_t i = 0; i < indices.size(); ++i) {
        const int index = indices[i];
        if (index < 0 || index >= count) {
            Log::Error(Log::Str("Mesh '", name_, "': index ", index, " at ", static_cast<size_t>(first) + i,
                                " is outside 0..", count - 1, "; write ignored"));
            return false;
        }
        maxIndex = std::max(maxIndex, index);
    }
    Overwrite(triangles_, first, indices);
    // The overwritten entries may have held the largest index: recount only when it matters.
    if (maxIndex >= maxIndex_) maxIndex_ = maxIndex;
    else maxIndexStale_ = true;
    TouchRange(Range{}, Range{first, static_cast<int>(indices.size())});
    return true;
}

int Mesh::MaxIndex() const {
    // Recounts the whole list once, then keeps the answer until a range write makes it doubtful
    // again.
    if (maxIndexStale_) {
        maxIndex_ = triangles_.empty() ? -1 : *std::max_element(triangles_.begin(), triangles_.end());
        maxIndexStale_ = false;
    }
    return maxIndex_;
}

void Mesh::TouchRange(Range vertices, Range indices) {
    ++version_;
    // The slot follows from the distance to the last whole change. With wholeVersion_ 5, the first
    // range write makes version 6 and takes slot 0; the 17th makes version 22 and overwrites slot
    // 0.
    log_[(version_ - wholeVersion_ - 1) % kRangeLog] = RangeRecord{vertices, indices};
    logCount_ = std::min(logCount_ + 1, kRangeLog);
}

bool Mesh::ChangesSince(uint64_t version, Range& vertices, Range& indices) const {
    vertices = indices = Range{};
    // Versions ahead of the mesh are refused too, as the unsigned subtraction below would wrap.
    if (version < wholeVersion_ || version > version_) return false;
    const uint64_t behind = version_ - version;
    if (behind > static_cast<uint64_t>(logCount_)) return false;
    // With wholeVersion_ 5 and version_ 8, a reader at 6 is 2 behind and gets slots 1 and 2
    // merged. A reader already at version_ skips the loop and gets true with empty ranges.
    for (uint64_t v = version + 1; v <= version_; ++v) {
        const RangeRecord& r = log_[(v - wholeVersion_ - 1) % kRangeLog];
        vertices.Include(r.vertices.first, r.vertices.count);
        indices.Include(r.indices.first, r.indices.count);
    }
    return true;
}

// The vectors keep their capacity for the next fill; name, id and the dynamic hint stay.
void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    colors_.clear();
    uvs_.clear();
    triangles_.clear();
    maxIndex_ = -1;
    maxIndexStale_ = false;
    bounds_ = Bounds();
    Touch();
}

void Mesh::setBounds(const Bounds& bounds) {
    bounds_ = bounds;
    TouchRange(Range{}, Range{});  // nothing a device copy holds
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Seeded from a real vertex, not zero, so a mesh far from the origin does not get bounds
    // stretched to it.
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
        const int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // Clockwise seen from the front in a left-handed frame: (b - a) x (c - a) points out.
        const Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // larger faces weigh more in the sum. Indexing is unchecked and relies on the setters
        // keeping every index below the vertex count.
        normals_[a] += n;
        normals_[b] += n;
        normals_[c] += n;
    }
    for (Vector3& n : normals_) n = n.normalized();
    Touch();
}

}  // namespace engine
