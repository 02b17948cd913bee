// Engine note: pitch over the gear bands, the rev limiter in place, the pedal volume, and
// authored values that would stop or reverse the note.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/game/bike/bike_feel_fixture.h"

using namespace engine;
using bike_feel::BikeFeelTest;
using bike_feel::kFrame;

namespace {

// The expected pitches rest on these two matching the bike's own minPitch and maxPitch, which no
// test but the last one sets.
constexpr float kMin = 0.5f, kMax = 2.0f;  // the default pitch range
// Linear and unclamped: band 0 gives 0.5, 0.8 gives 1.7 and 1 gives 2.0. A row whose speed passes
// its limit therefore has to state the held band itself, as 100 against 80 states 1.
float BandPitch(float band) { return kMin + (kMax - kMin) * band; }

TEST_F(BikeFeelTest, PitchClimbsWithinEachGearBandAndFallsBackAtTheUpshift) {
    // Default thresholds 40, 80, 120, 160, 220: gear g is scaled by threshold g (the next one),
    // the top gear (5, the number of thresholds) by the top speed.
    struct Case {
        int gear;
        float speed, maxSpeed, band;
        const char* what;
    };
    // The band is speed over the limit of the gear. Across the upshift, 79 / 80 gives a pitch of
    // about 1.98 and 81 / 120 about 1.51, which is the fall in the test's name. Gear 4 has a top
    // speed of 300 yet expects 176 / 220, so a mix-up of the two limits would show.
    const Case cases[] = {
        {1, 0, 80, 0, "standstill"},
        {1, 40, 80, 0.5f, "gear 1 runs up to 80"},
        {1, 79, 80, 79.0f / 80, "top of gear 1"},
        {2, 81, 80, 81.0f / 120, "after the upshift gear 2 runs up to 120: lower"},
        {3, 80, 80, 0.5f, "gear 3 runs up to 160"},
        {4, 176, 300, 0.8f, "gear 4 runs up to 220"},
        {5, 240, 300, 0.8f, "the top gear runs up to the top speed"},
        {1, 100, 80, 1, "held at the top of the band"},
        {0, 20, 80, 0.5f, "gear 0 uses the first threshold"},
        {-3, 20, 80, 0.5f, "a gear below the list uses the first threshold"},
        {9, 110, 80, 0.5f, "a gear past the list uses the last threshold"},
        {5, 30, 0, 0, "top gear with a zero top speed"},
    };
    for (const Case& c : cases) {
        bike->currentGear = c.gear;
        bike->bikeSettings.maxSpeed = c.maxSpeed;
        Moving({0, 0, c.speed});
        // Each row starts from the bottom again, so the single update below shows the rate limit
        // and not what the previous row left behind.
        engineSound->setPitch(kMin);
        bike->UpdateEngineSound();
        // At most 3 pitch units per second toward the goal.
        EXPECT_NEAR(engineSound->pitch(), std::fmin(kMin + 3 * kFrame, BandPitch(c.band)), 1e-5f) << c.what;
        // The whole range is 1.5 units, half a second at 3 units per second; after these frames
        // the pitch must have settled on its goal.
        EngineFrames(60);
        EXPECT_NEAR(engineSound->pitch(), BandPitch(c.band), 1e-4f) << c.what;
    }
}

TEST_F(BikeFeelTest, BadGearDataLeavesTheNoteOnTheBand) {
    struct Case {
        std::vector<int> gearSpeeds;
        int gear;
        float speed;
        float band;
        const char* what;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Gear 1 reads the second threshold, so {40, 0} would divide by zero; that row and the NaN
    // speed both expect band 0, a pitch of 0.5. The empty list expects 40 / 80, which needs the
    // fixture's top speed to be 80, as it is not set here.
    const Case cases[] = {
        {{}, 1, 40, 0.5f, "no thresholds: the top speed"},
        {{40, 0}, 1, 40, 0, "a zero threshold"},
        {{40, 80}, 1, nan, 0, "a speed that is not a number"},
    };
    for (const Case& c : cases) {
        bike->gearSpeeds = c.gearSpeeds;
        bike->currentGear = c.gear;
        bike->localBikeVelocity = Vector3(0, 0, c.speed);
        // 1.0 is neither expected result (0.5 or 1.25), so a note that never moves fails. A NaN
        // pitch fails too, since EXPECT_NEAR is false for NaN.
        engineSound->setPitch(1.0f);
        EngineFrames(60);
        EXPECT_NEAR(engineSound->pitch(), BandPitch(c.band), 1e-4f) << c.what;
    }
}

TEST_F(BikeFeelTest, RevLimiterSawsJustBelowTheTopPitchOnlyWhenRevvingInPlace) {
    struct Case {
        float speed;
        float accelerate;
        bool handBrake, burnout;
        bool limiter;
        const char* what;
    };
    // The last three rows each drop one condition: speed under 5, throttle, or a brake or burnout
    // to hold the bike.
    const Case cases[] = {
        {3, 1, true, false, true, "throttle against the hand brake at 3 m/s"},
        {0, 1, false, true, true, "burnout in place"},
        {4.9f, 1, true, false, true, "just below 5 m/s"},
        {5, 1, true, false, false, "at 5 m/s the band decides"},
        {3, 0, true, false, false, "no throttle"},
        {3, 1, false, false, false, "throttle alone"},
    };
    for (const Case& c : cases) {
        bike->currentGear = 1;
        Moving({0, 0, c.speed});
        bike->bikeInput.Accelerate = c.accelerate;
        bike->isApplyingHandBrake = c.handBrake;
        bike->isDoingBurnout = c.burnout;
        engineSound->setPitch(kMin);
        // Starting at the pitch just set keeps the first frame from counting as a cut.
        float highest = 0, previous = kMin;
        int cuts = 0;
        for (int i = 0; i < 300; ++i) {
            bike->UpdateEngineSound();
            const float p = engineSound->pitch();
            highest = std::fmax(highest, p);
            // The margin lies below the limiter's drop of 0.2, yet leaves room for small downward
            // steps that are not cuts.
            if (p < previous - 0.15f) ++cuts;
            previous = p;
        }
        if (c.limiter) {
            EXPECT_LE(highest, kMax - 0.05f + 1e-5f) << c.what;
            EXPECT_GT(highest, kMax - 0.05f - kFrame) << c.what;
            EXPECT_GE(cuts, 5) << c.what << ": drops by 0.2 each time it nears the top";
        } else {
            EXPECT_EQ(cuts, 0) << c.what;
            // Gear 1 runs up to 80, so 5 m/s settles at 0.5 + 1.5 * 0.0625, about 0.594.
            EXPECT_NEAR(engineSound->pitch(), BandPitch(c.speed / 80), 1e-4f) << c.what;
        }
    }
}

TEST_F(BikeFeelTest, InTheAirThePitchHoldsAndTheVolumeStillFollowsThePedals) {
    Grounded(false);
    Moving({0, 0, 40});
    engineSound->setPitch(1.1f);
    bike->bikeInput.Accelerate = 1;
    EngineFrames(30);
    EXPECT_FLOAT_EQ(engineSound->pitch(), 1.1f);
    // Thirty steps of a hundredth reach 0.8 from a starting volume of 0.5, which comes from the
    // fixture.
    EXPECT_NEAR(engineSound->volume(), 0.8f, 1e-4f);
}

TEST_F(BikeFeelTest, VolumeStepsAHundredthPerFrameWhateverTheFrameTime) {
    struct Case {
        float accelerate, reverse;
        float from, to;
        float dt;
    };
    const Case cases[] = {
        {0, 0, 1.0f, 0.5f, kFrame},          // both pedals released: 50 frames down to idle
        {0, 0, 1.0f, 0.5f, 1.0f / 20},       // the same number of frames at 20 fps
        {1, 0, 0.5f, 1.0f, kFrame},          // throttle
        {0, 1, 0.5f, 1.0f, 1.0f / 120},      // reverse pedal too
        {0, 0, 0.2f, 0.5f, kFrame},          // idle from below climbs to 0.5 as well
    };
    for (const Case& c : cases) {
        world().time().deltaTime = c.dt;
        bike->bikeInput.Accelerate = c.accelerate;
        bike->bikeInput.Reverse = c.reverse;
        engineSound->setVolume(c.from);
        // Rounded, because the float quotient can land just under a whole number and truncation
        // would then lose a frame.
        const int frames = static_cast<int>(std::lround(std::fabs(c.to - c.from) / 0.01f));
        EngineFrames(frames - 1);
        EXPECT_NE(engineSound->volume(), c.to) << c.from << " -> " << c.to << " one frame early";
        EngineFrames(1);
        EXPECT_NEAR(engineSound->volume(), c.to, 1e-5f) << c.from << " -> " << c.to;
        // Further frames would expose a step that overshoots the goal or swings around it.
        EngineFrames(10);
        EXPECT_NEAR(engineSound->volume(), c.to, 1e-5f) << "stays";
    }
}

TEST_F(BikeFeelTest, PitchStaysAboveZeroWhateverTheAuthoredRange) {
    struct Case {
        float minPitch, maxPitch;
        float speed;
        bool handBrake;
    };
    const Case cases[] = {
        {0, 2, 0, false},     // standstill goal 0
        {-1, 2, 0, false},    // standstill goal below 0
        {-1, 2, 20, false},   // goal -0.25 at a quarter of gear 1
        {-1, -0.5f, 3, true}, // the limiter against a top below 0
        {0.5f, 0.1f, 3, true},// the cut of 0.2 below a small top
    };
    for (const Case& c : cases) {
        bike->bikeAudio.minPitch = c.minPitch;
        bike->bikeAudio.maxPitch = c.maxPitch;
        bike->currentGear = 1;
        Moving({0, 0, c.speed});
        // The throttle is on in every row, but only the hand brake rows reach the limiter; the
        // others follow the band.
        bike->bikeInput.Accelerate = 1;
        bike->isApplyingHandBrake = c.handBrake;
        engineSound->setPitch(0.3f);
        for (int i = 0; i < 120; ++i) {
            bike->UpdateEngineSound();
            // Checked on every frame, as a cut lasts too briefly to show in the final pitch: with
            // a top of 0.1 the limiter works near 0.05, and taking 0.2 from that would give -0.15.
            ASSERT_GT(engineSound->pitch(), 0.0f) << c.minPitch << " .. " << c.maxPitch << " frame " << i;
        }
    }
}

}  // namespace
