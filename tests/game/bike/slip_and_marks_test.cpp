// Wheel slips from the brakes and the sideways wheel speed, and what they drive: the skid-mark
// strips of both wheels, the rear tyre smoke and the skid sound.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/bike/bike_feel_fixture.h"

using namespace engine;
using bike_feel::BikeFeelTest;

namespace {

TEST_F(BikeFeelTest, SlipTable) {
    // maxSpeed 10 so that a sideways wheel speed of 1 m/s is a side slip of 0.1.
    struct Case {
        const char* what;
        bool brake, handBrake, burnout, grounded;
        Vector3 velocity;  // m/s, the bike's axes
        float spin;        // rad/s about the vertical
        float forwardFront, forwardRear, sideFront, sideRear, totalFront, totalRear;
    };
    const Case cases[] = {
        {"braking straight", true, false, false, true, {0, 0, 20}, 0, 1, 1, 0, 0, 0.5f, 0.5f},
        {"braking while sliding right", true, false, false, true, {2, 0, 20}, 0, 1, 1, 0.2f, 0.2f, 0.6f, 0.6f},
        {"sliding left without brakes", false, false, false, true, {-3, 0, 20}, 0, 0, 0, -0.3f, -0.3f, 0.15f, 0.15f},
        {"hand brake", false, true, false, true, {0, 0, 20}, 0, 0, 1, 0, 0, 0, 0.5f},
        // A drift slips as much either way: the rear smokes (above 0.5) to the left and the right.
        {"hand-brake drift to the right", false, true, false, true, {3, 0, 20}, 0, 0, 1, 0.3f, 0.3f, 0.15f, 0.65f},
        {"hand-brake drift to the left", false, true, false, true, {-3, 0, 20}, 0, 0, 1, -0.3f, -0.3f, 0.15f, 0.65f},
        {"braking while sliding left", true, false, false, true, {-2, 0, 20}, 0, 1, 1, -0.2f, -0.2f, 0.6f, 0.6f},
        {"the pedal brake wins over the hand brake", true, true, false, true, {0, 0, 20}, 0, 1, 1, 0, 0, 0.5f, 0.5f},
        {"burnout in place: only the rear slips", false, false, true, true, {0, 0, 0}, 0, 0, 1, 0, 0, 0, 0.5f},
        {"burnout as the step brakes it, rear drifting", true, false, true, true, {0.4f, 0, 0}, 0, 1, 1, 0.04f, 0.04f,
         0, 0.52f},
        {"below 1 m/s nothing slips", true, false, false, true, {0, 0, 0.9f}, 0, 1, 1, 0, 0, 0, 0},
        {"a spin turns the wheels opposite ways", false, false, false, true, {0, 0, 20}, 2, 0, 0, 0.1f, -0.1f, 0.05f,
         0.05f},
        {"sideways creep below 0.01 m/s is none", false, false, false, true, {0.005f, 0, 20}, 0, 0, 0, 0, 0, 0, 0},
        {"airborne: no total", true, false, true, false, {3, 0, 20}, 0, 1, 1, 0.3f, 0.3f, 0, 0},
    };
    body->setConstraints(RigidbodyConstraints::None);  // let the spin case turn the body
    bike->bikeSettings.maxSpeed = 10;
    for (const Case& c : cases) {
        bike->isApplyingBrake = c.brake;
        bike->isApplyingHandBrake = c.handBrake;
        bike->isDoingBurnout = c.burnout;
        Grounded(c.grounded);
        Moving(c.velocity);
        body->setAngularVelocity({0, c.spin, 0});
        bike->CalculateWheelSlips();
        EXPECT_FLOAT_EQ(bike->forwardSlip_frontWheel, c.forwardFront) << c.what;
        EXPECT_FLOAT_EQ(bike->forwardSlip_rearWheel, c.forwardRear) << c.what;
        EXPECT_NEAR(bike->sideSlip_frontWheel, c.sideFront, 1e-4f) << c.what;
        EXPECT_NEAR(bike->sideSlip_rearWheel, c.sideRear, 1e-4f) << c.what;
        EXPECT_NEAR(bike->TotalSlip_frontWheel, c.totalFront, 1e-4f) << c.what;
        EXPECT_NEAR(bike->TotalSlip_rearWheel, c.totalRear, 1e-4f) << c.what;
    }
    bike->bikeSettings.maxSpeed = 0;
    Moving({5, 0, 20});
    bike->isApplyingBrake = false;
    bike->isDoingBurnout = false;
    bike->CalculateWheelSlips();
    EXPECT_EQ(bike->sideSlip_frontWheel, 0.0f) << "a zero top speed gives no side slip";
}

TEST_F(BikeFeelTest, SkidMarksAreWrittenOnlyWhileSlippingAndEachWheelKeepsItsLink) {
    Grounded(true);
    bike->groundNormal_front = bike->groundNormal_rear = Vector3::up();
    int written = 0;  // sections so far
    struct Step {
        const char* what;
        bool frontDown, rearDown;
        float z;  // both contacts move along +z, the rear 1.4 m behind
        float frontSlip, rearSlip;
        int frontLink, rearLink;  // kept after the step, or kNew / kSame
        int newSections;
    };
    constexpr int kNew = -2;   // the slot just written
    constexpr int kSame = -3;  // what the wheel held before
    const Step steps[] = {
        {"rolling without slip: calls, no marks", true, true, 0, 0, 0, -1, -1, 0},
        {"braking: both wheels start a strip", true, true, 0.5f, 0.5f, 0.5f, kNew, kNew, 2},
        {"0.1 m on: both links come back unchanged", true, true, 0.6f, 0.5f, 0.5f, kSame, kSame, 0},
        {"0.5 m on: both strips grow", true, true, 1.0f, 0.5f, 0.5f, kNew, kNew, 2},
        {"front grip back: its strip ends, the rear's grows", true, true, 1.5f, 0, 0.5f, -1, kNew, 1},
        {"front in the air: its link is dropped", false, true, 2.0f, 0.4f, 0.5f, -1, kNew, 1},
        {"both in the air", false, false, 2.5f, 0.5f, 0.5f, -1, -1, 0},
        {"landing slipping: new strips", true, true, 3.0f, 0.5f, 0.5f, kNew, kNew, 2},
    };
    for (const Step& s : steps) {
        bike->frontWheelIsGrounded = s.frontDown;
        bike->rearWheelIsGrounded = s.rearDown;
        bike->frontWheelHit.point = {0, 0, s.z};
        bike->rearWheelHit.point = {0, 0, s.z - 1.4f};
        bike->TotalSlip_frontWheel = s.frontSlip;
        bike->TotalSlip_rearWheel = s.rearSlip;
        const int before = marks->markIndex;
        const int heldFront = bike->skidmarkIndexFront, heldRear = bike->skidmarkIndexRear;
        bike->UpdateSkidmarks();
        EXPECT_EQ(marks->markIndex - before, s.newSections) << s.what;
        written += s.newSections;

        auto check = [&](int link, int expected, int held, const char* wheel) {
            if (expected == kNew) {
                ASSERT_GE(link, 0) << s.what << " " << wheel;
                // The section links back to what the wheel held: the controller handed its
                // index back with the point.
                EXPECT_EQ(marks->skidmarks[static_cast<size_t>(link)].LastIndex, held) << s.what << " " << wheel;
            } else if (expected == kSame) {
                EXPECT_EQ(link, held) << s.what << " " << wheel;
            } else {
                EXPECT_EQ(link, expected) << s.what << " " << wheel;
            }
        };
        check(bike->skidmarkIndexFront, s.frontLink, heldFront, "front");
        check(bike->skidmarkIndexRear, s.rearLink, heldRear, "rear");
    }
    EXPECT_EQ(marks->markIndex, written);

    // Without a mesh nothing is called and the links stay as they are.
    bike->skidmarkController = engine::Ref<Torvik_Pro::SkidmarkController>();
    bike->skidmarkIndexFront = 7;
    bike->UpdateSkidmarks();
    EXPECT_EQ(bike->skidmarkIndexFront, 7);
}

TEST_F(BikeFeelTest, RearSmokesOnlyAboveHalfASlip) {
    struct Case {
        float rear, front;
        bool smokes;
    };
    const Case cases[] = {{0.5f, 0, false}, {0.5001f, 0, true}, {0.9f, 0, true}, {0.2f, 1, false}, {0, 0, false}};
    for (const Case& c : cases) {
        bike->TotalSlip_rearWheel = c.rear;
        bike->TotalSlip_frontWheel = c.front;
        bike->UpdateTireSmoke();
        EXPECT_EQ(smoke->isEmitting(), c.smokes) << c.rear;
    }
    // A smoking tyre keeps one emission going: restarted every frame, a rate of less than a
    // puff per frame would never emit.
    smoke->emission.rateOverTime = 10;
    bike->TotalSlip_rearWheel = 0.8f;
    for (int i = 0; i < 30; ++i) {
        bike->UpdateTireSmoke();
        world().Step(bike_feel::kFrame);
    }
    EXPECT_GE(smoke->particleCount(), 4);
    EXPECT_TRUE(smoke->isPlaying());
    // Without a smoke system the step does nothing.
    bike->tireSmoke_ps = nullptr;
    bike->UpdateTireSmoke();
    EXPECT_TRUE(smoke->isPlaying());
}

TEST_F(BikeFeelTest, SkidSoundIsHeardFromATenthOfSlipAtAVolumeWithinOne) {
    struct Case {
        float front, rear;
        bool muted;
        float volume;
    };
    const Case cases[] = {
        {0, 0, true, 0},        {0.099f, 0.05f, true, 0.099f}, {0.1f, 0, false, 0.1f},
        {0.3f, 0.6f, false, 0.6f}, {0.7f, 0.2f, false, 0.7f},
        {1.7f, 0.4f, false, 1.0f},  // a slide faster than the top speed: loud, not louder
    };
    for (const Case& c : cases) {
        bike->TotalSlip_frontWheel = c.front;
        bike->TotalSlip_rearWheel = c.rear;
        bike->UpdateSkidSound();
        EXPECT_EQ(skidSound->mute(), c.muted) << c.front << " " << c.rear;
        EXPECT_NEAR(skidSound->volume(), c.volume, 1e-6f) << c.front << " " << c.rear;
        EXPECT_GE(skidSound->volume(), 0.0f);
        EXPECT_LE(skidSound->volume(), 1.0f);
    }
}

TEST_F(BikeFeelTest, AFrameInTheAirZeroesTheSlipsMutesTheSkidStopsTheSmokeAndEndsTheStrips) {
    // The bike's own frame this time: with no ground under the bare bike both probes miss.
    bike->setEnabled(true);
    bike->isApplyingBrake = true;
    bike->TotalSlip_frontWheel = bike->TotalSlip_rearWheel = 0.9f;
    bike->skidmarkIndexFront = 4;
    bike->skidmarkIndexRear = 5;
    smoke->Play();
    skidSound->setMute(false);
    skidSound->setVolume(0.9f);
    Moving({0, 0, 20});
    sim.Frame();
    EXPECT_FALSE(bike->bikeIsGrounded);
    EXPECT_EQ(bike->TotalSlip_frontWheel, 0.0f);
    EXPECT_EQ(bike->TotalSlip_rearWheel, 0.0f);
    EXPECT_TRUE(skidSound->mute());
    EXPECT_FALSE(smoke->isEmitting());
    EXPECT_EQ(bike->skidmarkIndexFront, -1);
    EXPECT_EQ(bike->skidmarkIndexRear, -1);
}

}  // namespace
