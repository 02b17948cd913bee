#pragma once
// A walkable-surface mesh for paths on foot: baked once from world-space triangles (Recast) into a
// single-tile navigation mesh, then queried for walking paths (Detour). Baking is slow (tens of
// milliseconds for a city block) and belongs to scene load or an explicit request; a path query
// allocates nothing but the caller's output vector, whose capacity it reuses.
#include <memory>
#include <span>
#include <vector>

#include "engine/math/vector3.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

// Sizes in metres and degrees, with values that suit a person on foot.
struct NavmeshSettings {
    float cellSize = 0.3f;         // horizontal voxel size; smaller is finer and slower
    float cellHeight = 0.2f;       // vertical voxel size
    float agentHeight = 1.8f;      // clearance needed above the floor
    float agentRadius = 0.4f;      // walls are kept this far from the path
    float agentMaxClimb = 0.4f;    // steps up to this height are walkable
    float agentMaxSlope = 45.0f;   // degrees
    float regionMinSize = 4.0f;    // islands smaller than this many cells squared are dropped
    float regionMergeSize = 20.0f;
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    float detailSampleDistance = 6.0f;
    float detailSampleMaxError = 1.0f;
    // How far from the mesh (metres, per axis half-extent) a query end may lie and still snap.
    Vector3 querySnap{2.0f, 4.0f, 2.0f};
};

enum class NavmeshPathResult {
    Found,
    NotBaked,      // nothing to search
    StartOffMesh,  // no walkable surface near the start
    EndOffMesh,    // no walkable surface near the end
    Unreachable,   // both ends on the mesh, but not connected
};

const char* NavmeshPathResultName(NavmeshPathResult result);

class Navmesh {
public:
    Navmesh();
    ~Navmesh();
    Navmesh(const Navmesh&) = delete;
    Navmesh& operator=(const Navmesh&) = delete;

    // Replaces the baked mesh. Triangles wound clockwise seen from above face up (the engine's
    // front-face convention). Bad input (index out of range, count not a multiple of three, no
    // triangles, no walkable area) logs an error, returns false and keeps the previous mesh.
    bool Bake(std::span<const Vector3> vertices, std::span<const int> indices, const NavmeshSettings& settings = {});
    bool baked() const { return query_ != nullptr; }
    const NavmeshSettings& settings() const { return settings_; }
    int polygonCount() const { return polygonCount_; }

    // Corner points from start to end (both snapped onto the mesh) along the walkable surface.
    // `out` is cleared first and keeps its capacity; on failure it stays empty.
    NavmeshPathResult FindPath(const Vector3& start, const Vector3& end, std::vector<Vector3>& out) const;
    // The nearest point on the mesh within the snap extents; false when there is none.
    bool SamplePosition(const Vector3& point, Vector3& onMesh) const;

private:
    struct Deleter {
        void operator()(dtNavMesh* mesh) const;
        void operator()(dtNavMeshQuery* query) const;
    };
    std::unique_ptr<dtNavMesh, Deleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, Deleter> query_;
    NavmeshSettings settings_;
    int polygonCount_ = 0;
};

}  // namespace engine
