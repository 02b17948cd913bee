/*
 * Runs rays, sphere casts and overlap tests against small worlds of boxes and checks which
 * collider is found, at what distance, and under which layer and trigger rules. Many tests place
 * walls along +x and cast from the origin, so an expected distance is the wall's x less half its
 * thickness, and less the radius for a sphere. Hits are compared by object name, with "-" for
 * none. Several tests query without stepping the world first, so the query itself has to pick up
 * pending transform and collider changes. The trigger setting and the layer names are changed
 * through static calls, not through the fixture's world.
 */
#include <array>

#include "engine/core/log.h"

#include "physics_fixture.h"

namespace engine::test {
namespace {

class QueryTest : public PhysicsFixture {
public:
    // The wall is 1 thick along x and reaches 2 to each side in y and z, so a ray from the origin
    // along +x meets it at x - 0.5: a wall at 6 is hit at 5.5.
    GameObject* Wall(const std::string& name, float x, int layer = 0, bool trigger = false) {
        GameObject* go = StaticBox(name, {x, 0, 0}, {1, 4, 4});
        go->setLayer(layer);
        go->GetComponent<BoxCollider>()->setIsTrigger(trigger);
        return go;
    }
    // Gives "-" when nothing was hit, so a table can name a miss in the same column as a hit.
    static std::string NameOf(const RaycastHit& h) { return h.collider ? h.collider->gameObject()->name() : "-"; }
};

TEST_F(QueryTest, RaysRespectLayerMasks) {
    // Walls along +x: layer 2 ("Ignore Raycast") at 3, layer 0 at 6, layer 8 at 9.
    Wall("ignored", 3, Physics::kIgnoreRaycastLayer);
    Wall("default", 6, 0);
    Wall("special", 9, 8);
    // The nearest wall is on the layer that the default mask leaves out, so the default mask must
    // pass through it and report 5.5, while AllLayers stops at 2.5. No wall is on layer 12, which
    // gives the miss.
    struct Case {
        int mask;
        const char* expected;
        float distance;
    } cases[] = {
        {Physics::DefaultRaycastLayers, "default", 5.5f},
        {Physics::AllLayers, "ignored", 2.5f},
        {1 << 8, "special", 8.5f},
        {LayerMask::GetMask({"Default"}), "default", 5.5f},
        {1 << 12, "-", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        RaycastHit hit;
        const bool got = Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, c.mask);
        // The conversion to std::string makes this compare text; two const char pointers would be
        // compared by address.
        EXPECT_EQ(got, std::string(c.expected) != "-");
        EXPECT_EQ(NameOf(hit), c.expected);
        if (got) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        }
    }
    // The ignored wall's face at 2.5 is within this range, so the call also shows that the default
    // mask applies when none is given.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 5.0f)) << "too short for the default wall";
}

TEST_F(QueryTest, LayersHaveNames) {
    struct Case {
        int layer;
        const char* name;
    } defaults[] = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}, {3, ""}};
    for (const Case& c : defaults) {
        EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
        // Layer 3 has no name, and an empty name identifies no single layer, so the reverse lookup
        // is left out for it.
        if (*c.name) {
            EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer);
        }
    }
    LayerMask::SetLayerName(8, "Vehicle");
    LayerMask::SetLayerName(9, "Road");
    EXPECT_EQ(LayerMask::NameToLayer("Vehicle"), 8);
    // An unknown name adds no bit: the result is 256 | 512 = 768.
    EXPECT_EQ(LayerMask::GetMask({"Vehicle", "Road", "NoSuchLayer"}), (1 << 8) | (1 << 9));
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    // Layers are bits of a 32-bit mask, 0 to 31, so 32 is the first index out of range and must
    // read as unnamed.
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    const bool echo = Log::Echo();
    Log::SetEcho(false);
    LayerMask::SetLayerName(32, "Out");  // refused with a warning
    Log::SetEcho(echo);
    EXPECT_EQ(LayerMask::NameToLayer("Out"), -1);
}

TEST_F(QueryTest, TriggersAreIgnoredUnlessAsked) {
    Wall("zone", 3, 0, true);
    Wall("solid", 6);
    // The trigger at 3 stands in front of the solid wall at 6, so the name of the first hit tells
    // whether triggers counted. UseGlobal follows the static setting; Ignore and Collide override
    // it.
    struct Case {
        bool global;
        QueryTriggerInteraction q;
        const char* expected;
    } cases[] = {
        {false, QueryTriggerInteraction::UseGlobal, "solid"},
        {false, QueryTriggerInteraction::Ignore, "solid"},
        {false, QueryTriggerInteraction::Collide, "zone"},
        {true, QueryTriggerInteraction::UseGlobal, "zone"},
        {true, QueryTriggerInteraction::Ignore, "solid"},
    };
    for (const Case& c : cases) {
        Physics::setQueriesHitTriggers(c.global);
        RaycastHit ray, sphere;
        EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, ray, 100, Physics::AllLayers, c.q));
        EXPECT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, sphere, 100, Physics::AllLayers, c.q));
        EXPECT_EQ(NameOf(ray), c.expected);
        EXPECT_EQ(NameOf(sphere), c.expected);
        // This sphere spans x from 2.5 to 3.5 and cannot reach the solid wall's face at 5.5, so
        // the count is 1 or 0 by the trigger rule alone.
        const auto over = Physics::OverlapSphere({3, 0, 0}, 0.5f, Physics::AllLayers, c.q);
        EXPECT_EQ(over.size(), std::string(c.expected) == "zone" ? 1u : 0u);
    }
    // The setting is static and would otherwise still be on for later tests.
    Physics::setQueriesHitTriggers(false);
}

TEST_F(QueryTest, ACastThatStartsInsideIgnoresThatCollider) {
    Wall("around", 0);  // the origin is inside it
    Wall("beyond", 6);
    // A body's child collider around the origin as well (the rider inside his bike).
    Rigidbody* body = FreeBody("bike", {0, 0, 0});
    // Radius 0 makes the sphere cast act as a ray. The 0.4 sphere still starts wholly inside the
    // wall, whose faces are 0.5 from the origin.
    struct Case {
        const char* what;
        float radius;
    } cases[] = {{"ray", 0}, {"sphere", 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, c.radius, {1, 0, 0}, hit, 100));
        EXPECT_EQ(NameOf(hit), "beyond");
        // The distance is how far the centre travels: 5.5 for the ray, 5.5 - 0.4 = 5.1 for the
        // sphere.
        EXPECT_NEAR(hit.distance, 5.5f - c.radius, 1e-2f);
    }
    // Starting just outside, the same wall is hit.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-2, 1.5f, 0}, {1, 0, 0}, hit, 100));  // above the bike
    EXPECT_EQ(NameOf(hit), "around");
    (void)body;
}

TEST_F(QueryTest, HitRecordDescribesTheHit) {
    Rigidbody* rb = BoxBody("crate", {5, 0, 0});
    Steps(1);
    // The step let the crate drop a little; writing the position again puts it squarely in the
    // ray's path.
    rb->transform()->setPosition({5, 0, 0});  // back where gravity took it from
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {1, 0, 0}), hit));
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_EQ(hit.collider, rb->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.transform(), rb->transform());
    StaticBox("static", {0, -3, 0}, {1, 1, 1});
    // Reuses the record that still holds the crate's body, so a hit on a collider without a body
    // must overwrite that field with null.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(QueryTest, RaycastAllIsSortedWithOneHitPerCollider) {
    // Created out of order, so the sorted result cannot simply be the order of creation.
    Wall("c", 9);
    Wall("a", 3);
    Wall("b", 6);
    const auto all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(NameOf(all[0]) + NameOf(all[1]) + NameOf(all[2]), "abc");
    // Room for two of the three hits: the return value is the number written, and the farthest
    // wall is the one dropped.
    std::array<RaycastHit, 2> two;
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 0, 0}, {1, 0, 0}), two, 100), 2);
    EXPECT_EQ(NameOf(two[0]) + NameOf(two[1]), "ab") << "a short buffer keeps the nearest";
}

TEST_F(QueryTest, SphereCastStopsAtTheSurfaceMinusItsRadius) {
    Wall("wall", 5);  // face at 4.5
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.25f, {1, 0, 0}, hit, 10));
    // The centre stops at 4.5 - 0.25 = 4.25, while the reported point lies on the wall itself at
    // 4.5.
    EXPECT_NEAR(hit.distance, 4.25f, 1e-2f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-2f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-2f);
    // After 4.0 the front of the sphere has only reached 4.25, short of the face.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.25f, {1, 0, 0}, hit, 4.0f));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.25f, {0, 1, 0}, hit, 10));
}

TEST_F(QueryTest, OverlapSphereFindsEachColliderOnce) {
    Rigidbody* rb = FreeBody("twoPart", {0, 0, 0});
    GameObject* child = Object("arm", {1, 0, 0}, rb->transform());
    AddBox(child, {0.5f, 0.5f, 0.5f});
    StaticBox("far", {10, 0, 0}, {1, 1, 1});
    // Colliders are counted, not bodies: the arm belongs to the same body and is still listed
    // separately.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2).size(), 2u) << "both parts of the body";
    EXPECT_EQ(Physics::OverlapSphere({1, 0, 0}, 0.1f).size(), 1u);
    EXPECT_TRUE(Physics::CheckSphere({10, 0, 0}, 0.6f));
    // The box ends at z = 0.5 and the sphere begins at 2 - 0.6 = 1.4.
    EXPECT_FALSE(Physics::CheckSphere({10, 0, 2}, 0.6f));
    // Two colliders overlap but there is one slot, so the count returned is limited by the buffer.
    std::array<Collider*, 1> one{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 2, one), 1);
}

TEST_F(QueryTest, QueriesSeeTransformWritesBeforeTheNextStep) {
    GameObject* wall = Wall("wall", 5);
    Steps(1);
    // No step follows, so the query must bring the collider up to date itself: the face moves from
    // 4.5 to 2.5.
    wall->transform()->setPosition({3, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    // Half of the new thickness is 1.5, which puts the face at 3 - 1.5 = 1.5.
    wall->GetComponent<BoxCollider>()->setSize({3, 4, 4});  // shape edits too
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
}

// Queries skip their sync while nothing moved; every kind of change must still get through,
// including a parent's move, a re-parenting and a collider switched on with no pose write.
TEST_F(QueryTest, QueriesBetweenStepsSeeEveryChangeSinceTheLastQuery) {
    GameObject* holder = world.CreateGameObject("holder");
    GameObject* wall = Wall("wall", 5);
    wall->transform()->SetParent(holder->transform());
    RaycastHit hit;
    // A miss gives -1, which no real hit distance can equal.
    auto distance = [&hit] { return Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit) ? hit.distance : -1.0f; };
    EXPECT_NEAR(distance(), 4.5f, 1e-3f);
    EXPECT_NEAR(distance(), 4.5f, 1e-3f);  // nothing moved: the same answer
    // Only the parent is written; the wall follows from 5 to 3, so its face is at 2.5.
    holder->transform()->setPosition({-2, 0, 0});
    EXPECT_NEAR(distance(), 2.5f, 1e-3f);
    GameObject* mover = world.CreateGameObject("mover");
    mover->transform()->setPosition({1, 0, 0});
    // Keeps the world pose, so the answer must not change although the wall's local position does.
    wall->transform()->SetParent(mover->transform(), true);
    EXPECT_NEAR(distance(), 2.5f, 1e-3f);
    // The wall now has to follow its new parent: from 3 to 4, with the face at 3.5.
    mover->transform()->Translate({1, 0, 0}, Space::World);
    EXPECT_NEAR(distance(), 3.5f, 1e-3f);
    BoxCollider* box = wall->GetComponent<BoxCollider>();
    box->setEnabled(false);
    EXPECT_EQ(distance(), -1.0f);
    // No transform is written here, so a sync that looked only for moved objects would leave the
    // wall out.
    box->setEnabled(true);
    EXPECT_NEAR(distance(), 3.5f, 1e-3f);
}

// The wall lies in the path of an ordinary ray from the origin, so each ray's miss comes from its
// bad argument: no direction, a negative length or a NaN origin.
TEST_F(QueryTest, DegenerateQueriesHitNothing) {
    Wall("wall", 5);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, -1));
    // Comparisons with NaN are false, so a simple range check can let such a value through; the
    // query must still report no hit.
    EXPECT_FALSE(Physics::Raycast({std::nanf(""), 0, 0}, {1, 0, 0}, hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1).empty());
}

}  // namespace
}  // namespace engine::test
