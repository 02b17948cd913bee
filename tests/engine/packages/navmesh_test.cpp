// Walking paths: baking from the scene's static colliders, detours around walls, clean failures.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/packages/navmesh_mesh.h"
#include "engine/packages/navmesh_scene_geometry.h"

using namespace engine;

namespace {

// Adds up the segment lengths. Starting at index 1 means an empty path or a single point gives 0.
float PathLength(const std::vector<Vector3>& path) {
    float sum = 0;
    for (size_t i = 1; i < path.size(); ++i) sum += Vector3::Distance(path[i - 1], path[i]);
    return sum;
}

// True when some point along the path lies inside the box's footprint (x-z), grown by `margin`.
bool PathEntersFootprint(const std::vector<Vector3>& path, Vector3 centre, Vector3 size, float margin) {
    // Each segment is probed at 51 evenly spaced points, both ends included. On a 10 m segment
    // that is one every 0.2 m, fine enough not to step over a wall 0.6 m thick.
    for (size_t i = 1; i < path.size(); ++i)
        for (int s = 0; s <= 50; ++s) {
            const Vector3 p = Vector3::Lerp(path[i - 1], path[i], s / 50.0f);
            // Half the size plus the margin on each side. For the wall below and a margin of 0.1
            // this covers x from -10.1 to 4.1 and z from -0.4 to 0.4; height is ignored.
            if (std::abs(p.x - centre.x) < size.x * 0.5f + margin && std::abs(p.z - centre.z) < size.z * 0.5f + margin)
                return true;
        }
    return false;
}

// `half` is half the side length, so 10 makes a 20 m square.
void AddGround(World& world, Vector3 centre, float half) {
    GameObject* go = world.CreateGameObject("Ground");
    go->transform()->setPosition(centre);
    auto* mc = go->AddComponent<MeshCollider>();
    // Wound clockwise seen from above: the walkable side faces up.
    mc->SetTriangles({{-half, 0, -half}, {half, 0, -half}, {-half, 0, half}, {half, 0, half}}, {0, 2, 1, 2, 3, 1});
}

// A wall across the middle of a 20 m square, open only beyond x = 4.
constexpr Vector3 kWallCentre{-3, 1, 0};
// Centred on x = -3 and 14 m long, the wall runs from x = -10, the edge of the ground, to x = 4.
// That closes the left side and leaves only the right one open.
constexpr Vector3 kWallSize{14, 2, 0.6f};
// Start and end face each other across the wall, so the straight line between them is 10 m long
// and runs through it.
constexpr Vector3 kStart{0, 0, -5};
constexpr Vector3 kEnd{0, 0, 5};

// Returns the collider so that a test can turn it into a trigger, give it a body or deactivate it
// before baking.
BoxCollider* AddWall(World& world) {
    GameObject* go = world.CreateGameObject("Wall");
    go->transform()->setPosition(kWallCentre);
    auto* box = go->AddComponent<BoxCollider>();
    box->setSize(kWallSize);
    return box;
}

}  // namespace

TEST(Navmesh, PathGoesAroundAStaticWallButNotAroundTriggersOrBodies) {
    enum class Wall { Static, Trigger, MovingBody, Inactive };
    struct Case {
        const char* what;
        Wall wall;
        bool detours;
    };
    const Case cases[] = {
        {"a static wall is walked around", Wall::Static, true},
        {"a trigger is no obstacle", Wall::Trigger, false},
        {"a moving body is no obstacle", Wall::MovingBody, false},
        {"an inactive wall is no obstacle", Wall::Inactive, false},
    };
    for (const Case& c : cases) {
        // A fresh world for each case, so that a changed wall does not carry over into the next
        // one.
        World world;
        AddGround(world, {0, 0, 0}, 10);
        BoxCollider* wall = AddWall(world);
        // The wall is altered before the bake, since the bake takes its geometry from the scene as
        // it stands at that moment.
        if (c.wall == Wall::Trigger) wall->setIsTrigger(true);
        if (c.wall == Wall::MovingBody) wall->gameObject()->AddComponent<Rigidbody>();
        if (c.wall == Wall::Inactive) wall->gameObject()->SetActive(false);

        Navmesh navmesh;
        ASSERT_TRUE(BakeNavmeshFromScene(navmesh, world)) << c.what;
        std::vector<Vector3> path;
        ASSERT_EQ(navmesh.FindPath(kStart, kEnd, path), NavmeshPathResult::Found) << c.what;
        ASSERT_GE(path.size(), 2u) << c.what;
        // The ends may lie slightly off the requested points because they are placed on the baked
        // mesh.
        EXPECT_NEAR(Vector3::Distance(path.front(), kStart), 0, 0.3f) << c.what;
        EXPECT_NEAR(Vector3::Distance(path.back(), kEnd), 0, 0.3f) << c.what;
        const float straight = Vector3::Distance(kStart, kEnd);
        if (c.detours) {
            // Around the open end at x = 4: at least the two legs to that corner.
            EXPECT_GT(PathLength(path), 2 * Vector3::Distance(kStart, {4, 0, 0}) - 0.2f) << c.what;
            EXPECT_FALSE(PathEntersFootprint(path, kWallCentre, kWallSize, 0.1f)) << c.what;
        } else {
            EXPECT_NEAR(PathLength(path), straight, 0.3f) << c.what;
        }
    }
}

TEST(Navmesh, FailuresAreReportedAndLeaveNoPath) {
    World world;
    AddGround(world, {0, 0, 0}, 10);
    AddGround(world, {40, 0, 0}, 3);  // an island nobody can walk to
    Navmesh navmesh;
    // Filled with a point beforehand, so that an empty path afterwards proves that the failed
    // search cleared it.
    std::vector<Vector3> path{{1, 2, 3}};
    EXPECT_EQ(navmesh.FindPath(kStart, kEnd, path), NavmeshPathResult::NotBaked);
    EXPECT_TRUE(path.empty());

    ASSERT_TRUE(BakeNavmeshFromScene(navmesh, world));
    struct Case {
        const char* what;
        Vector3 from, to;
        NavmeshPathResult result;
    };
    // The ground ends at 10 and the island begins at x = 37, so no walkable surface joins them. An
    // end 70 m past the edge is refused, while one 1 m past it is moved onto the mesh.
    const Case cases[] = {
        {"island", kStart, {40, 0, 0}, NavmeshPathResult::Unreachable},
        {"destination far off the mesh", kStart, {0, 0, 80}, NavmeshPathResult::EndOffMesh},
        {"start high above the mesh", {0, 30, 0}, kEnd, NavmeshPathResult::StartOffMesh},
        {"a point just off the edge snaps", kStart, {0, 0, 11}, NavmeshPathResult::Found},
    };
    for (const Case& c : cases) {
        // Old points go in before every search, so leftovers from a failure would be noticed.
        path.assign(3, Vector3::one());
        EXPECT_EQ(navmesh.FindPath(c.from, c.to, path), c.result) << c.what;
        EXPECT_EQ(path.empty(), c.result != NavmeshPathResult::Found) << c.what;
    }
}

TEST(Navmesh, BadInputKeepsThePreviousBake) {
    World world;
    AddGround(world, {0, 0, 0}, 10);
    Navmesh navmesh;
    ASSERT_TRUE(BakeNavmeshFromScene(navmesh, world));
    const int polygons = navmesh.polygonCount();

    const std::vector<Vector3> v{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    // A wall standing upright has no floor to walk on.
    const std::vector<Vector3> upright{{0, 0, 0}, {0, 5, 0}, {5, 0, 0}};
    NavmeshSettings badCell;
    badCell.cellSize = 0;
    struct Case {
        const char* what;
        // Held by reference, so the vertex lists must outlive the table, as `v` and `upright` do.
        const std::vector<Vector3>& vertices;
        std::vector<int> indices;
        NavmeshSettings settings;
    };
    // With three vertices the valid indices are 0 to 2, which makes 3 the first bad one.
    const Case cases[] = {
        {"no triangles", v, {}, {}},
        {"count not a multiple of three", v, {0, 1}, {}},
        {"index out of range", v, {0, 1, 3}, {}},
        {"zero cell size", v, {0, 1, 2}, badCell},
        {"nothing walkable", upright, {0, 1, 2}, {}},
    };
    LogCapture log;
    // The echo switch is global, not part of this world, so it has to be turned back on after the
    // expected errors.
    Log::SetEcho(false);
    for (const Case& c : cases) {
        // Cleared for each case, otherwise the error of an earlier bake would satisfy the check.
        log.Clear();
        EXPECT_FALSE(navmesh.Bake(c.vertices, c.indices, c.settings)) << c.what;
        EXPECT_TRUE(log.Contains("Navmesh bake failed", LogLevel::Error)) << c.what;
        EXPECT_TRUE(navmesh.baked()) << c.what;
        EXPECT_EQ(navmesh.polygonCount(), polygons) << c.what;
    }
    Log::SetEcho(true);
    std::vector<Vector3> path;
    // The old mesh must still answer searches, not just report the same polygon count.
    EXPECT_EQ(navmesh.FindPath(kStart, kEnd, path), NavmeshPathResult::Found);
}
