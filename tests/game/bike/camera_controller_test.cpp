// Bike camera rig: naming and detaching, speed shake, field of view, switching, retargeting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/input/input_system.h"
#include "engine/packages/virtual_camera.h"
#include "engine/packages/virtual_camera_noise.h"
#include "engine/ui/pointer_event_data.h"
#include "game/bike/camera_controller.h"
#include "tests/game/bike/bike_fx_fixture.h"

using namespace engine;
using Torvik_Pro::CameraController;
using bike_fx::kFrame;

namespace {

// followTarget and lookTarget are created in the fixture's world, which exists by then because the
// base class is built before these members.
struct CameraRigTest : bike_fx::BikeFxFixture {
    Transform* followTarget = world.CreateGameObject("follow")->transform();
    Transform* lookTarget = world.CreateGameObject("look")->transform();
    // Builds a rig whose cameras are authored with the two shared targets, the values that a later
    // reset has to bring back.
    CameraController* Rig(Torvik_Pro::TorvikBikeControllerPro* bike, int count) {
        return scope.Rig(bike, count, followTarget, lookTarget);
    }
    // Returns null for a camera without a noise stage. Camera 2 of a three-camera rig has none, so
    // dereference the result for cameras 0 and 1 only.
    VirtualCameraNoise* Noise(CameraController* rig, int i) { return rig->cameras[static_cast<size_t>(i)]->GetNoise(); }
};

// No frame is stepped here: the name and the detaching are already expected once the rig has been
// created.
TEST_F(CameraRigTest, NamesItselfAfterTheBikeAndDetaches) {
    struct Case {
        const char* bikeName;
        const char* rigName;
    };
    // When the bike's name is exactly the prefix, nothing remains after it and the rig's name ends
    // in the underscore.
    const Case cases[] = {
        {"Torvik_ProSport", "CameraController_Sport"},
        {"Sport", "CameraController_Sport"},
        {"Torvik_Pro", "CameraController_"},
        {"torvik_proSport", "CameraController_torvik_proSport"},  // the prefix is case-sensitive
        {"XTorvik_Pro", "CameraController_XTorvik_Pro"},          // only a leading prefix goes
    };
    for (const Case& c : cases) {
        auto* bike = Bike(c.bikeName);
        // Placed before the rig is made, so the position check below can tell a kept world pose
        // from a rig left at the origin.
        bike->transform()->setPosition({4, 0, 2});
        CameraController* rig = Rig(bike, 1);
        EXPECT_EQ(rig->gameObject()->name(), c.rigName) << c.bikeName;
        EXPECT_EQ(rig->transform()->parent(), nullptr) << c.bikeName;
        EXPECT_EQ(rig->transform()->position(), Vector3(4, 0, 2)) << "world pose kept";
    }
    EXPECT_EQ(CameraController::RemovePrefix("Torvik_ProSport", "Torvik_Pro"), "Sport");
    EXPECT_EQ(CameraController::RemovePrefix("Sport", "Torvik_Pro"), "Sport");
}

TEST_F(CameraRigTest, StartShowsOnlyTheCurrentCameraAndRecordsNoiseAndTargets) {
    CameraController* rig = Rig(Bike("Torvik_ProA"), 3);
    world.Step(kFrame);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rig->cameras[static_cast<size_t>(i)]->gameObject()->activeSelf(), i == 0) << i;
    // An assertion, because the next checks index the list and would read past the end of a
    // shorter one.
    ASSERT_EQ(rig->cameraNoise.size(), 3u);
    EXPECT_EQ(rig->cameraNoise[0].get(), Noise(rig, 0));
    // The missing stage keeps a null entry, so an index in cameraNoise still means the same camera
    // as in cameras.
    EXPECT_EQ(rig->cameraNoise[2].get(), nullptr) << "a camera without a stage";
    EXPECT_EQ(rig->initialCameraFollowTargets[1].get(), followTarget);
    EXPECT_EQ(rig->initialCameraLookAtTargets[2].get(), lookTarget);
}

TEST_F(CameraRigTest, ShakesAboveTheThresholdScaledTowardTopSpeed) {
    struct Case {
        float speed;
        float topSpeed;
        bool controllerEnabled;
        bool shaking;
        float amplitude;
        float frequency;
    };
    // The threshold is 50. At 65 of 80 the gain is (65 - 50) / (80 - 50) = 0.5, so amplitude is
    // 0.5 x 1.2 = 0.6 and frequency 0.5 x 2 = 1. Beyond top speed it stays at 1. In the two rows
    // with a low top speed the rig still counts as shaking, with gains of zero.
    const Case cases[] = {
        {50, 80, true, false, 0, 0},  // exactly the threshold: no shake
        {65, 80, true, true, 0.6f, 1.0f},
        {80, 80, true, true, 1.2f, 2.0f},
        {120, 80, true, true, 1.2f, 2.0f},
        {65, 50, true, true, 0, 0},   // threshold equals top speed: no division, no gain
        {65, 40, true, true, 0, 0},   // top speed below the threshold
        {65, 80, false, false, 0, 0}, // controller switched off: no shake
    };
    // A world of its own per row, so gains and shake state from one row cannot reach the next. The
    // local scope hides the fixture's.
    for (const Case& c : cases) {
        World w;
        bike_fx::Scope scope(w);
        auto* bike = scope.Bike("Torvik_ProA");
        bike->bikeSettings.maxSpeed = c.topSpeed;
        CameraController* rig = scope.Rig(bike, 2);
        // Authored at rest; the second stage's gains mark it as left alone.
        rig->cameras[0]->GetNoise()->amplitudeGain = rig->cameras[0]->GetNoise()->frequencyGain = 0.0f;
        rig->cameras[1]->GetNoise()->amplitudeGain = rig->cameras[1]->GetNoise()->frequencyGain = 0.3f;
        // The first frame lets the rig start with the bike at rest; the speed set afterwards acts
        // in the second frame.
        w.Step(kFrame);
        scope.SetSpeed(bike, {0, 0, c.speed});
        bike->setEnabled(c.controllerEnabled);
        w.Step(kFrame);
        const auto* live = rig->cameras[0]->GetNoise();
        EXPECT_EQ(rig->isShaking, c.shaking) << c.speed << " of " << c.topSpeed;
        EXPECT_NEAR(live->amplitudeGain, c.amplitude, 1e-5f) << c.speed << " of " << c.topSpeed;
        EXPECT_NEAR(live->frequencyGain, c.frequency, 1e-5f) << c.speed << " of " << c.topSpeed;
        // The untouched 0.3 is checked while shaking only, because stopping a shake zeroes the
        // other stages too, as the next test expects.
        if (c.shaking) {
            EXPECT_EQ(rig->cameras[1]->GetNoise()->amplitudeGain, 0.3f) << "other cameras untouched";
        }
    }
}

TEST_F(CameraRigTest, ShakeStopsTheFrameAfterTheBikeIsSwitchedOff) {
    auto* bike = Bike("Torvik_ProA");
    bike->bikeSettings.maxSpeed = 80;
    CameraController* rig = Rig(bike, 2);
    world.Step(kFrame);
    SetSpeed(bike, {0, 0, 70});
    world.Step(kFrame);
    ASSERT_TRUE(rig->isShaking);
    bike->gameObject()->SetActive(false);  // its rig is detached and stays on
    world.Step(kFrame);
    EXPECT_FALSE(rig->isShaking);
    EXPECT_EQ(Noise(rig, 0)->amplitudeGain, 0.0f);
    EXPECT_EQ(Noise(rig, 1)->frequencyGain, 0.0f);
    // The zoom still follows the last speed the switched-off controller held, not a standstill.
    for (int i = 0; i < 10; ++i) world.Step(0.25f);
    // The goal is 60 + 20 x 70 / 80 = 77.5. The 0.25 s steps reach it, since 0.25 x 5 is capped to
    // the whole way.
    EXPECT_NEAR(rig->smoothFOV, 60.0f + 20.0f * 70.0f / 80.0f, 1e-3f);
}

TEST_F(CameraRigTest, HiddenRigPausesAndResumesWithoutStartingAgain) {
    auto* bike = Bike("Torvik_ProA");
    bike->bikeSettings.maxSpeed = 80;
    CameraController* rig = Rig(bike, 2);
    world.Step(kFrame);
    Transform* hips = world.CreateGameObject("hips")->transform();
    // Done before hiding: if showing the rig ran its start again, hips would be recorded as the
    // authored target and the reset below would return hips.
    rig->SetCameratarget(hips, hips);
    rig->gameObject()->SetActive(false);
    SetSpeed(bike, {0, 0, 80});
    // With the goal at 80, one of these frames would be enough to reach it if the rig were still
    // working.
    for (int i = 0; i < 5; ++i) world.Step(0.25f);
    EXPECT_EQ(rig->smoothFOV, 60.0f) << "no per-frame work while hidden";

    // A repeated creation would put the CameraController_ name back over this one.
    rig->gameObject()->setName("renamed");
    rig->gameObject()->SetActive(true);
    world.Step(0.1f);
    // 0.1 s covers half of the way from 60 to 80. The hidden time is not made up for.
    EXPECT_NEAR(rig->smoothFOV, 70.0f, 1e-3f) << "resumes easing";
    EXPECT_EQ(rig->gameObject()->name(), "renamed") << "creation is not repeated";
    rig->resetCameratarget();
    EXPECT_EQ(rig->cameras[0]->follow(), followTarget) << "start is not repeated: authored targets kept";
    EXPECT_EQ(rig->cameras[1]->lookAt(), lookTarget);
}

TEST_F(CameraRigTest, FieldOfViewEasesTowardItsSpeedGoal) {
    struct Case {
        float speed;
        float topSpeed;
        float goal;
    };
    // The goal is 60 + 20 x |speed| / top speed, with the ratio capped at 1: 40 of 80 gives 70,
    // 200 of 80 gives 80, and -40 counts like 40. A top speed of 0 leaves the base of 60 and must
    // not divide.
    const Case cases[] = {
        {0, 80, 60}, {40, 80, 70}, {80, 80, 80}, {200, 80, 80}, {-40, 80, 70}, {40, 0, 60},
    };
    for (const Case& c : cases) {
        World w;
        bike_fx::Scope scope(w);
        auto* bike = scope.Bike("Torvik_ProA");
        bike->bikeSettings.maxSpeed = c.topSpeed;
        CameraController* rig = scope.Rig(bike, 1);
        w.Step(kFrame);
        scope.SetSpeed(bike, {0, 0, c.speed});
        w.Step(0.1f);  // fraction 0.1 x 5 = one half of the way
        // For a goal of 70, the first 0.1 s gives 65.
        EXPECT_NEAR(rig->smoothFOV, 60.0f + (c.goal - 60.0f) * 0.5f, 1e-3f) << c.speed;
        EXPECT_EQ(rig->cameras[0]->lens.fieldOfView, rig->smoothFOV) << c.speed;
        for (int i = 0; i < 30; ++i) w.Step(0.25f);  // fraction capped at 1: lands on the goal
        EXPECT_NEAR(rig->smoothFOV, c.goal, 1e-3f) << c.speed;
    }
}

TEST_F(CameraRigTest, KeyAndButtonEachSwitchOncePerPress) {
    auto* bike = Bike("Torvik_ProA");
    CameraController* rig = Rig(bike, 3);
    auto* button = HoldButton();
    rig->switchCameraButton = button;
    world.Step(kFrame);

    // Queued input takes effect in the next world.Step, so the index is read after stepping.
    input().QueueKeyDown(KeyCode::C);
    world.Step(kFrame);
    world.Step(kFrame);  // still held
    EXPECT_EQ(rig->currentCameraIndex, 1);
    input().QueueKeyUp(KeyCode::C);
    world.Step(kFrame);

    // Held for five frames, then tapped between two frames: two switches, however long each
    // press; a second finger joining a hold is no new press.
    PointerEventData finger, other;
    finger.pointerId = 0;
    other.pointerId = 1;
    button->OnPointerDown(finger);
    for (int i = 0; i < 5; ++i) world.Step(kFrame);
    // The button is already held by the first finger, so the index stays at the 2 that the hold
    // reached.
    button->OnPointerDown(other);
    world.Step(kFrame);
    EXPECT_EQ(rig->currentCameraIndex, 2);
    button->OnPointerUp(finger);
    button->OnPointerUp(other);
    world.Step(kFrame);
    // Down and up both happen before the next frame, so the press has to be remembered past its
    // release. It takes the index from 2 around to 0.
    button->OnPointerDown(finger);
    button->OnPointerUp(finger);
    world.Step(kFrame);
    EXPECT_EQ(rig->currentCameraIndex, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rig->cameras[static_cast<size_t>(i)]->gameObject()->activeSelf(), i == rig->currentCameraIndex);
}

TEST_F(CameraRigTest, SwitchingZeroesEveryShakeAndTheNewCameraTakesOverAtOnce) {
    auto* bike = Bike("Torvik_ProA");
    CameraController* rig = Rig(bike, 3);
    world.Step(kFrame);
    SetSpeed(bike, {0, 0, 65});
    world.Step(kFrame);
    ASSERT_NEAR(Noise(rig, 0)->amplitudeGain, 0.6f, 1e-5f);

    // Called directly and checked without a frame in between, because the next update would set
    // the shake again at this speed.
    rig->SwitchCamera();
    EXPECT_EQ(Noise(rig, 0)->amplitudeGain, 0.0f);
    EXPECT_FALSE(rig->isShaking);

    input().QueueKeyDown(KeyCode::C);  // from camera 1 to camera 2, which has no noise stage
    world.Step(kFrame);
    EXPECT_EQ(rig->currentCameraIndex, 2);
    // The switch clears the flag, so within a frame the key has to be handled before the shake for
    // it to be true here. Camera 2 has no stage, and the flag is set all the same.
    EXPECT_TRUE(rig->isShaking) << "set again later in the same frame";
    EXPECT_EQ(Noise(rig, 1)->amplitudeGain, 0.0f);
    EXPECT_EQ(rig->cameras[2]->lens.fieldOfView, rig->smoothFOV);
    // The key has to be seen up for a frame, or the next key down would count as the same hold.
    input().QueueKeyUp(KeyCode::C);
    world.Step(kFrame);

    input().QueueKeyDown(KeyCode::C);  // wraps to camera 0, shaking again in the same frame
    world.Step(kFrame);
    EXPECT_EQ(rig->currentCameraIndex, 0);
    EXPECT_NEAR(Noise(rig, 0)->amplitudeGain, 0.6f, 1e-5f);
}

TEST_F(CameraRigTest, OneCameraSwitchesOffAndOnAgain) {
    CameraController* rig = Rig(Bike("Torvik_ProA"), 1);
    world.Step(kFrame);
    VirtualCamera* cam = rig->cameras[0];
    // With one camera the next index is 0 again, so the index cannot show that anything happened.
    // A higher stamp shows that the camera was activated anew.
    const uint64_t before = cam->activationStamp();
    rig->SwitchCamera();
    EXPECT_EQ(rig->currentCameraIndex, 0);
    EXPECT_TRUE(cam->gameObject()->activeSelf());
    EXPECT_GT(cam->activationStamp(), before) << "it went off and on";
}

TEST_F(CameraRigTest, RetargetsEveryCameraAndRestoresTheAuthoredTargets) {
    CameraController* rig = Rig(Bike("Torvik_ProA"), 3);
    // Has to come before the first frame, in which the rig records the authored targets, so that
    // null is what gets recorded for this camera.
    rig->cameras[2]->setLookAt(nullptr);  // authored without a look-at target
    world.Step(kFrame);
    rig->SwitchCamera();  // whichever camera is live

    Transform* hips = world.CreateGameObject("hips")->transform();
    rig->SetCameratarget(hips, hips);
    for (const auto& cam : rig->cameras) {
        EXPECT_EQ(cam->follow(), hips);
        EXPECT_EQ(cam->lookAt(), hips);
    }
    rig->resetCameratarget();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rig->cameras[static_cast<size_t>(i)]->follow(), followTarget) << i;
        // The null is restored as well: camera 2 must not keep looking at hips.
        EXPECT_EQ(rig->cameras[static_cast<size_t>(i)]->lookAt(), i == 2 ? nullptr : lookTarget) << i;
    }
}

// With zero cameras, stepping to the next index has no valid result, so both the key and the
// direct call must leave it at 0.
TEST_F(CameraRigTest, RigWithoutCamerasWarnsAndKeepsRunning) {
    // Opened before the rig is built, so a warning from creation or from the first frame is caught
    // alike.
    LogCapture log;
    auto* bike = Bike("Torvik_ProA");
    CameraController* rig = Rig(bike, 0);
    world.Step(kFrame);
    EXPECT_TRUE(log.Contains("has no cameras", LogLevel::Warning));
    SetSpeed(bike, {0, 0, 70});
    input().QueueKeyDown(KeyCode::C);
    world.Step(kFrame);
    rig->SwitchCamera();
    EXPECT_EQ(rig->currentCameraIndex, 0);
    EXPECT_TRUE(rig->isShaking);  // the state says so; there is simply no stage to drive
}

}  // namespace
