// Bike controller set-up: probe lengths, the creation warnings, the gear change and its shift
// pause, start and stop, the inspector names, and bad authored data that must not crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/graphics/particle_system.h"
#include "game/bike/skidmark_controller.h"
#include "tests/game/bike/bike_fixture.h"

using namespace engine;
using bike_test_support::BareBike;
using bike_test_support::kFrame;
using bike_test_support::MakeBareBike;
using Torvik_Pro::TorvikBikeControllerPro;

namespace {

// For tests that need a single world. Those that walk a table of cases use plain TEST and build a
// Simulation per case, so log counts start from zero.
class BikeSetupTest : public ::testing::Test {
protected:
    Simulation sim;
    // Bound to sim, which must therefore stay declared above it: members are initialised in the
    // order of declaration.
    World& world = sim.world();
};

// The expected lengths match radius + radius / cos(angle). For radius 0.5 and 15 degrees that is
// 0.5 + 0.5 / 0.9659 = 1.0176; for 0.34 it is 0.6920. An angle that is refused counts as no rake,
// which leaves twice the radius, 1.0, and logs the warning.
TEST(BikeSetup, ProbeLengthsFollowRadiusAndRakeAndRefuseARightAngle) {
    struct Case {
        float radius, frontAngle, rearAngle;
        float front, rear;
        bool warns;
    };
    // Not a number fails every ordinary comparison, so a guard that merely asks whether the angle
    // is too large would let it through. Its case makes sure it is refused like 90 degrees.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0.5f, 15, 0, 1.0176f, 1.0f, false},  // the defaults
        {0.5f, -15, 0, 1.0176f, 1.0f, false}, {0.34f, 15, 15, 0.6920f, 0.6920f, false},
        {0.5f, 90, 0, 1.0f, 1.0f, true},  // cos 90 = 0: an infinite probe without the guard
        {0.5f, 0, 89, 1.0f, 1.0f, true},      {0.5f, nan, 0, 1.0f, 1.0f, true},
    };
    for (const Case& c : cases) {
        Simulation s;
        BareBike b = MakeBareBike(s.world());
        // The geometry is changed after the bike exists but before its first frame, and the
        // lengths checked below must reflect these values rather than the defaults.
        b.bike->bikeGeometry.FrontWheelRadius = c.radius;
        b.bike->bikeGeometry.RearWheelRadius = c.radius;
        b.bike->bikeGeometry.FrontWheelAngle = c.frontAngle;
        b.bike->bikeGeometry.RearWheelAngle = c.rearAngle;
        s.Frame();
        EXPECT_NEAR(b.bike->maxFrontRaycastDistance, c.front, 1e-4f) << c.frontAngle;
        EXPECT_NEAR(b.bike->maxRearRaycastDistance, c.rear, 1e-4f) << c.rearAngle;
        EXPECT_EQ(s.log().Contains("wheel angle of 84 degrees or more", LogLevel::Warning), c.warns) << c.frontAngle;
    }
    // A default controller has the default geometry.
    const TorvikBikeControllerPro::BikeGeometry g;
    EXPECT_EQ(g.FrontWheelRadius, 0.5f);
    EXPECT_EQ(g.FrontWheelAngle, 15.0f);
    EXPECT_EQ(g.RearWheelAngle, 0.0f);
}

// Goes through the ways a template can be wrong, and checks both the log and what the bike ends up
// holding. The skid and smoke columns vary separately, so a missing smoke template must not
// disturb the skid marks.
TEST(BikeSetup, CreationWarnsAboutMissingTemplatesAndTheirComponents) {
    // Child: the component sits on a child of the template, not on the template itself.
    enum class T { None, Empty, Full, Child };
    struct Case {
        T skid, smoke;
    };
    const Case cases[] = {
        {T::None, T::None}, {T::Empty, T::Empty}, {T::Full, T::Full}, {T::Full, T::None}, {T::Full, T::Child},
    };
    const char* kNoSkid = "No Skidmarks Prefab has been assigned";
    const char* kSkidEmpty = "No Skidmarks Controller found in the prefab";
    const char* kNoSmoke = "No Tire Smoke Prefab has been assigned";
    const char* kSmokeEmpty = "No ParticleSystem found in the Tire Smoke prefab";
    for (const Case& c : cases) {
        Simulation s;
        World& w = s.world();
        // Declared outside the block because the checks need it after the build scope has closed.
        BareBike b;
        {
            SceneBuildScope build(w);  // the bike's creation runs once its templates are wired
            // MakeBareBike opens and closes a build scope of its own; the outer one still holds
            // creation back, which leaves time to set the sizes and templates below.
            b = MakeBareBike(w);
            b.bike->bikeGeometry.RearWheelRadius = 0.4f;
            b.bike->bikeGeometry.RearWheelWidth = 0.2f;
            if (c.skid != T::None) {
                GameObject* t = w.CreateTemplate("Skid");
                if (c.skid == T::Full) t->AddComponent<Torvik_Pro::SkidmarkController>();
                b.bike->bikeReferences.skidmarksPrefab = t;
            }
            if (c.smoke != T::None) {
                GameObject* t = w.CreateTemplate("Smoke");
                if (c.smoke == T::Full) t->AddComponent<ParticleSystem>();
                if (c.smoke == T::Child) w.CreateGameObject("Puff", t->transform())->AddComponent<ParticleSystem>();
                b.bike->bikeReferences.tireSmokePrefab = t;
            }
        }
        s.Frame();
        const std::string label =
            std::to_string(static_cast<int>(c.skid)) + "/" + std::to_string(static_cast<int>(c.smoke));
        // An exact count rather than Contains, so a warning repeated within the case fails too.
        EXPECT_EQ(s.log().Count(kNoSkid), c.skid == T::None ? 1 : 0) << label;
        EXPECT_EQ(s.log().Count(kSkidEmpty), c.skid == T::Empty ? 1 : 0) << label;
        EXPECT_EQ(s.log().Count(kNoSmoke), c.smoke == T::None ? 1 : 0) << label;
        // A particle system on a child is treated like none at all: the component has to sit on
        // the template's own object.
        const bool smokeWithout = c.smoke == T::Empty || c.smoke == T::Child;
        EXPECT_EQ(s.log().Count(kSmokeEmpty), smokeWithout ? 1 : 0) << label;

        Torvik_Pro::SkidmarkController* marks = b.bike->skidmarkController().get();
        EXPECT_EQ(marks != nullptr, c.skid == T::Full) << label;
        if (marks) {
            EXPECT_EQ(marks->transform()->parent(), nullptr) << "an object of its own";
            // The 0.2 set as RearWheelWidth above, passed on to the marks when the bike was
            // created.
            EXPECT_FLOAT_EQ(marks->SkidmarkWidth, 0.2f) << "the rear tyre's width";
        }
        ParticleSystem* smoke = b.bike->tireSmoke_ps.get();
        EXPECT_EQ(smoke != nullptr, c.smoke == T::Full) << label;
        Transform* rear = b.bike->bikeReferences.RearWheel.get();
        // The bare rear wheel has no children, so one child means one copy. Templates without a
        // usable particle system are copied as well, which is why Empty and Child also expect 1.
        EXPECT_EQ(rear->childCount(), c.smoke == T::None ? 0 : 1) << "no copy without a template";
        if (smoke) {
            EXPECT_FALSE(smoke->isPlaying()) << "no smoke at the start";
            EXPECT_EQ(smoke->transform()->parent(), rear);
            // The 0.4 is the RearWheelRadius set above, used as the height over the wheel's
            // origin.
            EXPECT_EQ(smoke->transform()->localPosition(), Vector3(0, 0.4f, 0));
        }
    }
}

// The gear change raises its event, plays the shift and pauses the drive only under throttle,
// rolling forward, on the ground and with the shift sound idle; the volume drops every time.
TEST(BikeSetup, GearChangeShiftsOnlyUnderThrottleAndPausesTheDrive) {
    struct Case {
        const char* name;
        float accelerate, vz;
        bool grounded, shiftPlaying;
        bool shifts;
    };
    // The first case meets all the conditions and the others break one each. Standing has a speed
    // of exactly 0, so the forward speed must be above zero, not merely not negative.
    const Case cases[] = {
        {"under throttle", 1, 10, true, false, true}, {"coasting", 0, 10, true, false, false},
        {"reversing", 1, -2, true, false, false},     {"standing", 1, 0, true, false, false},
        {"airborne", 1, 10, false, false, false},     {"shift still playing", 1, 10, true, true, false},
    };
    for (const Case& c : cases) {
        Simulation s;
        BareBike b = MakeBareBike(s.world());
        GameObject* audio = s.world().CreateGameObject("Audio");
        auto clip = synth::MakeClip("tone", synth::Sine(200, 1, 8000), 8000);
        auto* engineSound = audio->AddComponent<AudioSource>();
        auto* shift = audio->AddComponent<AudioSource>();
        // A source that started by itself could still be playing at the gear change, and that is
        // the very state that blocks a shift.
        shift->setPlayOnAwake(false);
        shift->setClip(clip);
        b.bike->bikeAudio.engineSound = engineSound;
        b.bike->bikeAudio.gearShiftSound = shift;
        int events = 0;
        b.bike->bikeEvents.OnGearChange.AddListener([&events] { ++events; });
        s.Frame();
        // Set after the frame, so the setter called below is the only bike code to run between
        // this 1 and the 0.5 expected later.
        engineSound->setVolume(1);
        if (c.shiftPlaying) shift->Play();

        // The state is written straight onto the bike with no frame before the gear change; a
        // frame in between could let the controller overwrite the faked speed and ground contact.
        b.bike->bikeInput.Accelerate = c.accelerate;
        b.bike->localBikeVelocity = Vector3(0, 0, c.vz);
        b.bike->bikeIsGrounded = c.grounded;
        b.bike->currentGear = 2;
        // This call is what is under test. Volume, event, shift sound and pause must all be in
        // place when it returns, as the checks follow without a frame.
        b.bike->setCurrntGearProperty(2);

        EXPECT_EQ(b.bike->CurrntGearProperty(), 2) << c.name;
        EXPECT_FLOAT_EQ(engineSound->volume(), 0.5f) << c.name;
        EXPECT_EQ(events, c.shifts ? 1 : 0) << c.name;
        EXPECT_EQ(b.bike->canAccelerate, !c.shifts) << c.name;
        if (!c.shifts) continue;
        EXPECT_TRUE(shift->isPlaying()) << c.name;
        // The pause lasts 0.3 s of game time, and ends the same whatever happened meanwhile.
        b.bike->StopBike();
        float elapsed = 0;
        // The limit of one second keeps a pause that does not end from hanging the test; the
        // checks below then fail instead.
        while (!b.bike->canAccelerate && elapsed < 1) {
            s.Frame(kFrame);
            elapsed += kFrame;
        }
        // 0.3 s is 18 frames of 1/60 s. The tolerance of one frame accepts 17 to 19, depending on
        // which frame notices the end.
        EXPECT_NEAR(elapsed, 0.3f, kFrame + 1e-4f) << c.name;
        EXPECT_TRUE(b.bike->canAccelerate) << "the end of a pause undoes a StopBike during it";
    }
}

TEST_F(BikeSetupTest, StartAndStopToggleTheDriveAndMuteTheEngine) {
    BareBike b = MakeBareBike(world);
    auto* engineSound = world.CreateGameObject("Engine")->AddComponent<AudioSource>();
    b.bike->bikeAudio.engineSound = engineSound;
    sim.Frame();
    b.bike->StopBike();
    EXPECT_FALSE(b.bike->canAccelerate);
    EXPECT_TRUE(engineSound->mute());
    b.bike->StartBike();
    EXPECT_TRUE(b.bike->canAccelerate);
    EXPECT_FALSE(engineSound->mute());

    // Six different values show up any two arguments that are swapped: index 3, steering left,
    // must read 0.4.
    b.bike->provideInput(0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f);
    const TorvikBikeControllerPro::BikeInput& in = b.bike->bikeInput;
    const float got[] = {in.Accelerate, in.Reverse, in.HandBrake, in.SteeringLeft, in.SteeringRight, in.Wheelie};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(got[i], 0.1f * static_cast<float>(i + 1)) << i;
}

TEST_F(BikeSetupTest, ABikeWithoutItsReferencesReportsThemOnceAndStandsStill) {
    auto* bike = world.CreateGameObject("Torvik_ProEmpty")->AddComponent<TorvikBikeControllerPro>();
    bike->localBikeVelocity = Vector3(0, 0, 30);  // as a camera test might fake a speed
    // Ten frames, so that a report made per frame would be counted ten times instead of once.
    sim.Frames(10);
    EXPECT_EQ(sim.log().Count("is missing Rotator"), 1);
    EXPECT_TRUE(sim.log().Contains("the bike stands still", LogLevel::Error));
    EXPECT_EQ(bike->localBikeVelocity(), Vector3(0, 0, 30)) << "nothing overwrote it";
    EXPECT_FALSE(bike->hasRequiredReferences());
}

// A spacing of 0 puts both wheel parents at z = 0, so the wheelbase comes out as 0.
TEST_F(BikeSetupTest, WheelsOnOneSpotWarnAndNeverTurnTheHeading) {
    BareBike b = MakeBareBike(world, 0.0f);
    sim.Frame();
    EXPECT_EQ(b.bike->wheelbase, 0.0f);
    EXPECT_EQ(sim.log().Count("wheelbase 0"), 1);
    // Ground contact, speed and steer angle are all set as for a real turn, so that the missing
    // wheelbase is what holds the heading.
    b.bike->bikeIsGrounded = true;
    b.bike->localBikeVelocity = Vector3(0, 0, 10);
    b.bike->currentSteerAngle = 20;
    const Quaternion before = b.bike->bikeReferences.Rotator->rotation();
    b.bike->AddTurning(1);
    const Quaternion after = b.bike->bikeReferences.Rotator->rotation();
    // Checked apart from the comparison below, to tell a rotation spoilt by infinity or
    // not-a-number from one that merely turned.
    EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.w));
    EXPECT_EQ(after, before);
}

// A surface frame that collapsed must keep the heading instead of snapping it to world axes.
TEST(BikeSetup, DegenerateSurfaceFrameKeepsTheHeading) {
    struct Case {
        const char* name;
        Vector3 forward, up;
        bool keepsRotation;
    };
    // A missing forward gives no direction to turn to, so the rotation stays as it was. A missing
    // up still leaves a usable forward, so that case must turn.
    const Case cases[] = {
        {"zero forward", {}, {0, 1, 0}, true},
        {"zero forward and up", {}, {}, true},
        {"zero up", {0, 0, 1}, {}, false},
    };
    for (const Case& c : cases) {
        Simulation s;
        BareBike b = MakeBareBike(s.world());
        s.Frame();
        Transform* rotator = b.bike->bikeReferences.Rotator.get();
        // Turned 70 degrees and tilted 5, well away from the world axes, so a snap to them cannot
        // pass for a kept heading.
        const Quaternion start = Quaternion::Euler(0, 70, 5);
        rotator->setRotation(start);
        // With no offset angle the target is the plain forward of the case.
        b.bike->projectedForwardOffsetAngle = 0;
        // Repeated because one call may cover just part of the turn; for the kept cases it also
        // shows that no small drift builds up.
        for (int i = 0; i < 30; ++i) b.bike->AlignRotator(rotator, c.forward, c.up);
        const Quaternion q = rotator->rotation();
        ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w)) << c.name;
        if (c.keepsRotation) {
            EXPECT_EQ(q, start) << c.name;
        } else {
            // Without an up the current one serves: the heading goes to the forward.
            EXPECT_GT(Vector3::Dot(rotator->forward(), c.forward), 0.99f) << c.name;
        }
    }
}

// Records every field as "group/name".
class Recorder final : public Inspector {
public:
    // Paths in the order they were reported, repeats included, while numbers keeps the last value
    // seen under a path.
    std::vector<std::string> paths;
    std::map<std::string, float> numbers;
    void Field(std::string_view n, bool v) override { Add(n, v ? 1.0f : 0.0f); }
    void Field(std::string_view n, int v) override { Add(n, static_cast<float>(v)); }
    void Field(std::string_view n, float v) override { Add(n, v); }
    // Types with no single number to compare record 0, so for them just the presence of the name
    // can be tested.
    void Field(std::string_view n, std::string_view) override { Add(n, 0); }
    void Field(std::string_view n, const Vector2&) override { Add(n, 0); }
    // Only z is kept, the forward part of a local velocity; x and y cannot be checked through
    // numbers.
    void Field(std::string_view n, const Vector3& v) override { Add(n, v.z); }
    void Field(std::string_view n, const Quaternion&) override { Add(n, 0); }
    void Field(std::string_view n, const Color&) override { Add(n, 0); }
    void Field(std::string_view n, const Object*) override { Add(n, 0); }
    // A list records its length, not its contents: the gear speeds read 5, and a curve of three
    // keys reads 12.
    void Field(std::string_view n, std::span<const float> v) override { Add(n, static_cast<float>(v.size())); }
    void Field(std::string_view n, std::span<const int> v) override { Add(n, static_cast<float>(v.size())); }
    // Holds one level of grouping. A group begun inside another would replace its prefix, and the
    // end of the inner one would clear it altogether.
    void BeginGroup(std::string_view n) override { group_ = std::string(n) + "/"; }
    void EndGroup() override { group_.clear(); }
    bool Has(const std::string& p) const { return std::find(paths.begin(), paths.end(), p) != paths.end(); }

private:
    void Add(std::string_view n, float v) {
        paths.push_back(group_ + std::string(n));
        // Uses the path just pushed as the key, so the push has to come first.
        numbers[paths.back()] = v;
    }
    std::string group_;
};

TEST_F(BikeSetupTest, InspectShowsEveryRecordAndStateUnderItsName) {
    BareBike b = MakeBareBike(world);
    sim.Frame();
    Recorder r;
    // Called directly on the bike, so the recorder receives the fields of this component alone.
    b.bike->Inspect(r);
    const char* expected[] = {
        "bikeInput/Accelerate",
        "bikeInput/Wheelie",
        "bikeReferences/Rotator",
        "bikeReferences/BikeRb",
        "bikeReferences/cameraController",
        "bikeGeometry/FrontWheelAngle",
        "bikeSuspension/groundStickFactor",
        "bikeSettings/drivableLayerMask",
        "bikeSettings/alignRotatorSpeed_Air",
        "bikeCurves/AccelerationCurve",
        "bikeCurves/LeanCurve",
        "bikeAudio/SkidSound",
        "bikeAudio/minPitch",
        "gearSpeeds",
        "currentGear",
        "bikeEvents/OnGearChange",
        "maxFrontRaycastDistance",
        "frontWheelHit/distance",
        "localBikeVelocity",
        "CurrentSteerInput",
        "isBournoutRotating",
        "CurrntGearProperty",
        "currentGearTemp",
        "skidmarkIndexRear",
        "TotalSlip_rearWheel",
        "compression_Total",
        "projectedForwardOffsetAngle",
    };
    // Names without a slash are fields reported outside a group, so a field that moves into a
    // group fails here.
    for (const char* p : expected) EXPECT_TRUE(r.Has(p)) << p;
    EXPECT_EQ(r.numbers["gearSpeeds"], 5.0f);
    EXPECT_EQ(r.numbers["bikeCurves/AccelerationCurve"], 12.0f) << "three keys of four numbers";
    // Indexing a map adds a 0 for an unknown name. The values compared here are all different from
    // 0, so a field that is missing or renamed fails even if the list above leaves it out.
    EXPECT_EQ(r.numbers["bikeSettings/maxSpeed"], 80.0f);
    EXPECT_EQ(r.numbers["skidmarkIndexFront"], -1.0f);
}

}  // namespace
