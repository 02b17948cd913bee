// The scene's bike on flat ground: suspension rest, landing and take-off events, drive along the
// acceleration curve, the gear walk and the shift pause, reverse, hand brake, coasting,
// burnouts, and the same rest at two frame rates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/game/bike/bike_fixture.h"

using namespace engine;
using bike_test_support::kFrame;
using bike_test_support::kRestCompression;

namespace {

// Adds nothing to the fixture but a suite name of its own. Each test gets a new world, and tests
// that loop over cases call Reset to get one for each row.
class BikeRideTest : public bike_test_support::RideFixture {};

TEST_F(BikeRideTest, DroppedOnFlatGroundSettlesAtRestCompressionWithOneLanding) {
    Ground();
    // Spawned 0.6 above the ground, the bike begins in the air. That counts as no take-off, so
    // only the landing event is expected.
    Spawn({0, 0.6f, 0});
    Seconds(4);
    EXPECT_NEAR(bike->compression_Total, kRestCompression, 0.002f);
    EXPECT_TRUE(bike->bikeIsGrounded);
    EXPECT_EQ(groundedEvents, 1);
    EXPECT_EQ(takeOffEvents, 0);
    EXPECT_NEAR(h.body->velocity().magnitude(), 0, 0.01f);
    EXPECT_EQ(bike->CurrntGearProperty(), 1) << "the first step reports gear 1";
    EXPECT_EQ(gearEvents, 0) << "standing still is no shift";
}

TEST_F(BikeRideTest, RestHeightIsTheSameAtThirtyAndSixtyFramesPerSecond) {
    float heights[2] = {};
    const float rates[2] = {30, 60};
    for (int i = 0; i < 2; ++i) {
        // Reset drops the old bike and ground together, so both runs start from the same state and
        // differ only in frame length.
        Reset();
        Ground();
        Spawn({0, 0.3f, 0});
        Seconds(5, 1.0f / rates[i]);
        heights[i] = h.root->transform()->position().y;
        EXPECT_NEAR(bike->compression_Total, kRestCompression, 0.002f) << rates[i];
    }
    EXPECT_NEAR(heights[0], heights[1], 0.002f);
}

TEST_F(BikeRideTest, FullThrottleFollowsTheAccelerationCurveUpToTopSpeedAndHoldsIt) {
    SpawnOnGround();
    Key(KeyCode::W, true);
    const AnimationCurve& curve = bike->bikeCurves.AccelerationCurve;
    struct Check {
        float speed;
        bool done = false;
    };
    Check checks[] = {{2}, {20}, {40}, {60}, {75}};
    float maxSpeed = 0;
    int maxGear = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        const float v0 = Vz();
        const double t0 = world().time().fixedTime;
        Frame();
        // A frame may run no physics step or several. Acceleration is therefore speed gained over
        // the advance of fixedTime, not over the frame length, and frames without a step are
        // skipped to avoid dividing by zero.
        const double steps = world().time().fixedTime - t0;
        maxSpeed = std::max(maxSpeed, Vz());
        maxGear = std::max(maxGear, bike->currentGear);
        if (steps <= 0) continue;
        const float a = (Vz() - v0) / static_cast<float>(steps);
        for (Check& c : checks) {
            // Each check is used once, on the first measured frame that begins at or above its
            // speed.
            if (c.done || v0 < c.speed) continue;
            c.done = true;
            // The curve is read at the fraction of top speed and scaled by 10. At 40 m/s that is
            // 10 times the curve's value at 0.5. Using the actual v0 avoids an error from
            // overshooting the listed speed.
            const float expected = 10 * curve.Evaluate(v0 / 80);
            EXPECT_NEAR(a, expected, expected * 0.03f) << "at " << v0 << " m/s";
        }
    }
    for (const Check& c : checks) EXPECT_TRUE(c.done) << c.speed;
    EXPECT_NEAR(Vz(), 80, 0.01f) << "held at top speed";
    EXPECT_LT(maxSpeed, 80.01f) << "never past it";
    EXPECT_EQ(maxGear, 1) << "only the first threshold is exceeded on level ground";
    EXPECT_EQ(gearEvents, 0);
}

// The gear walk: the number of thresholds strictly exceeded, the gear kept at or below the first.
TEST_F(BikeRideTest, GearWalkUsesStrictThresholdsAndKeepsTheGearAtLowSpeed) {
    SpawnOnGround();
    struct Step {
        float speed;
        int gear;
    };
    // The order matters because the gear carries over between rows. 221 to 100 drops from 5
    // straight to 2. After 130 gives 3, the speeds 0 and 20 keep it, and 41, above only the first
    // threshold, brings it to 1.
    const Step walk[] = {{40, 1},  {40.5f, 1}, {80, 1}, {80.5f, 2}, {125, 3}, {165, 4}, {221, 5},
                         {100, 2}, {60, 1},    {30, 1}, {130, 3},   {0, 3},   {20, 3},  {41, 1}};
    for (const Step& s : walk) {
        // No frame runs inside the loop, so the physics cannot replace the speed written here
        // before the gear is worked out.
        bike->localBikeVelocity = Vector3(0, 0, s.speed);
        bike->UpdateGearShift();
        EXPECT_EQ(bike->currentGear, s.gear) << s.speed;
        EXPECT_EQ(bike->CurrntGearProperty(), s.gear) << s.speed;
    }
}

TEST_F(BikeRideTest, AShiftUnderThrottleCutsTheDriveForThreeTenthsOfASecond) {
    SpawnOnGround();
    // Lowered thresholds bring the shift to second gear just above 10 m/s. The next one, at 300,
    // is out of reach, so no further shift can disturb the measurement.
    bike->gearSpeeds = {5, 10, 300, 400, 500};
    Key(KeyCode::W, true);
    ASSERT_TRUE(sim().RunUntil([&] { return !bike->canAccelerate; }, 5));
    EXPECT_EQ(gearEvents, 1);
    EXPECT_EQ(bike->currentGear, 2);
    const float atShift = h.body->velocity().z;  // after the last driven step
    float cut = 0;
    // The one-second bound makes a pause that never ends fail the duration check instead of
    // hanging the test.
    while (!bike->canAccelerate && cut < 1) {
        Frame();
        cut += kFrame;
        EXPECT_NEAR(h.body->velocity().z, atShift, 0.01f) << "no drive and no rolling resistance during the pause";
    }
    // 0.3 s is 18 frames of 1/60 s. Time is counted in whole frames, so one frame either way is
    // allowed, plus a little for rounding.
    EXPECT_NEAR(cut, 0.3f, kFrame + 1e-4f);
    Seconds(0.5f);
    EXPECT_GT(Vz(), atShift + 2) << "the drive is back";
}

TEST_F(BikeRideTest, ReverseSettlesAtTheReverseTopSpeed) {
    SpawnOnGround();
    Key(KeyCode::S, true);
    Seconds(4);
    EXPECT_NEAR(Vz(), -bike->bikeSettings.reverseMaxSpeed, 0.01f);
    EXPECT_FALSE(bike->isApplyingBrake);
    // Throttle while rolling back brakes (and says so).
    Key(KeyCode::S, false);
    Key(KeyCode::W, true);
    Seconds(3 * kFrame);  // the provider writes it this frame, the steps of the next use it
    EXPECT_TRUE(bike->isApplyingBrake);
    EXPECT_GT(Vz(), -3);
}

TEST_F(BikeRideTest, TheHandBrakeStopsTheBikeButNeverReversesIt) {
    // One start in each direction, since the brake must oppose the motion whichever way the bike
    // rolls.
    const float starts[] = {6, -2.5f};
    for (float start : starts) {
        Reset();
        SpawnOnGround();
        SetForwardSpeed(start);
        Frame();
        Key(KeyCode::Space, true);
        float crossed = 0;
        for (int i = 0; i < 180; ++i) {
            Frame();
            // The product is negative only when the speed has changed sign since the start. From
            // -2.5, a speed of +0.01 gives -0.025 and is recorded, while noise around zero stays
            // under the limit.
            if (Vz() * start < -1e-4f) crossed = Vz();
        }
        EXPECT_EQ(crossed, 0.0f) << "start " << start;
        EXPECT_NEAR(Vz(), 0, 0.01f) << "start " << start;
        EXPECT_TRUE(bike->isApplyingHandBrake);
    }
}

TEST_F(BikeRideTest, StopBikeCoastsWithoutRollingResistanceWhileABurnoutStillBrakes) {
    struct Case {
        const char* name;
        bool stopped;
        bool burnoutPedals;
        float after;  // forward speed after 2 s from 10 m/s
        float tolerance;
    };
    // Coasting loses 1 m/s each second, so 10 becomes 8 after 2 s. At 40 m/s^2 the burnout needs
    // only 0.25 s to stop from 10, well inside the run.
    const Case cases[] = {
        {"coasting", false, false, 8, 0.1f},       // rolling resistance 1 m/s^2
        {"stopped", true, false, 10, 0.05f},       // nothing slows it
        {"stopped burnout", true, true, 0, 0.3f},  // the burnout brakes at 40 m/s^2
    };
    for (const Case& c : cases) {
        Reset();
        SpawnOnGround();
        if (c.stopped) bike->StopBike();
        SetForwardSpeed(10);
        if (c.burnoutPedals) {
            Key(KeyCode::W, true);
            Key(KeyCode::S, true);
        }
        Seconds(2);
        EXPECT_NEAR(Vz(), c.after, c.tolerance) << c.name;
        EXPECT_EQ(bike->isDoingBurnout(), c.burnoutPedals) << c.name;
    }
}

TEST_F(BikeRideTest, ABurnoutSpinFadesInAndTurnsTheHeading) {
    SpawnOnGround();
    const float heading0 = Heading();
    Key(KeyCode::W, true);
    Key(KeyCode::S, true);
    Key(KeyCode::A, true);
    // The spin rises by 1 per second, so half a second gives about 0.5. The tolerance leaves room
    // for the frame or so before the keys take effect.
    Seconds(0.5f);
    EXPECT_TRUE(bike->isDoingBurnout());
    EXPECT_TRUE(bike->isBournoutRotating);
    EXPECT_NEAR(bike->burnoutLerp, 0.5f, 0.05f) << "fades in at burnoutSmoothness 1 per second";
    EXPECT_FLOAT_EQ(bike->rotationDirection, -1);
    Seconds(1);
    EXPECT_FLOAT_EQ(bike->burnoutLerp, 1);
    // 10 degrees per second at full spin: 1.25 + 3.75 + 5 degrees so far, to the left.
    const float turned = Heading() - heading0;
    // The fade averages 0.25 over the first half second and 0.75 over the next, which at 10
    // degrees per second gives 1.25 and 3.75. The last half second at full spin adds 5. Left is
    // negative in Heading.
    EXPECT_NEAR(turned, -10.0f, 1.0f);
    EXPECT_TRUE(bike->isApplyingBrake);
}

TEST_F(BikeRideTest, RampJumpGivesOneTakeOffAndOneLanding) {
    Ground();
    // Ten metres at 12 degrees put the upper edge near z = 29.8 and about 2.1 m up.
    Slope(20, 10, 12);
    Spawn({0, 0, 0});
    Seconds(1.5f);
    // Cleared after settling, so a landing from the spawn is not counted with the jump's.
    groundedEvents = takeOffEvents = 0;
    SetForwardSpeed(16);
    bool wasAirborne = false;
    int rearOnly = 0;
    for (int i = 0; i < 60 * 5; ++i) {
        Frame();
        wasAirborne = wasAirborne || !bike->bikeIsGrounded;
        // Limits the check to the ramp. Past z = 30 the bike may also touch down on its rear wheel
        // alone, where the normal is that of flat ground.
        const bool onRampEdge = h.root->transform()->position().z < 30;
        if (!onRampEdge || !bike->rearWheelIsGrounded || bike->frontWheelIsGrounded) continue;
        // Leaving the ramp's edge: the rear wheel's 12-degree normal alone, not averaged with
        // the world up the airborne front wheel stores.
        ++rearOnly;
        EXPECT_TRUE(bike->bikeIsGrounded);
        EXPECT_EQ(bike->groundNormal, bike->groundNormal_rear);
        EXPECT_NEAR(Vector3::Angle(Vector3::up(), bike->groundNormal), 12, 0.1f);
    }
    // The expectations inside the loop run only on rear-wheel-only frames. Without this count the
    // test could pass without having checked any.
    EXPECT_GT(rearOnly, 0) << "the front wheel left the ramp first";
    EXPECT_TRUE(wasAirborne);
    EXPECT_GT(h.root->transform()->position().z, 40) << "cleared the ramp";
    EXPECT_EQ(takeOffEvents, 1);
    EXPECT_EQ(groundedEvents, 1);
    EXPECT_TRUE(bike->bikeIsGrounded);
}

// A trigger across the road is not ground: the probes see straight through it.
TEST_F(BikeRideTest, TheProbesIgnoreATrigger) {
    SpawnOnGround({0, 0, 0});
    const float before = bike->rearWheelHit.distance;
    GameObject* gate = world().CreateGameObject("Gate");
    gate->transform()->setPosition({0, 0.6f, 0});
    auto* box = gate->AddComponent<BoxCollider>();
    // Centred at 0.6 and 1.2 tall, the box spans from the ground to above the wheels and 2 m
    // either way along the bike. If the probes saw it, the hit distance would change.
    box->setSize({6, 1.2f, 4});
    box->setIsTrigger(true);
    Seconds(1);
    EXPECT_NEAR(bike->rearWheelHit.distance, before, 1e-3f);
    EXPECT_NEAR(bike->compression_Total, kRestCompression, 0.002f);
}

}  // namespace

namespace {

// Authored scale speeds of zero divide every curve's ratio: the bike must stay finite.
TEST_F(BikeRideTest, ZeroScaleSpeedsKeepEveryValueFinite) {
    SpawnOnGround();
    bike->bikeSettings.maxSpeed = 0;
    bike->bikeSettings.reverseMaxSpeed = 0;
    // The keys are held one at a time, so drive, reverse, steering and hand brake each run with
    // both top speeds at zero.
    const KeyCode keys[] = {KeyCode::W, KeyCode::S, KeyCode::D, KeyCode::Space};
    for (KeyCode k : keys) {
        Key(k, true);
        Seconds(0.5f);
        Key(k, false);
    }
    const Vector3 v = h.body->velocity();
    const Vector3 p = h.root->transform()->position();
    // A single NaN or infinity from a division by zero would carry on into velocity and position
    // in later steps, so checking once at the end covers all four keys.
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(std::isfinite(bike->currentSteerAngle) && std::isfinite(bike->currentLeanAngle()));
    EXPECT_NEAR(v.magnitude(), 0, 0.05f) << "no top speed: no drive either way";
}

}  // namespace
