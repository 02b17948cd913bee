/*
 * Checks how colliders get their world shape from their own settings and their transform, and how
 * they join a Rigidbody into one body or stand as static geometry without one. The tests build
 * objects with the shared physics fixture, step where motion or registration matters, and read the
 * result through bounds, ray queries, body counts and contact logs. Several queries follow a
 * transform change with no step between, so they also require pending changes to reach the physics
 * world before a query is answered.
 */
#include <functional>

#include "engine/core/log.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

using ColliderTest = PhysicsFixture;

void ExpectVec(const Vector3& got, const Vector3& want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

TEST_F(ColliderTest, WorldBoundsFollowShapeAndTransform) {
    struct Case {
        const char* name;
        std::function<Collider*(GameObject*)> make;
        Vector3 pos, euler, scale, center, size;
    } cases[] = {
        {"rotated box",
         [](GameObject* g) {
             auto* b = g->AddComponent<BoxCollider>();
             // A quarter turn about y swaps the x and z extents, so 2 x 1 x 4 becomes 4 x 1 x 2 in
             // world axes.
             b->setSize({2, 1, 4});
             return b;
         },
         {1, 2, 3}, {0, 90, 0}, {1, 1, 1}, {1, 2, 3}, {4, 1, 2}},
        {"scaled sphere with centre",
         [](GameObject* g) {
             auto* s = g->AddComponent<SphereCollider>();
             // A sphere stays round under uneven scale by taking the largest axis: diameter 1
             // times 2 gives 2 on each axis. The centre is scaled per axis, so its y of 1 stays 1.
             s->setCenter({0, 1, 0});
             return s;
         },
         {0, 0, 0}, {0, 0, 0}, {2, 1, 1}, {0, 1, 0}, {2, 2, 2}},
        {"capsule along x",
         [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             // The height includes both round caps, so the long side of the bounds is 3 and not 3
             // plus a diameter.
             c->setHeight(3);
             c->setDirection(0);
             return c;
         },
         {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {3, 1, 1}},
        {"upright capsule laid down",
         [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             // No direction is set, so the capsule stands along y, and the 90 degree roll about z
             // lays it along x.
             c->setHeight(3);
             return c;
         },
         {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {0, 0, 0}, {3, 1, 1}},
        {"mesh",
         [](GameObject* g) {
             auto* m = g->AddComponent<MeshCollider>();
             // The vertices lie in one plane, so the bounds have no thickness in y. Their centre
             // (1, 0, 1) moves to (2, 0, 1) with the object's position.
             m->SetTriangles({{0, 0, 0}, {2, 0, 0}, {0, 0, 2}}, {0, 1, 2});
             return m;
         },
         {1, 0, 0}, {0, 0, 0}, {1, 1, 1}, {2, 0, 1}, {2, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = Object(c.name, c.pos);
        go->transform()->setEulerAngles(c.euler);
        go->transform()->setLocalScale(c.scale);
        // The transform is set before the collider is added, and the bounds are read without a
        // step.
        const Bounds b = c.make(go)->bounds();
        ExpectVec(b.center, c.center);
        ExpectVec(b.size(), c.size);
    }
}

TEST_F(ColliderTest, ChildCollidersComposeOneBody) {
    auto* groundLog = Ground()->AddComponent<ContactLog>();
    GameObject* root = Object("cart", {0, 3, 0});
    auto* rb = root->AddComponent<Rigidbody>();
    GameObject* left = Object("left", {-1, 3, 0}, root->transform());
    GameObject* right = Object("right", {1, 3, 0}, root->transform());
    // Volumes of 1 and 8 at x = -1 and x = 1 give a centre of mass of (8 - 1) / 9 = 7/9, the value
    // expected below.
    AddBox(left, {1, 1, 1});
    AddBox(right, {2, 2, 2});
    Steps(1);
    EXPECT_EQ(physics().bodyCount(), 1);
    EXPECT_EQ(physics().staticColliderCount(), 1) << "only the ground";
    EXPECT_EQ(left->GetComponent<Collider>()->attachedRigidbody(), rb);
    // Uniform density: the 8 m^3 box outweighs the 1 m^3 one.
    ExpectVec(rb->centerOfMass(), {7.0f / 9.0f, 0, 0}, 1e-4f);
    RaycastHit hit;
    // The left box spans x from -1.5 to -0.5 and the right one from 0 to 2, so a ray at x = -1 can
    // meet only the left.
    ASSERT_TRUE(Physics::Raycast({-1, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, left->GetComponent<Collider>()) << "each part answers for itself";
    EXPECT_EQ(hit.rigidbody, rb);
    // The right box reaches 1 below the root and the left only 0.5, so the right one lands first
    // and comes to rest with its centre at y = 1. The centre of mass at x = 7/9 lies over its
    // footprint, so the cart does not tip.
    Steps(100);
    // It landed on the big box and the parts kept their places on the body.
    EXPECT_NEAR(right->transform()->position().y, 1.0f, 0.05f);
    EXPECT_NEAR(Vector3::Distance(left->transform()->position(), right->transform()->position()), 2.0f, 1e-3f);
    ASSERT_FALSE(groundLog->enteredBy.empty());
    EXPECT_EQ(groundLog->enteredBy[0], "right") << "the part that touched";

    // Moving a part on its body moves its shape.
    left->transform()->setLocalPosition({-1, 3, 0});
    // No step has run since the part moved. The root rests near y = 1, so the part is now near y =
    // 4 and the ray should meet its top near 4.5.
    ASSERT_TRUE(Physics::Raycast({-1, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, left->transform()->position().y + 0.5f, 1e-3f);
}

TEST_F(ColliderTest, AddingOrRemovingTheBodyTurnsGeometryStaticOrDynamic) {
    Ground();
    GameObject* crate = StaticBox("crate", {0, 3, 0}, {1, 1, 1});
    Steps(5);
    EXPECT_NEAR(crate->transform()->position().y, 3.0f, 1e-6f);
    EXPECT_EQ(crate->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    // The collider has to leave the static set when it joins the body, which is why the static
    // count falls back to the ground alone.
    auto* rb = crate->AddComponent<Rigidbody>();
    Steps(5);
    EXPECT_LT(crate->transform()->position().y, 3.0f);
    EXPECT_EQ(physics().staticColliderCount(), 1);
    // Removed at once, in mid-fall. The step that follows lets physics turn the crate back into
    // static geometry, and from then on its height must not change at all.
    DestroyImmediate(rb);
    Steps(1);
    EXPECT_EQ(physics().bodyCount(), 0);
    EXPECT_EQ(physics().staticColliderCount(), 2);
    const float y = crate->transform()->position().y;
    Steps(5);
    EXPECT_EQ(crate->transform()->position().y, y);
}

TEST_F(ColliderTest, MeshColliderIsTwoSidedGround) {
    GameObject* road = Object("road", {0, 0, 0});
    auto* mesh = road->AddComponent<MeshCollider>();
    ASSERT_TRUE(mesh->SetTriangles({{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}}, {0, 1, 2, 0, 2, 3}));
    Rigidbody* box = BoxBody("box", {0, 2, 0});
    Steps(100);
    EXPECT_NEAR(box->position().y, 0.5f, 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 5, 3}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // The same surface is hit from below, and the normal comes back as -y, so callers can rely on
    // it pointing against the ray from either side.
    ASSERT_TRUE(Physics::Raycast({3, -5, 3}, {0, 1, 0}, hit));
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-3f) << "the normal faces the ray";

    LogCapture log;
    const bool echo = Log::Echo();
    // Echo is a global setting, so the old value is saved above and put back after the two calls
    // that are expected to log.
    Log::SetEcho(false);
    // The first call uses indices beyond its single vertex, and the second has two indices, which
    // make no whole triangle. Both must be refused with the old mesh kept, so the count stays at
    // 2.
    EXPECT_FALSE(mesh->SetTriangles({{0, 0, 0}}, {0, 1, 2}));
    EXPECT_FALSE(mesh->SetTriangles({{0, 0, 0}, {1, 0, 0}}, {0, 1}));
    Log::SetEcho(echo);
    EXPECT_EQ(log.Count("mesh unchanged"), 2);
    EXPECT_EQ(mesh->triangleCount(), 2);
}

TEST_F(ColliderTest, ShapesScaleWithTheirTransform) {
    GameObject* big = StaticBox("big", {5, 0, 0}, {1, 1, 1});
    // Half of 1 times 2 puts the near face at 5 - 1 = 4. The later x scale of 4 gives a half size
    // of 2 and moves the face to 3.
    big->transform()->setLocalScale({2, 2, 2});
    GameObject* pill = Object("pill", {0, 0, 5});
    auto* cap = pill->AddComponent<CapsuleCollider>();
    cap->setDirection(2);
    cap->setRadius(0.25f);
    cap->setHeight(2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f) << "capsule along z reaches 1 m toward us";
    // From the side only the radius counts: 1 - 0.25 = 0.75.
    ASSERT_TRUE(Physics::Raycast({-1, 0, 5}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 0.75f, 1e-3f);
    big->transform()->setLocalScale({4, 2, 2});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f) << "a new scale rebuilds the shape";
}

TEST_F(ColliderTest, InstantiatedBodiesKeepTheirSettingsAndGetTheirOwnBody) {
    GameObject* prefab = world.CreateTemplate("crate");
    prefab->AddComponent<BoxCollider>()->setIsTrigger(false);
    auto* src = prefab->AddComponent<Rigidbody>();
    src->setMass(5);
    src->setDrag(2);
    src->setUseGravity(false);
    GameObject* a = Instantiate(prefab, Vector3(0, 0, 0), Quaternion::identity());
    GameObject* b = Instantiate(prefab, Vector3(5, 0, 0), Quaternion::identity());
    Steps(1);
    // Two and not three: the template itself must not enter the simulation.
    EXPECT_EQ(physics().bodyCount(), 2);
    auto* ra = a->GetComponent<Rigidbody>();
    EXPECT_EQ(ra->mass(), 5.0f);
    EXPECT_EQ(ra->drag(), 2.0f);
    ra->setVelocity({1, 0, 0});
    Steps(1);
    // Only a was given a velocity. A shared body would make b move too, and a lost gravity setting
    // would make it fall.
    EXPECT_EQ(b->GetComponent<Rigidbody>()->velocity(), Vector3::zero());
}

}  // namespace
}  // namespace engine::test
