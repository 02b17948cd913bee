// Steady-state physics steps allocate nothing: contacts, triggers and callbacks reuse buffers.
#include "physics_fixture.h"
#include "tests/support/allocation_counter.h"

using alloc_count::g_allocations;
using alloc_count::g_counting;

namespace engine::test {
namespace {

using AllocationTest = PhysicsFixture;

TEST_F(AllocationTest, SteadyStepsDoNotAllocate) {
    if (!alloc_count::kCountingAllocations) GTEST_SKIP() << "allocation counting is off under the sanitizers";
    Ground();
    GameObject* zone = StaticBox("zone", {0, 1, 0}, {6, 2, 6});
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    zone->AddComponent<ContactLog>();
    for (int i = 0; i < 10; ++i) {
        // Fills rows of four from the ground up: box 5 lands in column 1, row 1, at x = -0.8 and y
        // = 1.55. Rows are 1.05 apart for boxes 1 high, so each upper row drops a little and
        // settles.
        Rigidbody* rb = BoxBody("box", {static_cast<float>(i % 4) * 1.2f - 2, 0.5f + static_cast<float>(i / 4) * 1.05f, 0});
        rb->gameObject()->AddComponent<ContactLog>();
    }
    Rigidbody* mover = FreeBody("mover", {-10, 3, 0});
    mover->setVelocity({1, 0, 0});
    Steps(100);  // settle, let every buffer reach its size
    PhysicsWorld& pw = physics();
    RaycastHit hit;
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 50; ++i) {
        mover->AddForce({0, 0, 1});
        // Calls the physics step directly, so only physics and its callbacks are counted, not the
        // rest of a world step.
        pw.OnFixedStep(kDt);
        Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit);
        Physics::SphereCast({0, 10, 0}, 0.3f, {0, -1, 0}, hit);
    }
    // Counting stops before the checks, which may allocate on their own. The triggerStay check
    // then rules out a pass from an idle scene.
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_GT(zone->GetComponent<ContactLog>()->triggerStay, 0) << "the scene is busy";
}

}  // namespace
}  // namespace engine::test
