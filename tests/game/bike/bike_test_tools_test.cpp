// The "BikeTest" scene in use: switching bikes and cameras, putting a bike back, riding into the
// wall until the rider is thrown, the view widening with speed, and a hard stop that leaves
// marks and is heard.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/graphics/camera.h"
#include "engine/packages/virtual_camera.h"
#include "engine/packages/virtual_camera_brain.h"
#include "engine/physics/rigidbody.h"
#include "engine/sim/simulation.h"
#include "game/bike/bike_input_provider.h"
#include "game/bike/bike_switcher.h"
#include "game/bike/camera_controller.h"
#include "game/bike/ragdoll_activator.h"
#include "game/bike/skidmark_controller.h"
#include "game/bike/torvik_bike_controller_pro.h"
#include "game/bike/ui_button_torvik_pro.h"
#include "scenes/bike_test/bike_test_scene.h"
#include "scenes/build_list.h"

using namespace engine;
using Torvik_Pro::TorvikBikeControllerPro;
using L = scenes::BikeTestLayout;

namespace {

// Every test gets its own Simulation with the scene freshly loaded and settled, so spawn moves,
// crashes and held keys don't reach the next test. The pointers refer to objects in that world and
// live as long as `sim`.
class BikeTestToolsTest : public ::testing::Test {
protected:
    Simulation sim;
    // Must stay declared after `sim`: members are initialized in declaration order, and this one
    // calls into it.
    World& world = sim.world();
    Torvik_Pro::BikeSwitcher* switcher = nullptr;
    CameraBrain* brain = nullptr;

    // The scenes must be registered before one can be loaded by name. A failed ASSERT here makes
    // gtest skip the test body but still run TearDown, so log echo is turned back on either way.
    void SetUp() override {
        Log::SetEcho(false);
        scenes::RegisterScenes(world.scenes());
        ASSERT_TRUE(world.scenes().LoadNow(scenes::kBikeTestSceneName));
        GameObject* tools = world.Find(scenes::kBikeTestToolsName);
        ASSERT_NE(tools, nullptr);
        switcher = tools->GetComponent<Torvik_Pro::BikeSwitcher>();
        ASSERT_NE(switcher, nullptr);
        // `Bike(i)` has no bounds check, and the loops over 0 to 2 rely on this count.
        ASSERT_EQ(switcher->bikes.size(), 3u);
        brain = world.FindObjectOfType<CameraBrain>();
        ASSERT_NE(brain, nullptr);
        sim.Seconds(1.5);  // settles on the ground
    }
    void TearDown() override { Log::SetEcho(true); }

    TorvikBikeControllerPro* Bike(int i) const { return switcher->bikes[static_cast<size_t>(i)].get(); }
    TorvikBikeControllerPro* Current() const { return switcher->GetCurrentBike(); }
    Torvik_Pro::CameraController* Rig(const TorvikBikeControllerPro* b) const {
        return b->bikeReferences.cameraController.get();
    }
    Torvik_Pro::RagdollActivator* Crash(const TorvikBikeControllerPro* b) const {
        return b->GetComponent<Torvik_Pro::RagdollActivator>();
    }
    // Null when the object or its component is missing.
    Torvik_Pro::UiButton_Torvik_Pro* HoldButton(const L::ButtonRect& r) const {
        GameObject* go = world.Find(r.name);
        return go ? go->GetComponent<Torvik_Pro::UiButton_Torvik_Pro>() : nullptr;
    }
    // False when the button doesn't exist or the click fails, so callers wrap it in ASSERT_TRUE.
    // The two frames let the switch or reset take effect before anything is checked.
    bool ClickButton(const L::ButtonRect& r) {
        GameObject* b = world.Find(r.name);
        if (!b || !sim.Click(b)) return false;
        sim.Frames(2);
        return true;
    }
    // One frame down and one frame up, so that two taps in a row count as two separate presses.
    void TapKey(KeyCode key) {
        sim.KeyDown(key);
        sim.Frame();
        sim.KeyUp(key);
        sim.Frame();
    }
    // Exactly the given bike and its rig are out; the view is that rig's live camera.
    void ExpectOnly(int index) {
        for (int i = 0; i < 3; ++i) {
            TorvikBikeControllerPro* b = Bike(i);
            EXPECT_EQ(b->gameObject()->activeInHierarchy(), i == index) << b->gameObject()->name();
            EXPECT_EQ(Rig(b)->gameObject()->activeInHierarchy(), i == index) << b->gameObject()->name();
        }
        // Compares against the rig's own live camera, not a fixed one, so the check holds
        // whichever camera the C key last chose.
        Torvik_Pro::CameraController* rig = Rig(Bike(index));
        EXPECT_EQ(brain->activeVirtualCamera(), rig->liveCamera());
    }
};

TEST_F(BikeTestToolsTest, EveryBikeHasItsRigMarksSmokeAndRider) {
    const char* rigNames[] = {"CameraController_Street", "CameraController_Sport", "CameraController_Trail"};
    for (int i = 0; i < 3; ++i) {
        TorvikBikeControllerPro* b = Bike(i);
        SCOPED_TRACE(b->gameObject()->name());
        EXPECT_EQ(b->gameObject()->name(), scenes::kBikeTestBikeNames[i]);
        EXPECT_EQ(b->transform()->parent()->gameObject()->name(), scenes::kBikeTestSpawnName);
        Torvik_Pro::CameraController* rig = Rig(b);
        ASSERT_NE(rig, nullptr);
        // Without a parent the rig doesn't follow the bike's active state, so the switcher has to
        // turn it on and off separately; `ExpectOnly` checks both for that reason.
        EXPECT_EQ(rig->transform()->parent(), nullptr) << "detached from the bike";
        // Fatal, because the next lines index both cameras.
        ASSERT_EQ(rig->cameras.size(), 2u);
        EXPECT_EQ(rig->cameras[0]->gameObject()->name(), "ChaseCam");
        EXPECT_EQ(rig->cameras[1]->gameObject()->name(), "CloseCam");
        EXPECT_EQ(rig->switchCameraKey, KeyCode::C);
        EXPECT_NE(b->skidmarkController().get(), nullptr);
        EXPECT_NE(b->tireSmoke_ps.get(), nullptr);
        Torvik_Pro::RagdollActivator* crash = Crash(b);
        ASSERT_NE(crash, nullptr) << "a rider";
        EXPECT_EQ(crash->cameraController.get(), rig);
        EXPECT_NE(crash->characterAnimator.get(), nullptr);
        EXPECT_NE(b->bikeReferences.BikerAnimationTargets.get(), nullptr);
        // Every bike reads the same on-screen hold buttons.
        auto* input = b->GetComponent<Torvik_Pro::BikeInputProvider>();
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->AccelerateButton.get(), HoldButton(L::kAccelerate));
        EXPECT_EQ(input->SteeringLeftButton.get(), HoldButton(L::kSteerLeft));
    }
    // The rigs of the bikes in waiting were named when they first woke, before the switcher
    // put them away.
    sim.Frame();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Rig(Bike(i))->gameObject()->name(), rigNames[i]);
    ExpectOnly(0);
    // The components complain in the log about absent references, so this covers wiring that isn't
    // checked by hand above.
    EXPECT_FALSE(sim.log().Contains("is missing"));
}

// The walk through the list is 0, 1, 0, 2, 0, which wraps once in each direction. Camera switching
// is tried on bike 1, so that bike 0's rig can show that it ignores the key while put away.
TEST_F(BikeTestToolsTest, ButtonsSwitchBikesAndResetAndCSwitchesTheLiveBikesCameras) {
    ASSERT_TRUE(ClickButton(L::kNextBike));
    EXPECT_EQ(switcher->currentBikeIndex, 1);
    ExpectOnly(1);

    Torvik_Pro::CameraController* rig = Rig(Bike(1));
    TapKey(KeyCode::C);
    EXPECT_EQ(rig->currentCameraIndex, 1);
    EXPECT_FALSE(rig->cameras[0]->gameObject()->activeSelf());
    EXPECT_TRUE(rig->cameras[1]->gameObject()->activeSelf());
    EXPECT_EQ(brain->activeVirtualCamera(), rig->cameras[1].get()) << "the close camera is shown";
    EXPECT_EQ(Rig(Bike(0))->currentCameraIndex, 0) << "the put-away rig ignores the key";
    TapKey(KeyCode::C);
    EXPECT_EQ(rig->currentCameraIndex, 0);
    EXPECT_EQ(brain->activeVirtualCamera(), rig->cameras[0].get());

    ASSERT_TRUE(ClickButton(L::kPreviousBike));
    ASSERT_TRUE(ClickButton(L::kPreviousBike));
    EXPECT_EQ(switcher->currentBikeIndex, 2) << "previous from the first wraps to the last";
    ExpectOnly(2);
    ASSERT_TRUE(ClickButton(L::kNextBike));
    EXPECT_EQ(switcher->currentBikeIndex, 0) << "next from the last wraps to the first";
    ExpectOnly(0);

    // Reset: back at the spawn point, at rest, heading straight, wherever it was ridden to.
    TorvikBikeControllerPro* bike = Current();
    // Throttle and left steering together, so that position, speed and heading all differ from the
    // spawn pose before the reset.
    sim.KeyDown(KeyCode::W);
    sim.KeyDown(KeyCode::A);
    sim.Seconds(2);
    sim.KeyUp(KeyCode::A);
    sim.KeyUp(KeyCode::W);
    // Without these two preconditions the reset checks could pass on a bike that never left.
    ASSERT_GT(bike->transform()->localPosition().magnitude(), 5);
    ASSERT_GT(bike->localBikeVelocity().magnitude(), 5);
    ASSERT_TRUE(sim.Click(world.Find(L::kResetBike.name)));
    // A single frame, so the bike is measured right after the reset. Physics may already have run
    // in it, which is why position and velocity are held to small bounds and not to exact zero.
    sim.Frame();
    EXPECT_LT(bike->transform()->localPosition().magnitude(), 0.05f);
    EXPECT_LT(bike->bikeReferences.BikeRb->velocity().magnitude(), 0.5f);
    const Vector3 heading = bike->bikeReferences.Rotator->forward();
    // A dot product above 0.99 means within about 8 degrees of straight ahead.
    EXPECT_GT(Vector3::Dot(heading, Vector3::forward()), 0.99f);
}

TEST_F(BikeTestToolsTest, RidingHeadOnIntoTheWallThrowsTheRiderAndResetPicksHimUp) {
    // The spawn point faces the wall across open ground, 31.5 m off its face; the reset button
    // takes the bike there. A head-on hit meets the wall level with the collider's middle, so
    // it takes the collider's nose-up pitch for the contact to count as one from above; a level
    // capsule passes or fails that test by rounding, different from lane to lane.
    Transform* spawn = world.Find(scenes::kBikeTestSpawnName)->transform();
    TorvikBikeControllerPro* bike = Current();
    Torvik_Pro::RagdollActivator* crash = Crash(bike);
    ASSERT_NE(crash, nullptr);
    for (float lane : {2.0f, 30.0f, 36.0f}) {
        // The bike is the spawn's child and the reset sends it to its parent's origin, so moving
        // the spawn chooses the start of the run. A yaw of 90 degrees turns forward from +z to +x,
        // toward the wall.
        spawn->SetPositionAndRotation({-20, 0, lane}, Quaternion::Euler(0, 90, 0));
        ASSERT_TRUE(ClickButton(L::kResetBike));  // also picks up the last lane's crash
        sim.Seconds(0.5);
        // Checked before the throttle goes down: a run that starts askew would not be the head-on
        // hit this test is about.
        ASSERT_GT(Vector3::Dot(bike->bikeReferences.Rotator->forward(), Vector3::right()), 0.99f) << lane;

        sim.KeyDown(KeyCode::W);
        float speedAtImpact = 0;
        const bool crashed = sim.RunUntil(
            [&] {
                // Stops updating once the crash is flagged, so it keeps the last forward speed
                // seen before the impact. Read after the run, the velocity would no longer be that
                // of the approach.
                if (!crash->isRagdollActivated) speedAtImpact = bike->localBikeVelocity().z;
                return crash->isRagdollActivated;
            },
            8);
        // Released before the ASSERT and before the next lane's reset, so the bike settles there
        // without throttle.
        sim.KeyUp(KeyCode::W);
        ASSERT_TRUE(crashed) << "lane z = " << lane << ": stopped at x = " << bike->transform()->position().x;
        EXPECT_GT(speedAtImpact, 15) << lane;
        EXPECT_GT(bike->transform()->position().x, L::kWallX - 2) << lane << ": thrown at the wall";
    }
    // The last lane's crash has not been picked up, so the checks from here on look at its thrown
    // state: the bike itself is hidden, and the two ragdoll instances take its place.
    EXPECT_FALSE(bike->gameObject()->activeSelf());
    GameObject* ragdoll = crash->characterRagdollInstance();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_TRUE(ragdoll->activeInHierarchy());
    ASSERT_NE(crash->bikeRagdollInstance.get(), nullptr);
    Torvik_Pro::CameraController* rig = Rig(bike);
    // All cameras of the rig must follow the rider's hips, not only the live one, or switching
    // cameras during a crash would show the wrong target.
    for (const auto& cam : rig->cameras) EXPECT_EQ(cam->follow(), crash->hipTransform.get());
    sim.Seconds(1.5);
    EXPECT_LT(crash->hipTransform->position().y, 1.0f) << "the rider is down";
    EXPECT_LT(crash->hipTransform->position().x, L::kWallX) << "on the road side of the wall";

    // Moved back before the reset, so the bike's distance from the world origin below is its
    // distance from the spawn.
    spawn->SetPositionAndRotation({0, 0, 0}, Quaternion::identity());
    ASSERT_TRUE(ClickButton(L::kResetBike));
    EXPECT_FALSE(crash->isRagdollActivated);
    EXPECT_TRUE(bike->gameObject()->activeInHierarchy());
    EXPECT_EQ(crash->characterRagdollInstance(), nullptr);
    EXPECT_LT(bike->transform()->position().magnitude(), 0.05f) << "back at the spawn, not by the wall";
    // Pairs each camera with the follow target stored at the same index, so two cameras with
    // swapped targets would fail as well.
    for (size_t i = 0; i < rig->cameras.size(); ++i)
        EXPECT_EQ(rig->cameras[i]->follow(), rig->initialCameraFollowTargets[i].get());
    // Long enough for the bike to touch down again, since that contact is the one that could be
    // mistaken for a crash.
    sim.Seconds(1);
    EXPECT_TRUE(bike->bikeIsGrounded);
    EXPECT_FALSE(crash->isRagdollActivated) << "standing up again is no crash";
}

// The crash is forced, not ridden, because only the cleanup matters here. Leaving the bike must
// already clear the flag and the ragdoll; coming back then has to find the bike, its rig and the
// camera targets as they were before.
TEST_F(BikeTestToolsTest, SwitchingAwayFromACrashPicksTheRiderUp) {
    TorvikBikeControllerPro* bike = Current();
    Crash(bike)->ForceActivateRagdoll();
    sim.Frame();
    ASSERT_TRUE(ClickButton(L::kNextBike));
    EXPECT_FALSE(Crash(bike)->isRagdollActivated);
    EXPECT_EQ(Crash(bike)->characterRagdollInstance(), nullptr);
    ExpectOnly(1);
    ASSERT_TRUE(ClickButton(L::kPreviousBike));
    ExpectOnly(0);
    for (size_t i = 0; i < Rig(bike)->cameras.size(); ++i)
        EXPECT_EQ(Rig(bike)->cameras[i]->follow(), Rig(bike)->initialCameraFollowTargets[i].get());
}

TEST_F(BikeTestToolsTest, TheViewWidensWithSpeed) {
    Camera* camera = brain->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    TorvikBikeControllerPro* bike = Current();
    EXPECT_NEAR(camera->fieldOfView, 60, 0.5f) << "at rest";
    sim.KeyDown(KeyCode::W);
    float last = camera->fieldOfView;
    // Eight samples half a second apart, 4 s of throttle in all. Each must be strictly wider than
    // the one before, so a view that stalls or dips on the way fails even if it ends up right.
    for (int i = 0; i < 8; ++i) {
        sim.Seconds(0.5);
        EXPECT_GT(camera->fieldOfView, last) << "keeps widening while the bike gathers speed";
        last = camera->fieldOfView;
    }
    const float speed = bike->localBikeVelocity().magnitude();
    ASSERT_GT(speed, 25);
    // The rig eases at 5 per second toward 60 + 20 x speed / top speed; the goal moves slowly
    // enough that the lag is a fraction of a degree.
    const float goal = 60 + 20 * speed / bike->bikeSettings.maxSpeed;
    // An easing that closes the gap at 5 per second trails a moving goal by the goal's rate / 5.
    // With 10 m/s^2 and a top speed of 80 the goal climbs 20 x 10 / 80 = 2.5 degrees a second, so
    // the lag is about 0.5, within the tolerance of 1.
    EXPECT_NEAR(camera->fieldOfView, goal, 1.0f);
    // Exact equality: the camera must show the rig's eased value itself, with no second smoothing
    // on top.
    EXPECT_EQ(camera->fieldOfView, Rig(bike)->smoothFOV);
    sim.KeyUp(KeyCode::W);
    sim.KeyDown(KeyCode::S);
    ASSERT_TRUE(sim.RunUntil([&] { return bike->localBikeVelocity().z < 0.1f; }, 3));
    // Let go as soon as the bike has all but stopped, because a held S then drives it in reverse
    // and the speed would widen the view again.
    sim.KeyUp(KeyCode::S);
    // At 5 per second, 1.5 s leaves about e^-7.5 = 0.0006 of the gap. Even the full 20 degrees of
    // widening shrinks to about 0.01, well inside the 0.1 allowed.
    sim.Seconds(1.5);
    EXPECT_NEAR(camera->fieldOfView, 60, 0.1f) << "narrows again once stopped";
}

TEST_F(BikeTestToolsTest, AHardStopLeavesMarksOnlyWhileBrakingAndIsHeard) {
    TorvikBikeControllerPro* bike = Current();
    Torvik_Pro::SkidmarkController* marks = bike->skidmarkController().get();
    AudioSource* skid = bike->bikeAudio.SkidSound.get();
    AudioSource* engineNote = bike->bikeAudio.engineSound.get();
    ASSERT_TRUE(marks && skid && engineNote);
    // Taken at rest, before the throttle, as the base for the pitch comparison below.
    const float idlePitch = engineNote->pitch();
    sim.KeyDown(KeyCode::W);
    sim.Seconds(3);
    EXPECT_EQ(marks->markIndex, 0) << "straight-line throttle does not slip";
    EXPECT_TRUE(skid->mute());
    EXPECT_GT(engineNote->pitch(), idlePitch + 0.3f) << "the engine climbs with the speed";
    EXPECT_GT(engineNote->volume(), 0.5f) << "under throttle: climbing back from the last shift's dip";

    sim.KeyUp(KeyCode::W);
    sim.KeyDown(KeyCode::S);
    // A few frames for the brake to register and the slip to build up, while the bike is still
    // fast.
    sim.Frames(10);
    EXPECT_TRUE(bike->isApplyingBrake);
    EXPECT_NEAR(bike->TotalSlip_frontWheel, 0.5f, 0.05f);
    EXPECT_NEAR(bike->TotalSlip_rearWheel, 0.5f, 0.05f);
    EXPECT_FALSE(skid->mute());
    // The skid sound's volume follows the slip: 0.5 on the wheels is heard at 0.5.
    EXPECT_NEAR(skid->volume(), 0.5f, 0.05f);
    EXPECT_GE(bike->skidmarkIndexFront, 0);
    EXPECT_GE(bike->skidmarkIndexRear, 0);
    // The baseline is read after braking has begun, so the more than 10 marks required below must
    // be added while the bike slows.
    const int whileBraking = marks->markIndex;
    sim.RunUntil([&] { return bike->localBikeVelocity().z < 1; }, 5);
    EXPECT_GT(marks->markIndex, whileBraking + 10) << "both wheels lay strips as it slows";
    sim.Seconds(1);  // stopped, the pedal still down: reverse, which does not slip
    // Two readings a second apart with S still held: the index standing still shows that driving
    // in reverse adds no marks, and the skid sound must be mute again by then.
    const int stopped = marks->markIndex;
    sim.Seconds(1);
    EXPECT_EQ(marks->markIndex, stopped);
    EXPECT_TRUE(skid->mute());
}

}  // namespace
