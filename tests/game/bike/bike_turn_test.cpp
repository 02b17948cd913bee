// Steering, turning, lean and wheelie of the scene's bike on flat ground and on a 25-degree
// slope, and the frame and step work with a zero physics step.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/game/bike/bike_fixture.h"

using namespace engine;
using bike_test_support::kFrame;
using bike_test_support::kRestCompression;

namespace {

class BikeTurnTest : public bike_test_support::RideFixture {
protected:
    void Hold(const std::vector<KeyCode>& keys, bool down) {
        for (KeyCode k : keys) Key(k, down);
    }
};

// The heading turns at vz x tan(steer) / wheelbase, so reversing turns it the other way.
TEST_F(BikeTurnTest, YawRateFollowsTheBicycleModel) {
    struct Case {
        const char* name;
        float speed;
        std::vector<KeyCode> keys;
        float k;          // turn factor
        int side;         // expected sign of the turn
        float lock = 20;  // maxTurnAngle, degrees
    };
    const Case cases[] = {
        {"forward right", 5, {KeyCode::D}, 1, +1},
        {"forward left", 5, {KeyCode::A}, 1, -1},
        {"reverse right", -2, {KeyCode::D}, 1, -1},
        {"standing", 0, {KeyCode::D}, 1, 0},
        {"hand brake doubles", 5, {KeyCode::D, KeyCode::Space}, 2, +1},
        {"both keys", 5, {KeyCode::A, KeyCode::D}, 1, 0},
        {"lock under 0.01 rad", 5, {KeyCode::D}, 1, 0, 0.5f},  // 0.5 x SteeringCurve: no turn at all
        {"lock just over 0.01 rad", 5, {KeyCode::D}, 1, +1, 0.7f},
    };
    for (const Case& c : cases) {
        Reset();
        SpawnOnGround();
        bike->bikeSettings.maxTurnAngle = c.lock;
        Hold(c.keys, true);
        float measured = 0, expected = 0;
        for (int i = 0; i < 40; ++i) {
            SetForwardSpeed(c.speed);
            const float before = Heading();
            Frame();
            if (i < 20) continue;  // let the handlebar settle
            measured += Heading() - before;
            const float steer =
                static_cast<float>(bike->CurrentSteerInput()) * bike->currentSteerAngle * Mathf::Deg2Rad;
            if (std::fabs(steer) >= 0.01f)
                expected += c.k * Vz() * std::tan(steer) / bike->wheelbase * kFrame * Mathf::Rad2Deg;
        }
        EXPECT_NEAR(measured, expected, std::fabs(expected) * 0.03f + 1e-3f) << c.name;
        EXPECT_EQ(measured > 1e-3f ? 1 : (measured < -1e-3f ? -1 : 0), c.side) << c.name;
    }
}

TEST_F(BikeTurnTest, HandlebarLockShrinksWithSpeedAndCountersteersUnderTheHandBrake) {
    struct Case {
        float speed;
        bool handBrake;
        float yaw;  // degrees of the handlebar, steering right
    };
    const Case cases[] = {{0, false, 20}, {80, false, 6}, {0, true, -20}};
    for (const Case& c : cases) {
        Reset();
        SpawnOnGround();
        Key(KeyCode::D, true);
        if (c.handBrake) Key(KeyCode::Space, true);
        for (int i = 0; i < 120; ++i) {
            SetForwardSpeed(c.speed);
            Frame();
        }
        const Vector3 e = bike->bikeReferences.BikeSteering->localEulerAngles();
        const float yaw = Mathf::DeltaAngle(0, e.y);
        EXPECT_NEAR(yaw, c.yaw, 0.2f) << c.speed << (c.handBrake ? " hand brake" : "");
    }
}

// Right lean is negative; the lean at rest is 0.2 of full and grows with the curve. Leaning
// also softens the suspension by cos(lean): at rest the bike sits lower by exactly that.
TEST_F(BikeTurnTest, LeanFollowsTheSteeringSideAndTheLeanCurve) {
    struct Case {
        const char* name;
        KeyCode key;
        float speed;
        float maxLean;
        float lean;
    };
    const Case cases[] = {
        {"right at rest", KeyCode::D, 0, 40, -8},         {"left at rest", KeyCode::A, 0, 40, 8},
        {"right at half speed", KeyCode::D, 40, 40, -24},  // 40 x LeanCurve(0.5) = 40 x 0.6
        {"no steering", KeyCode::None, 40, 40, 0},        {"no lean authored", KeyCode::D, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Reset();
        SpawnOnGround();
        bike->bikeSettings.maxLeanAngle = c.maxLean;
        if (c.key != KeyCode::None) Key(c.key, true);
        for (int i = 0; i < 180; ++i) {
            if (c.speed > 0) SetForwardSpeed(c.speed);
            Frame();
        }
        EXPECT_NEAR(bike->currentLeanAngle(), c.lean, 0.01f) << c.name;
        const float roll = Mathf::DeltaAngle(0, bike->bikeReferences.LeanTransform->localEulerAngles().z);
        EXPECT_NEAR(roll, c.lean, 0.3f) << c.name;
        if (c.speed == 0) {
            const float expected = kRestCompression / std::cos(c.lean * Mathf::Deg2Rad);
            EXPECT_NEAR(bike->compression_Total, expected, 3e-4f) << c.name;
        }
    }
}

TEST_F(BikeTurnTest, AWheelieStartsHoldsThroughABriefReleaseAndEndsOnTheSteepSlope) {
    Ground();
    Slope(8, 8, 25);
    Spawn({0, 0, 0});
    Seconds(1.5f);
    Key(KeyCode::LeftShift, true);
    for (int i = 0; i < 60; ++i) {
        SetForwardSpeed(3);
        Frame();
    }
    ASSERT_TRUE(bike->isDoingWheelie) << "started with the rear wheel down";
    EXPECT_FALSE(bike->frontWheelIsGrounded) << "the front is up";
    const float pitch = Mathf::DeltaAngle(0, bike->bikeReferences.WheelieTransform->localEulerAngles().x);
    EXPECT_LT(pitch, -20) << "front up";
    EXPECT_EQ(bike->projectedBikeUp, Vector3::up()) << "the frame stays level";

    Key(KeyCode::LeftShift, false);  // a brief release: the front is still in the air
    Seconds(3 * kFrame);
    EXPECT_TRUE(bike->isDoingWheelie);
    Key(KeyCode::LeftShift, true);

    bool reachedSlope = false, wheelieOnSlope = false;
    for (int i = 0; i < 240 && h.root->transform()->position().z < 14; ++i) {
        SetForwardSpeed(3);
        Frame();
        const bool steep = Vector3::Angle(Vector3::up(), bike->groundNormal_rear) > 20 ||
                           Vector3::Angle(Vector3::up(), bike->groundNormal_front) > 20;
        if (!steep) continue;
        reachedSlope = true;
        wheelieOnSlope = wheelieOnSlope || bike->isDoingWheelie;
    }
    EXPECT_TRUE(reachedSlope);
    EXPECT_FALSE(wheelieOnSlope) << "cancelled under any steep wheel";
    Seconds(1);
    const float after = Mathf::DeltaAngle(0, bike->bikeReferences.WheelieTransform->localEulerAngles().x);
    EXPECT_GT(after, -3) << "the pitch eased back";
}

TEST_F(BikeTurnTest, AZeroPhysicsStepChangesNothingAndDividesNothing) {
    SpawnOnGround();
    Hold({KeyCode::W, KeyCode::S, KeyCode::A}, true);
    Seconds(1);
    ASSERT_TRUE(bike->isBournoutRotating);
    world().time().fixedDeltaTime = 0;  // no fixed steps now; the frame still spins the heading
    const Vector3 v = h.body->velocity();
    Seconds(0.2f);
    bike->FixedUpdate();  // and a step called anyway has nothing to integrate
    const Quaternion q = Rotator()->rotation();
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
    EXPECT_EQ(h.body->velocity(), v);
    const Vector3 lv = bike->localBikeVelocity();
    EXPECT_TRUE(std::isfinite(lv.x) && std::isfinite(lv.y) && std::isfinite(lv.z));
}

}  // namespace
