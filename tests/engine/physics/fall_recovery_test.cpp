// The safety net: what counts as a safe place, and what a fall below the limit puts back.
#include "engine/physics/fall_recovery.h"

#include "engine/core/log.h"
#include "engine/physics/joints.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

// Log echo is off while a test runs and on again afterwards for the tests that follow.
struct FallRecoveryTest : PhysicsFixture {
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }

    // A 20 m square of ground at height 0 around the origin, with nothing beyond.
    void Island() { StaticBox("island", {0, -0.5f, 0}, {20, 1, 20}); }

    // Counts the events of all nets made by Net(); a test with two nets has to look at each net's
    // own recoveries.
    int recovered = 0;
    Vector3 putAt, putVelocity;  // of the net's own object, as the event saw them
    // Adds a net with its limit at y = -10 and records what its event shows. The listener keeps
    // this fixture and the object by pointer, so both must outlive any step that can raise the
    // event. An object without a body leaves putVelocity as it was.
    FallRecovery* Net(GameObject* go) {
        auto* net = go->AddComponent<FallRecovery>();
        net->fallLimit = -10;
        net->onRecovered.AddListener([this, go] {
            ++recovered;
            putAt = go->transform()->position();
            if (const Rigidbody* rb = go->GetComponent<Rigidbody>()) putVelocity = rb->velocity();
        });
        return net;
    }
};

TEST_F(FallRecoveryTest, ABodyThatLeavesTheGroundIsPutBackAtRestWhereItLastStood) {
    Island();
    Rigidbody* body = BoxBody("cart", {7, 0.5f, 0});
    FallRecovery* net = Net(body->gameObject());
    Steps(20);  // settles on the island
    EXPECT_TRUE(net->foundGround);
    body->setVelocity({6, 0, 0});  // off the east edge at x = 10
    bool fell = false;
    // Stops at the first recovery, or after 300 steps if none comes. The fall has to be noted on
    // the way, at half the limit, because the body is back up by the time the loop ends.
    for (int i = 0; i < 300 && recovered == 0; ++i) {
        Steps(1);
        fell |= body->position().y < -5;
    }
    ASSERT_TRUE(fell);
    EXPECT_EQ(recovered, 1);
    EXPECT_EQ(net->recoveries, 1);
    // The start was x = 7, so a larger x shows that the safe place was updated while the cart
    // rolled.
    EXPECT_GT(putAt.x, 7.0f) << "the last safe place lies toward the edge it left by";
    EXPECT_LE(putAt.x, 10.0f) << "on the island";
    EXPECT_NEAR(net->safePlace.y, 0.5f, 0.02f) << "where the cart's centre stood";
    EXPECT_NEAR(putAt.y, net->safePlace.y + net->putBackLift, 1e-4f);
    EXPECT_EQ(putVelocity, Vector3::zero());
    // Being put back over the edge would make the cart fall and be recovered again, so the count
    // must still be 1 after these steps.
    Steps(30);
    EXPECT_GT(body->position().y, 0.0f) << "it stays on the island";
    EXPECT_EQ(recovered, 1);
}

TEST_F(FallRecoveryTest, HighAboveTheGroundOrOnASteepSlopeIsNoSafePlace) {
    Island();
    // At x = 5 the tilted top lies at about 1 + 0.1 / cos 50° = 1.16, only 0.44 below the probe at
    // 1.6. That is closer than the 0.5 of the safe case, so the slope alone must rule it out.
    GameObject* ramp = StaticBox("ramp", {5, 1, 0}, {4, 0.2f, 4});
    ramp->transform()->setRotation(Quaternion::Euler(0, 0, 50));
    struct Case {
        const char* what;
        Vector3 at;
        bool safe;
    };
    const Case cases[] = {
        {"on the island", {-5, 0.5f, 0}, true},
        {"a jump 4 m up", {-5, 4.5f, 0}, false},
        {"on the 50 degree ramp", {5, 1.6f, 0}, false},
        {"over nothing", {15, 0.5f, 0}, false},
    };
    for (const Case& c : cases) {
        GameObject* go = Object(c.what, c.at);
        FallRecovery* net = go->AddComponent<FallRecovery>();
        Steps(1);  // starts: the first look at the ground
        EXPECT_EQ(net->foundGround, c.safe) << c.what;
        // The start is kept even where no ground was found, so there is a place to return to from
        // the beginning.
        EXPECT_EQ(net->safePlace, c.at) << c.what << ": the start, safe or counted as safe";
    }
}

TEST_F(FallRecoveryTest, AJointedBodyIsMovedWholeAndAPlainObjectByItsTransform) {
    Island();
    // Two bodies on a joint, their own colliders just under the tracked one's probe.
    Rigidbody* hips = BoxBody("hips", {0, 0.5f, 0}, {0.4f, 0.4f, 0.4f});
    Rigidbody* leg = BoxBody("leg", {0, 0.5f, 0.6f}, {0.4f, 0.4f, 0.4f});
    leg->transform()->SetParent(hips->transform());
    auto* joint = leg->gameObject()->AddComponent<FixedJoint>();
    joint->setConnectedBody(hips);
    GameObject* walker = Object("walker", {3, 1, 3});

    FallRecovery* ragdoll = Net(hips->gameObject());
    FallRecovery* plain = Net(walker);
    Steps(5);
    // Measured after the steps and used again for the move, so the joint is not stretched by the
    // test itself and any change in the gap comes from the recovery.
    const Vector3 apart = leg->position() - hips->position();
    hips->setPosition({40, -30, 0});
    leg->setPosition(Vector3(40, -30, 0) + apart);
    // Just below the limit of -10, and far to the side, so the return must restore x and z as
    // well.
    walker->transform()->setPosition({50, -11, 50});
    Steps(1);
    EXPECT_EQ(ragdoll->recoveries, 1);
    EXPECT_EQ(plain->recoveries, 1);
    EXPECT_NEAR(Vector3::Distance(leg->position() - hips->position(), apart), 0, 1e-4f);
    // The expected height comes from safePlace because five steps need not bring the boxes to
    // rest; the tolerance covers gravity acting in the recovery step.
    EXPECT_NEAR(hips->position().y, ragdoll->safePlace.y + ragdoll->putBackLift, 0.01f) << "less the step's fall";
    // The start (3, 1, 3) raised by the lift of 0.2. With no body there is no gravity, so the
    // tolerance is tighter.
    EXPECT_NEAR(Vector3::Distance(walker->transform()->position(), Vector3(3, 1.2f, 3)), 0, 1e-4f);
}

}  // namespace
}  // namespace engine::test
