/*
 * Turns a triangle soup into a navigation mesh and answers nearest-point and walking-path queries
 * on it. A bake checks its input, voxelises the triangles, filters and shrinks the walkable cells,
 * traces them into polygons and packs these into one Detour tile. It works on local objects
 * throughout and swaps them in at the end, so a failed step leaves the previous mesh in use.
 * Queries depend on the query object and on the settings stored with it, so a new bake also
 * changes how far they snap.
 */
#include "engine/packages/navmesh_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

namespace {

// Caps both the polygon corridor and the corner list in FindPath, which live on the stack. A route
// needing more polygons is cut short and reported as Unreachable.
constexpr int kMaxPathPolygons = 512;
constexpr int kMaxQueryNodes = 4096;
// The bake sets this bit on walkable polygons and FindPath's filter asks for it; the two must
// agree or no polygon would match.
constexpr unsigned short kWalkFlag = 1;
constexpr int kVertsPerPolygon = 6;

// Recast's working sets, freed on every way out of a bake.
struct BakeScratch {
    // All start null, and the Recast free functions accept null, so a bake may return after
    // allocating just some of them.
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* poly = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~BakeScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(poly);
        rcFreePolyMeshDetail(detail);
    }
};

// Returns false so that a bake step can log and leave in a single return statement.
bool Fail(const char* step) {
    Log::Error(Log::Str("Navmesh bake failed: ", step));
    return false;
}

bool ValidSettings(const NavmeshSettings& s) {
    const float positive[] = {s.cellSize, s.cellHeight, s.agentHeight, s.edgeMaxError, s.querySnap.x,
                              s.querySnap.y, s.querySnap.z};
    // Written as !(v > 0) because a NaN fails every comparison and is refused along with zero and
    // negatives. The cell sizes are divisors later, so zero must not get through.
    for (float v : positive)
        if (!(v > 0) || !std::isfinite(v)) return false;
    return s.agentRadius >= 0 && s.agentMaxClimb >= 0 && s.agentMaxSlope >= 0 && s.agentMaxSlope < 90;
}

}  // namespace

const char* NavmeshPathResultName(NavmeshPathResult result) {
    switch (result) {
        case NavmeshPathResult::Found: return "found";
        case NavmeshPathResult::NotBaked: return "no navmesh baked";
        case NavmeshPathResult::StartOffMesh: return "start is off the navmesh";
        case NavmeshPathResult::EndOffMesh: return "destination is off the navmesh";
        case NavmeshPathResult::Unreachable: return "destination is not reachable";
    }
    // Reached when the value matches no enumerator, such as one cast from an integer.
    return "unknown";
}

// Defined here because the header only forward-declares the Detour types, and their memory must go
// back through Detour's own free functions.
void Navmesh::Deleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void Navmesh::Deleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

Navmesh::Navmesh() = default;
// Members are destroyed in reverse order of declaration, so the query goes before the mesh it
// points into.
Navmesh::~Navmesh() = default;

// The checks run before any Recast call because Recast indexes the vertex array without checking.
// The scratch data is freed on return, which is fine because the finished tile holds its own copy.
bool Navmesh::Bake(std::span<const Vector3> vertices, std::span<const int> indices, const NavmeshSettings& s) {
    if (indices.empty() || indices.size() % 3 != 0) return Fail("the index count is not a positive multiple of 3");
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return Fail("a triangle index is out of range");
    if (!ValidSettings(s)) return Fail("invalid settings");
    for (const Vector3& v : vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return Fail("a vertex is not finite");

    static_assert(sizeof(Vector3) == 3 * sizeof(float), "Vector3 is handed to Recast as packed floats");
    // Element 0 exists: there is at least one index and each index was found to be below the
    // vertex count.
    const float* verts = &vertices[0].x;
    const int nv = static_cast<int>(vertices.size());
    const int nt = static_cast<int>(indices.size() / 3);

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Metres become voxels, rounded towards caution: clearance and radius up, climb down. With the
    // defaults, 1.8 / 0.2 gives 9 voxels of height, 0.4 / 0.2 gives 2 of climb, and 0.4 / 0.3 =
    // 1.33 becomes 2 cells of radius, or 0.6 m.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // Region sizes are given as a side length in cells and squared into an area: 4 becomes 16
    // cells, 20 becomes 400.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = kVertsPerPolygon;
    // Recast takes 0 as no interior height sampling. Otherwise the setting counts cells, so 6 at
    // 0.3 m samples every 1.8 m.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
    // Room above the highest floor, so its clearance test sees open air.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width <= 0 || cfg.height <= 0) return Fail("the geometry has no horizontal extent");
    // The product is widened before multiplying so that it cannot overflow int ahead of the test.
    // The limit of 16,777,216 columns is a square of 4096 cells, about 1.2 km a side at 0.3 m.
    if (static_cast<long long>(cfg.width) * cfg.height > 16LL * 1024 * 1024)
        return Fail("the geometry is too large for the cell size");

    rcContext ctx(false);
    BakeScratch b;
    b.solid = rcAllocHeightfield();
    if (!b.solid || !rcCreateHeightfield(&ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail("heightfield");
    // Zero is Recast's unwalkable area. The marking call only raises triangles whose slope is
    // below the limit, so steep and downward-facing ones stay in as obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, indices.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, indices.data(), areas.data(), nt, *b.solid, cfg.walkableClimb))
        return Fail("rasterisation");
    // The filters run on the solid voxels before compaction. The first lets a walker step onto low
    // obstacles such as kerbs, the second removes cells beside a drop larger than the climb, and
    // the third removes floor with too little clearance above it.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.solid);

    b.compact = rcAllocCompactHeightfield();
    if (!b.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid, *b.compact))
        return Fail("compact heightfield");
    // Pulls the walkable area back from walls by the agent's radius, so a path can later be
    // treated as the track of a point with no width.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.compact)) return Fail("erosion");
    if (!rcBuildDistanceField(&ctx, *b.compact)) return Fail("distance field");
    // The watershed partitioning reads the distance field, so that must be built first. The border
    // is 0 because there is a single tile with no neighbours to join.
    if (!rcBuildRegions(&ctx, *b.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail("regions");

    b.contours = rcAllocContourSet();
    if (!b.contours || !rcBuildContours(&ctx, *b.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.contours))
        return Fail("contours");
    b.poly = rcAllocPolyMesh();
    if (!b.poly || !rcBuildPolyMesh(&ctx, *b.contours, cfg.maxVertsPerPoly, *b.poly)) return Fail("polygons");
    b.detail = rcAllocPolyMeshDetail();
    if (!b.detail ||
        !rcBuildPolyMeshDetail(&ctx, *b.poly, *b.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *b.detail))
        return Fail("detail mesh");
    // Having no polygons is treated as a failure here, which keeps an empty mesh from replacing a
    // usable one.
    if (b.poly->npolys == 0) return Fail("no walkable area");

    // Detour's filter rejects a polygon whose flags share no bit with the include mask, so one
    // left at zero would be invisible to queries.
    for (int i = 0; i < b.poly->npolys; ++i)
        if (b.poly->areas[i] == RC_WALKABLE_AREA) b.poly->flags[i] = kWalkFlag;

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = b.poly->verts;
    params.vertCount = b.poly->nverts;
    params.polys = b.poly->polys;
    params.polyAreas = b.poly->areas;
    params.polyFlags = b.poly->flags;
    params.polyCount = b.poly->npolys;
    params.nvp = b.poly->nvp;
    params.detailMeshes = b.detail->meshes;
    params.detailVerts = b.detail->verts;
    params.detailVertsCount = b.detail->nverts;
    params.detailTris = b.detail->tris;
    params.detailTriCount = b.detail->ntris;
    // Detour wants these three in metres, unlike the voxel counts given to Recast above.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, b.poly->bmin);
    rcVcopy(params.bmax, b.poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return Fail("navigation data (too many vertices?)");

    std::unique_ptr<dtNavMesh, Deleter> mesh(dtAllocNavMesh());
    if (!mesh) {
        dtFree(data);
        return Fail("navmesh allocation");
    }
    // The mesh owns the data from here on, even when init fails.
    if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) return Fail("navmesh init");
    std::unique_ptr<dtNavMeshQuery, Deleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxQueryNodes))) return Fail("navmesh query");

    // The query refers to the mesh: release the old query before the old mesh.
    query_.reset();
    mesh_ = std::move(mesh);
    query_ = std::move(query);
    settings_ = s;
    polygonCount_ = b.poly->npolys;
    return true;
}

// Leaves `onMesh` untouched on failure. The default filter accepts a polygon with any flag set.
bool Navmesh::SamplePosition(const Vector3& point, Vector3& onMesh) const {
    if (!query_) return false;
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    float nearest[3];
    // Half-extents: the defaults search a box 4 m wide, 8 m high and 4 m deep, centred on the
    // point.
    const float extents[3] = {settings_.querySnap.x, settings_.querySnap.y, settings_.querySnap.z};
    // Detour reports success even when the box holds no polygon, so the zero reference has to be
    // tested as well.
    if (dtStatusFailed(query_->findNearestPoly(&point.x, extents, &filter, &ref, nearest)) || ref == 0) return false;
    onMesh = {nearest[0], nearest[1], nearest[2]};
    return true;
}

// Snaps both ends to polygons, finds the corridor of polygons between them, then pulls a string
// through it to get the corners. The start is tested first, so when both ends are off the mesh the
// result is StartOffMesh.
NavmeshPathResult Navmesh::FindPath(const Vector3& start, const Vector3& end, std::vector<Vector3>& out) const {
    out.clear();
    if (!query_) return NavmeshPathResult::NotBaked;
    dtQueryFilter filter;
    filter.setIncludeFlags(kWalkFlag);
    const float extents[3] = {settings_.querySnap.x, settings_.querySnap.y, settings_.querySnap.z};

    dtPolyRef startRef = 0, endRef = 0;
    float startPt[3], endPt[3];
    if (dtStatusFailed(query_->findNearestPoly(&start.x, extents, &filter, &startRef, startPt)) || startRef == 0)
        return NavmeshPathResult::StartOffMesh;
    if (dtStatusFailed(query_->findNearestPoly(&end.x, extents, &filter, &endRef, endPt)) || endRef == 0)
        return NavmeshPathResult::EndOffMesh;

    dtPolyRef polys[kMaxPathPolygons];
    int polyCount = 0;
    // When the goal cannot be reached Detour still succeeds, with a corridor to the polygon
    // closest to it, so status alone does not prove a route.
    const dtStatus st = query_->findPath(startRef, endRef, startPt, endPt, &filter, polys, &polyCount, kMaxPathPolygons);
    // A partial path ends short of the destination's polygon: the two are not connected.
    if (dtStatusFailed(st) || polyCount == 0 || polys[polyCount - 1] != endRef) return NavmeshPathResult::Unreachable;

    float corners[kMaxPathPolygons * 3];
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(startPt, endPt, polys, polyCount, corners, nullptr, nullptr,
                                                &cornerCount, kMaxPathPolygons)) ||
        cornerCount == 0)
        return NavmeshPathResult::Unreachable;
    for (int i = 0; i < cornerCount; ++i) out.push_back({corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]});
    return NavmeshPathResult::Found;
}

}  // namespace engine
