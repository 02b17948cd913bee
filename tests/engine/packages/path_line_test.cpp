// The on-foot route line: drawn over the scene's navmesh, searched again only when an end moves
// far enough or the destination changes, hidden when the destination cannot be walked to.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/graphics/line_renderer.h"
#include "engine/packages/path_line_drawer.h"
#include "engine/physics/collider.h"

using namespace engine;

namespace {

// One frame at 60 per second; the line is read after whole steps of this size.
constexpr float kFrame = 1.0f / 60.0f;

// Lays a flat square of side 2 * half, with its triangles wound so that the walkable side faces
// up.
void AddGround(World& world, Vector3 centre, float half) {
    GameObject* go = world.CreateGameObject("Ground");
    go->transform()->setPosition(centre);
    auto* mc = go->AddComponent<MeshCollider>();
    mc->SetTriangles({{-half, 0, -half}, {half, 0, -half}, {-half, 0, half}, {half, 0, half}}, {0, 2, 1, 2, 3, 1});
}

// Measures the line as it is drawn, corner to corner. With fewer than two positions the loop does
// not run and the length is 0.
float Length(const LineRenderer& line) {
    float sum = 0;
    for (int i = 1; i < line.positionCount(); ++i) sum += Vector3::Distance(line.GetPosition(i - 1), line.GetPosition(i));
    return sum;
}

// Each test builds its own scene from these parts: ground and wall if it needs them, then the
// player, then the destination points. AddPlayer has to come before anything that uses `player` or
// `pathLine`, which are null until then.
struct PathLineFixture : ::testing::Test {
    World world;
    Transform* player = nullptr;
    NavMeshPathLine* pathLine = nullptr;

    // A 20 m square with a wall across it that leaves a way round beyond x = 4, and an island.
    void BuildCity() {
        AddGround(world, {0, 0, 0}, 10);
        AddGround(world, {40, 0, 0}, 3);
        GameObject* wall = world.CreateGameObject("Wall");
        // The wall covers x from -10 to 4, so the only way past it is on the right.
        wall->transform()->setPosition({-3, 1, 0});
        wall->AddComponent<BoxCollider>()->setSize({14, 2, 0.6f});
    }
    void AddPlayer(Vector3 at) {
        GameObject* go = world.CreateGameObject("Player");
        go->transform()->setPosition(at);
        player = go->transform();
        pathLine = go->AddComponent<NavMeshPathLine>();
    }
    Transform* Point(const char* name, Vector3 at) {
        GameObject* go = world.CreateGameObject(name);
        go->transform()->setPosition(at);
        return go->transform();
    }
    // Needs a line with at least one position, otherwise the index would be -1.
    Vector3 Last() { return pathLine->line()->GetPosition(pathLine->line()->positionCount() - 1); }
    // The line floats this far above the ground, so expected end points are raised by the same
    // amount.
    Vector3 Lift() const { return {0, pathLine->heightAbove, 0}; }
};

}  // namespace

TEST_F(PathLineFixture, DrawsAroundTheWallAndFollowsEachNewDestination) {
    BuildCity();
    AddPlayer({0, 0, -5});
    Transform* bike = Point("bike", {0, 0, 5});
    Transform* arrow = Point("pick point arrow", {6, 0, -6});
    pathLine->SetDestination(bike);
    world.Step(kFrame);

    ASSERT_TRUE(pathLine->hasPath());
    LineRenderer* line = pathLine->line();
    ASSERT_TRUE(line->enabled());
    // Two positions would be a straight line; a third means at least one corner.
    EXPECT_GT(line->positionCount(), 2) << "the wall is walked around";
    // Going round the wall's end at x = 4 takes about 12.8 m, which leaves some room above this
    // bound.
    EXPECT_GT(Length(*line), 12.0f) << "longer than the 10 m straight line";
    EXPECT_LT(Vector3::Distance(line->GetPosition(0), player->position() + Lift()), 0.3f);
    EXPECT_LT(Vector3::Distance(Last(), bike->position() + Lift()), 0.3f);

    // A new destination redraws at once, without waiting for anything to move.
    pathLine->SetDestination(arrow);
    // No frame has run since the destination was set, so SetDestination itself must have searched
    // and redrawn.
    EXPECT_EQ(line->positionCount(), 2) << "same side of the wall: straight";
    EXPECT_LT(Vector3::Distance(Last(), arrow->position() + Lift()), 0.3f);
}

TEST_F(PathLineFixture, SearchesAgainOnlyAfterAnEndMovesTheRepathDistance) {
    BuildCity();
    AddPlayer({0, 0, -5});
    Transform* van = Point("van", {6, 0, -6});
    pathLine->SetDestination(van);
    world.Step(kFrame);
    ASSERT_TRUE(pathLine->hasPath());

    struct Step {
        const char* what;
        Vector3 player, van;
        Vector3 expectedLast;  // where the line ends afterwards
    };
    // Movement is measured from where each end stood at the last search. In the third step the
    // player is 0.6 m and the van 0.4 m away from there, so the end stays at x = 9. The player's 3
    // m walk then triggers a search that also picks up the van at 9.4. These shifts exceed the 0.3
    // m tolerance, so an old end can be told from a new one.
    const Step steps[] = {
        {"van creeps 0.5 m: same path", {0, 0, -5}, {6.5f, 0, -6}, {6, 0, -6}},
        {"van moves 3 m: new path", {0, 0, -5}, {9, 0, -6}, {9, 0, -6}},
        {"player steps 0.6 m: end stays", {0.6f, 0, -5}, {9.4f, 0, -6}, {9, 0, -6}},
        {"player walks 3 m: new path", {3, 0, -5}, {9.4f, 0, -6}, {9.4f, 0, -6}},
    };
    for (const Step& s : steps) {
        player->setPosition(s.player);
        van->setPosition(s.van);
        world.Step(kFrame);
        EXPECT_LT(Vector3::Distance(Last(), s.expectedLast + Lift()), 0.3f) << s.what;
        // The tight tolerance shows that the first point follows the player in every step, even in
        // those that keep the old path.
        EXPECT_LT(Vector3::Distance(pathLine->line()->GetPosition(0), s.player + Lift()), 0.01f)
            << s.what << ": the line starts at the player's feet";
    }
}

TEST_F(PathLineFixture, AnUnreachableDestinationHidesTheLineWithOneWarning) {
    BuildCity();
    AddPlayer({0, 0, -5});
    Transform* island = Point("island", {40, 0, 0});
    Transform* bike = Point("bike", {6, 0, -6});
    // A frame without a destination must pass quietly and leave no route.
    world.Step(kFrame);
    EXPECT_FALSE(pathLine->hasPath()) << "no destination yet";

    LogCapture log;
    Log::SetEcho(false);
    pathLine->SetDestination(island);
    for (int i = 0; i < 5; ++i) {
        player->Translate({0.5f, 0, 0}, Space::World);  // past the repath distance: searched again
        world.Step(kFrame);
    }
    Log::SetEcho(true);
    EXPECT_FALSE(pathLine->hasPath());
    EXPECT_EQ(pathLine->lastResult(), NavmeshPathResult::Unreachable);
    EXPECT_FALSE(pathLine->line()->enabled());
    // Five frames with a moving player still give a single warning, so the log does not fill up
    // while the destination stays unreachable.
    EXPECT_EQ(log.Count("no walking route to 'island'"), 1);

    // A reachable destination brings the line back at once, again without a frame in between.
    pathLine->SetDestination(bike);
    EXPECT_TRUE(pathLine->hasPath());
    EXPECT_TRUE(pathLine->line()->enabled());

    log.Clear();
    Log::SetEcho(false);
    // Null is refused with a warning and the current destination stays in place.
    pathLine->SetDestination(nullptr);
    Log::SetEcho(true);
    EXPECT_TRUE(log.Contains("no destination given", LogLevel::Warning));
    EXPECT_EQ(pathLine->destination(), bike);
}

TEST_F(PathLineFixture, WithoutStaticGeometryTheRouteIsStraight) {
    Log::SetEcho(false);
    // No ground is built in this test, so there is nothing to bake and the route falls back to its
    // two end points.
    AddPlayer({1, 0, 1});
    Transform* customer = Point("customer", {20, 0, 30});
    pathLine->SetDestination(customer);
    world.Step(kFrame);
    Log::SetEcho(true);
    ASSERT_TRUE(pathLine->hasPath());
    ASSERT_EQ(pathLine->line()->positionCount(), 2);
    EXPECT_LT(Vector3::Distance(Last(), customer->position() + Lift()), 1e-4f);

    // Arriving hides the line; destroying the destination drops the route.
    player->setPosition({20, 0, 29.8f});
    // The player now stands 0.2 m from the customer, which counts as having arrived.
    world.Step(kFrame);
    EXPECT_FALSE(pathLine->line()->enabled());
    Destroy(customer->gameObject());
    // Two frames pass before the checks, so the destination need not read null in the same frame
    // in which it is destroyed.
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(pathLine->destination(), nullptr);
    EXPECT_FALSE(pathLine->hasPath());
}
