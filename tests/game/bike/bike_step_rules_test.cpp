// The rules of one physics step and one frame, each measured on the scene's bike: the drive,
// brake and rolling-resistance acceleration for every pedal and direction of travel, what still
// acts in the air, the wheel spin visuals, the heading alignment's rate and the easing of a
// wheel that lost the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/game/bike/bike_fixture.h"

using namespace engine;
using bike_test_support::BareBike;
using bike_test_support::kFrame;
using bike_test_support::MakeBareBike;

namespace {

constexpr float kStep = 0.02f;  // the fixed step, and the frame of the step tests

class BikeStepRulesTest : public bike_test_support::RideFixture {
protected:
    void Hold(const std::vector<KeyCode>& keys) {
        for (KeyCode k : keys) Key(k, true);
    }
    // A frame of exactly one physics step.
    void OneStep() {
        const double t0 = world().time().fixedTime;
        Frame(kStep);
        ASSERT_NEAR(world().time().fixedTime - t0, kStep, 1e-6);
    }
    // Wheel turn about its axle, degrees.
    static float AxleAngle(const Transform* wheel) {
        const Quaternion q = wheel->localRotation();
        return 2 * std::atan2(q.x, q.w) * Mathf::Rad2Deg;
    }
};

// Forward acceleration of one step from a given forward speed on flat ground, default tuning.
TEST_F(BikeStepRulesTest, DriveBrakesAndRollingResistanceGiveTheirAccelerationInOneStep) {
    using K = KeyCode;
    struct Case {
        const char* name;
        float vz;
        std::vector<KeyCode> keys;
        bool stopped;
        float a;  // m/s^2 along the heading
        bool brake, handBrake;
    };
    const Case cases[] = {
        {"throttle", 10, {K::W}, false, 9.6875f, false, false},  // 10 x AccelerationCurve(10 / 80)
        {"throttle above top speed", 80.4f, {K::W}, false, -20, false, false},  // (80 - 80.4) / dt
        {"throttle rolling back", -2, {K::W}, false, 40, true, false},
        {"reverse rolling forward", 10, {K::S}, false, -40, true, false},
        {"reverse drive", -1, {K::S}, false, -3.963f, false, false},  // -5 x ReverseCurve(1 / 3)
        {"reverse past its top speed", -3.5f, {K::S}, false, 25, false, false},  // -(vz + 3) / dt
        {"coasting", 10, {}, false, -1, false, false},
        {"coasting to rest", 0.5f, {}, false, -0.5f, false, false},  // c x |vz| below 1 m/s
        {"hand brake", 6, {K::Space}, false, -10, false, true},
        {"hand brake rolling back", -2, {K::Space}, false, 10, false, true},
        {"hand brake at walking pace", 0.1f, {K::Space}, false, -5, false, true},  // |vz| / dt
        {"burnout", 10, {K::W, K::S}, false, -40, true, false},
        {"stopped with throttle", 10, {K::W}, true, 0, false, false},
        {"stopped coasting", 10, {}, true, 0, false, false},
        {"stopped burnout", 10, {K::W, K::S}, true, -40, true, false},
    };
    for (const Case& c : cases) {
        Reset();
        SpawnOnGround();
        bike->gearSpeeds = {500, 600, 700, 800, 900};  // no shift pause in the way
        if (c.stopped) bike->StopBike();
        Hold(c.keys);
        // The provider writes the keys in this frame's update; a burnout takes one more step to
        // be known to the drive step.
        for (int i = 0; i < 2; ++i) {
            SetForwardSpeed(c.vz);
            OneStep();
        }
        const Vector3 forward = Rotator()->forward();
        SetForwardSpeed(c.vz);
        OneStep();
        const float a = (Vector3::Dot(h.body->velocity(), forward) - c.vz) / kStep;
        EXPECT_NEAR(a, c.a, 0.05f) << c.name;
        if (!c.handBrake) {  // the hand brake leaves the brake flag as it was
            EXPECT_EQ(bike->isApplyingBrake, c.brake) << c.name;
        }
        EXPECT_EQ(bike->isApplyingHandBrake, c.handBrake) << c.name;
    }
}

// In the air only gravity acts on the body; the heading turns only by air steering or by a
// burnout spin carried off the ground, whose braking stops there.
TEST_F(BikeStepRulesTest, InTheAirOnlyGravityActsAndOnlyAirSteeringOrASpinTurnsTheHeading) {
    using K = KeyCode;
    struct Case {
        const char* name;
        bool steerInAir;
        bool spinFirst;  // a burnout spin on the ground, then lifted into the air
        std::vector<KeyCode> keys;
        Vector3 velocity;
        float headingRate;  // degrees per second, positive to the right
    };
    const Case cases[] = {
        {"throttle, hand brake and steering", false, false, {K::W, K::D, K::Space}, {2, 0, 10}, 0},
        {"air steering", true, false, {K::D}, {2, 0, 10}, 50},
        {"a spin carried into the air", false, true, {K::W, K::S, K::A}, {}, -10},
    };
    for (const Case& c : cases) {
        Reset();
        Ground();
        Spawn({0, c.spinFirst ? 0.0f : 30.0f, 0});
        bike->bikeSettings.canSteerInAir = c.steerInAir;
        Hold(c.keys);
        if (c.spinFirst) {
            Seconds(2.5f);  // settle, then spin up to full
            ASSERT_FLOAT_EQ(bike->burnoutLerp, 1) << c.name;
            h.root->transform()->setPosition(h.root->transform()->position() + Vector3(0, 5, 0));
        }
        for (int i = 0; i < 3; ++i) {
            h.body->setVelocity(c.velocity);
            OneStep();
        }
        ASSERT_FALSE(bike->bikeIsGrounded) << c.name;
        const float heading0 = Heading();
        const int frames = 25;
        for (int i = 0; i < frames; ++i) {
            h.body->setVelocity(c.velocity);
            OneStep();
            const Vector3 dv = h.body->velocity() - c.velocity;
            EXPECT_NEAR(dv.x, 0, 1e-4f) << c.name << ": no friction, drive or spin velocity";
            EXPECT_NEAR(dv.z, 0, 1e-4f) << c.name;
            EXPECT_NEAR(dv.y, -9.81f * kStep, 1e-4f) << c.name << ": the bike's own gravity alone";
        }
        EXPECT_NEAR((Heading() - heading0) / (frames * kStep), c.headingRate, 0.05f) << c.name;
        EXPECT_EQ(bike->isBournoutRotating, c.spinFirst) << c.name;
    }
}

// Rolling wheels turn at vz / radius; braking stops both, the hand brake the rear one, and a
// burnout in place spins the rear as at top speed.
TEST_F(BikeStepRulesTest, WheelVisualsSpinWithTheRoadAndStopWhenBraked) {
    using K = KeyCode;
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        float vz;
        float front, rear;  // m/s of road speed the wheel shows
    };
    const Case cases[] = {
        {"rolling", {}, 5, 5, 5},
        {"reverse braking", {K::S}, 5, 0, 0},
        {"hand brake", {K::Space}, 5, 5, 0},
        {"burnout in place", {K::W, K::S}, 0, 0, 80},
    };
    const float dt = 1.0f / 120.0f;  // the burnout turns the rear wheel 112 degrees a frame
    for (const Case& c : cases) {
        Reset();
        SpawnOnGround();
        Hold(c.keys);
        for (int i = 0; i < 30; ++i) {
            SetForwardSpeed(c.vz);
            Frame(dt);
        }
        const Transform* front = bike->bikeReferences.FrontWheel.get();
        const Transform* rear = bike->bikeReferences.RearWheel.get();
        const float f0 = AxleAngle(front), r0 = AxleAngle(rear);
        SetForwardSpeed(c.vz);
        Frame(dt);
        const float frontPerFrame = dt / bike->bikeGeometry.FrontWheelRadius * Mathf::Rad2Deg;
        const float rearPerFrame = dt / bike->bikeGeometry.RearWheelRadius * Mathf::Rad2Deg;
        EXPECT_NEAR(Mathf::DeltaAngle(f0, AxleAngle(front)), c.front * frontPerFrame, 0.2f) << c.name;
        EXPECT_NEAR(Mathf::DeltaAngle(r0, AxleAngle(rear)), c.rear * rearPerFrame, 0.2f) << c.name;
    }
}

// The heading moves toward the surface frame by rate x frame time; a bottomed-out suspension
// makes it 50 whatever the ground and air rates.
TEST(BikeStepRules, HeadingAlignsAtTheGroundAirOrBottomingRate) {
    struct Case {
        const char* name;
        bool grounded;
        float compression;
        float groundRate, airRate;
        float rate;
    };
    const Case cases[] = {
        {"ground", true, 0.2f, 10, 5, 10},
        {"air", false, 0, 10, 5, 5},
        {"bottoming out", true, 0.6f, 10, 5, 50},
        {"bottoming out, slow rates", true, 0.6f, 1, 2, 50},
    };
    for (const Case& c : cases) {
        Simulation s;
        BareBike b = MakeBareBike(s.world());
        s.Frame(kFrame);
        Transform* rotator = b.bike->bikeReferences.Rotator.get();
        rotator->setRotation(Quaternion::identity());
        b.bike->bikeIsGrounded = c.grounded;
        b.bike->compression_Total = c.compression;
        b.bike->bikeSettings.alignRotatorSpeed_Ground = c.groundRate;
        b.bike->bikeSettings.alignRotatorSpeed_Air = c.airRate;
        const Quaternion target = Quaternion::Euler(0, 60, 0);
        b.bike->AlignRotator(rotator, target * Vector3::forward(), Vector3::up());
        const float left = Quaternion::Angle(rotator->rotation(), target);
        EXPECT_NEAR(left, 60 * (1 - c.rate * kFrame), 0.05f) << c.name;
    }
}

// A wheel that finds no ground eases back to its mount at 20 x frame time, at once in a frame
// longer than 0.05 s.
TEST(BikeStepRules, AnAirborneWheelEasesBackToItsMount) {
    const float frames[] = {0.01f, 0.04f, 0.06f};
    for (float dt : frames) {
        Simulation s;
        BareBike b = MakeBareBike(s.world());
        s.Frame();
        Transform* wheel = b.bike->bikeReferences.FrontWheel.get();
        wheel->setLocalPosition({0, 0.4f, 0});
        s.Frame(dt);
        EXPECT_NEAR(wheel->localPosition().y, 0.4f * std::max(0.0f, 1 - 20 * dt), 1e-5f) << dt;
        EXPECT_FALSE(b.bike->frontWheelIsGrounded);
    }
}

}  // namespace
