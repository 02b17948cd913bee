// The "BikeTest" scene: what it holds, that the bike it starts with is wired, and that it is
// ridden with the keys and with the on-screen buttons under the mouse and a finger.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/packages/virtual_camera.h"
#include "engine/physics/fall_recovery.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/sim/simulation.h"
#include "game/bike/bike_input_provider.h"
#include "game/bike/camera_controller.h"
#include "game/bike/ragdoll_activator.h"
#include "game/bike/torvik_bike_controller_pro.h"
#include "game/bike/ui_button_torvik_pro.h"
#include "scenes/bike_test/bike_builder.h"
#include "scenes/bike_test/bike_test_scene.h"
#include "scenes/build_list.h"

using namespace engine;
using Torvik_Pro::TorvikBikeControllerPro;

namespace {

class BikeTestSceneTest : public ::testing::Test {
protected:
    Simulation sim;
    // Refers into sim, so sim has to stay declared above it: members are initialized in order of
    // declaration.
    World& world = sim.world();
    // The helpers below act on this bike, so a test that switches bikes or reloads the scene must
    // point it at the new one first.
    TorvikBikeControllerPro* bike = nullptr;

    void SetUp() override {
        // The scene is loaded by name, so the build list has to be registered before LoadNow.
        scenes::RegisterScenes(world.scenes());
        ASSERT_TRUE(world.scenes().LoadNow(scenes::kBikeTestSceneName)) << "in the build list";
        GameObject* go = world.Find(scenes::kBikeTestBikeName);
        ASSERT_NE(go, nullptr);
        bike = go->GetComponent<TorvikBikeControllerPro>();
        ASSERT_NE(bike, nullptr);
        sim.Seconds(1.5);  // settles on the ground
    }
    // Degrees from +z, growing towards +x: a forward of (1, 0, 0) gives 90. The value jumps
    // between 180 and -180, so subtracting two headings works only away from straight back; the
    // riding tests set off near 0.
    float Heading() const {
        const Vector3 f = bike->bikeReferences.Rotator->forward();
        return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    }
    // Speed along the bike's own forward axis, negative when it rolls backwards.
    float Speed() const { return bike->localBikeVelocity().z; }
    // The fallback for bikes that world.Find doesn't return. Templates are skipped, since they can
    // bear the same name as an object in the scene; null when nothing matches.
    GameObject* FindInactive(const char* name) const {
        for (const auto& go : world.objects())
            if (!go->isTemplate() && go->name() == name) return go.get();
        return nullptr;
    }
    // The current bike, at rest at (x, 0, z) facing `yaw` degrees from +z.
    void Place(float x, float z, float yaw) {
        bike->transform()->SetPositionAndRotation({x, 0, z}, Quaternion::Euler(0, yaw, 0));
        // Without this the bike would carry its old speed into the new place; the half second
        // after it lets the suspension settle.
        bike->bikeReferences.BikeRb->setVelocity(Vector3::zero());
        sim.Seconds(0.5);
    }
    // Inside the barriers, on or just above the ground.
    static bool OnTheGround(const Vector3& p) {
        using L = scenes::BikeTestLayout;
        return std::fabs(p.x) < L::kGroundHalfWidth && p.z > L::kGroundStartZ && p.z < L::kGroundEndZ &&
               p.y > -0.5f && p.y < 8;
    }
};

TEST_F(BikeTestSceneTest, HoldsTheTrackAndAWiredBike) {
    using L = scenes::BikeTestLayout;
    for (const char* name :
         {"Ground", "Ramp", "Slope25", "SlopePlatform", "Wall", "Crate", "TriggerGate", "Main Camera", "HUD",
          scenes::kBikeTestSpawnName, scenes::kBikeTestToolsName, L::kPreviousBike.name, L::kNextBike.name,
          L::kResetBike.name})
        EXPECT_NE(world.Find(name), nullptr) << name;
    EXPECT_TRUE(world.Find("TriggerGate")->GetComponent<BoxCollider>()->isTrigger());
    EXPECT_EQ(world.FindObjectsOfType<Torvik_Pro::UiButton_Torvik_Pro>().size(), 7u)
        << "six hold buttons for riding and one for the camera";
    const GameObject* cameraButton = world.Find(L::kSwitchCamera.name);
    ASSERT_NE(cameraButton, nullptr);
    for (const auto* model : scenes::kBikeTestBikes) {
        // Not every bike in the list is active at the start, so a name that Find misses is looked
        // for among all objects.
        GameObject* go = world.Find(model->name);
        if (!go) go = FindInactive(model->name);
        ASSERT_NE(go, nullptr) << model->name;
        const auto* b = go->GetComponent<TorvikBikeControllerPro>();
        EXPECT_EQ(b->gearSpeeds, std::vector<int>(model->gearSpeeds.begin(), model->gearSpeeds.end())) << model->name;
        EXPECT_EQ(b->bikeSettings.maxSpeed, model->maxSpeed) << model->name;
        // Every bike's camera rig must hold this one button, or it would stop working after a
        // change of bike.
        EXPECT_EQ(b->bikeReferences.cameraController->switchCameraButton.get(),
                  cameraButton->GetComponent<Torvik_Pro::UiButton_Torvik_Pro>())
            << model->name;
        EXPECT_NE(go->GetComponent<FallRecovery>(), nullptr) << model->name;
    }

    EXPECT_TRUE(bike->hasRequiredReferences());
    // These texts would be in the log if a bike had come up with something unassigned, so the
    // checks also cover what the test doesn't look at directly.
    EXPECT_FALSE(sim.log().Contains("is missing"));
    EXPECT_FALSE(sim.log().Contains("No Skidmarks"));
    EXPECT_FALSE(sim.log().Contains("No Tire Smoke"));
    EXPECT_FALSE(sim.log().Contains("No ParticleSystem"));
    const TorvikBikeControllerPro::BikeReferences& r = bike->bikeReferences;
    EXPECT_NE(r.collider.get(), nullptr);
    EXPECT_NE(r.cameraController.get(), nullptr);
    EXPECT_NE(bike->skidmarkController().get(), nullptr);
    EXPECT_NE(bike->tireSmoke_ps.get(), nullptr);
    for (const Ref<AudioSource>* s :
         {&bike->bikeAudio.engineSound, &bike->bikeAudio.gearShiftSound, &bike->bikeAudio.SkidSound})
        EXPECT_TRUE(s->get() && (*s)->clip()) << "a synthesized clip";

    const int bikeLayer = world.GetSystem<PhysicsWorld>().NameToLayer(scenes::bike_test::kBikeLayerName);
    EXPECT_EQ(bikeLayer, scenes::bike_test::kBikeLayer);
    // Layer n is bit 1 << n of the mask. With the bike's own bit set, the ground probes could hit
    // its collider and take it for ground.
    EXPECT_EQ(bike->bikeSettings.drivableLayerMask & (1 << bikeLayer), 0) << "the probes leave the bike out";
    EXPECT_EQ(r.collider->gameObject()->layer(), bikeLayer);
    Rigidbody* rb = r.BikeRb.get();
    EXPECT_FALSE(rb->useGravity()) << "the controller applies its own";
    // FreezeRotation joins several bits, so comparing with the whole mask demands that every
    // rotation axis is frozen, while other constraints may be set too.
    EXPECT_EQ(rb->constraints() & RigidbodyConstraints::FreezeRotation, RigidbodyConstraints::FreezeRotation);

    auto* input = bike->GetComponent<Torvik_Pro::BikeInputProvider>();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->AccelerateKey, KeyCode::W);
    EXPECT_EQ(input->WheelieKey, KeyCode::LeftShift);
    for (const Ref<Torvik_Pro::UiButton_Torvik_Pro>* b :
         {&input->AccelerateButton, &input->ReverseButton, &input->HandBrakeButton, &input->SteeringLeftButton,
          &input->SteeringRightButton, &input->WheelieButton})
        EXPECT_NE(b->get(), nullptr);

    EXPECT_TRUE(bike->bikeIsGrounded);
    // 9.81 / 80 is about 0.1226, the compression that holds the bike up at rest. It is reached
    // only because SetUp let the bike settle.
    EXPECT_NEAR(bike->compression_Total, 9.81f / 80.0f, 0.002f);
}

TEST_F(BikeTestSceneTest, RiddenWithTheKeys) {
    sim.KeyDown(KeyCode::W);
    sim.Seconds(1.5);
    EXPECT_GT(Speed(), 10);
    // Taken after the run-up, so the turn is measured from the heading the bike really has at that
    // moment.
    const float heading = Heading();
    sim.KeyDown(KeyCode::D);
    sim.Seconds(0.5);
    EXPECT_GT(Heading() - heading, 3) << "turns right";
    // Leaning right is negative here, although turning right makes the heading grow.
    EXPECT_LT(bike->currentLeanAngle(), -5) << "leans right";
    sim.KeyUp(KeyCode::D);
    sim.KeyUp(KeyCode::W);
    sim.KeyDown(KeyCode::S);
    sim.Seconds(2);
    // Bounded on one side only, so a bike that has begun to roll backwards by now passes as well.
    EXPECT_LT(Speed(), 0.5f) << "the brake stops it";
}

TEST_F(BikeTestSceneTest, RiddenWithTheOnScreenButtonsUnderTheMouseAndAFinger) {
    GameObject* throttle = world.Find(scenes::BikeTestLayout::kAccelerate.name);
    GameObject* left = world.Find(scenes::BikeTestLayout::kSteerLeft.name);
    ASSERT_TRUE(throttle && left);
    // The second argument is the pointer: -1 for the mouse, 0 for the first finger. Press reports
    // whether it worked, so a covered or missing button fails here and not later as a slow bike.
    ASSERT_TRUE(sim.Press(throttle, -1));
    sim.Seconds(1.5);
    EXPECT_GT(Speed(), 10);
    const float heading = Heading();
    ASSERT_TRUE(sim.Press(left, 0));  // a finger while the mouse keeps the throttle
    sim.Seconds(0.5);
    EXPECT_LT(Heading() - heading, -3) << "turns left";
    // The finger's press must not take the throttle away from the mouse, which is still down.
    EXPECT_EQ(bike->bikeInput.Accelerate, 1.0f);
    ASSERT_TRUE(sim.Release(left, 0));
    ASSERT_TRUE(sim.Release(throttle, -1));
    // Gives the releases time to pass through the buttons into the bike's input.
    sim.Frames(2);
    EXPECT_EQ(bike->bikeInput.Accelerate, 0.0f);
    EXPECT_EQ(bike->bikeInput.SteeringLeft, 0.0f);
}

// Flat out along the road's left lane, clear of the ramp, the crates and the gate posts.
constexpr float kLeftLane = -4.2f;

TEST_F(BikeTestSceneTest, ARideGoesThroughTheGearsWithTheirShiftsAndDriveCuts) {
    Place(kLeftLane, 0, 0);
    int shifts = 0;
    bike->bikeEvents.OnGearChange.AddListener([&] { ++shifts; });
    int cutFrames = 0, shiftSounds = 0;
    bool shiftWasPlaying = false;
    sim.KeyDown(KeyCode::W);
    // Eight seconds at 60 frames each, stepped singly, because the drive cuts and sounds are
    // counted by looking after every frame.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        sim.Frames(1);
        cutFrames += bike->canAccelerate ? 0 : 1;
        const bool playing = bike->bikeAudio.gearShiftSound->isPlaying();
        // Counts only the frame on which the sound begins, so one that plays over many frames is
        // one shift. Two would merge into one if the second began before the first had ended.
        shiftSounds += playing && !shiftWasPlaying ? 1 : 0;
        shiftWasPlaying = playing;
    }
    EXPECT_GE(bike->currentGear, 4);
    EXPECT_GE(shifts, 3) << "at least three gear changes";
    EXPECT_EQ(shiftSounds, shifts) << "each one heard";
    // 0.3 s is 18 frames; asking for 15 a shift leaves room for the frames at either end, and
    // three shifts need at least 45.
    EXPECT_GE(cutFrames, shifts * 15) << "each one cuts the drive for 0.3 s";
    EXPECT_TRUE(bike->bikeIsGrounded);
}

TEST_F(BikeTestSceneTest, TheFastestBikeReachesTheCameraShakeOnTheStraight) {
    ASSERT_TRUE(sim.Click(world.Find(scenes::BikeTestLayout::kNextBike.name)));
    // The switch needs frames to take effect before the new bike can be found by name.
    sim.Frames(2);
    GameObject* sport = world.Find(scenes::bike_test::kSportBike.name);
    ASSERT_NE(sport, nullptr);
    bike = sport->GetComponent<TorvikBikeControllerPro>();
    Place(kLeftLane, 0, 0);
    const Torvik_Pro::CameraController* rig = bike->bikeReferences.cameraController.get();
    sim.KeyDown(KeyCode::W);
    // Stops on the first shaking frame, so the checks below see the bike at that moment; it fails
    // if 12 s pass without a shake.
    ASSERT_TRUE(sim.RunUntil([&] { return rig->isShaking; }, 12)) << "top " << Speed() << " m/s";
    EXPECT_GT(Speed(), rig->speedThresholdForShake);
    EXPECT_LT(bike->transform()->position().z, scenes::BikeTestLayout::kRoadEndZ) << "still on the road";
    EXPECT_TRUE(bike->bikeIsGrounded);
}

TEST_F(BikeTestSceneTest, FifteenSecondsFlatOutAnyWayLeavesEveryBikeOnTheGround) {
    // Eight headings for each bike, 0 to 315 degrees, each with about 16 s of simulated time.
    for (int i = 0; i < scenes::kBikeTestBikeCount; ++i)
    for (float yaw = 0; yaw < 360; yaw += 45) {
        SCOPED_TRACE(scenes::kBikeTestBikeNames[i]);
        // Loading anew clears what the last run left behind, such as a thrown rider. It also
        // replaces the bikes, so the pointer is fetched again below.
        ASSERT_TRUE(world.scenes().LoadNow(scenes::kBikeTestSceneName));
        // Bike i is reached by i clicks from the one the scene starts with.
        for (int next = 0; next < i; ++next) ASSERT_TRUE(sim.Click(world.Find(scenes::BikeTestLayout::kNextBike.name)));
        sim.Seconds(0.5);
        GameObject* go = world.Find(scenes::kBikeTestBikeNames[i]);
        ASSERT_NE(go, nullptr);
        bike = go->GetComponent<TorvikBikeControllerPro>();
        Place(0, 0, yaw);
        sim.KeyDown(KeyCode::W);
        sim.Seconds(15);
        // Let go here, or the key would still be down when the next run loads its scene.
        sim.KeyUp(KeyCode::W);
        const auto* crash = bike->GetComponent<Torvik_Pro::RagdollActivator>();
        EXPECT_TRUE(OnTheGround(bike->transform()->position())) << yaw << " degrees";
        // After a crash the rider is an object of its own and can end up far from the bike, so its
        // hips are checked separately.
        if (crash && crash->isRagdollActivated) {
            const GameObject* rider = crash->characterRagdollInstance();
            ASSERT_NE(rider, nullptr);
            const auto* hips = rider->GetComponent<FallRecovery>()->tracked.get();
            EXPECT_TRUE(OnTheGround(hips->position())) << yaw << " degrees: the thrown rider";
        }
        // A bike that fell out and was put back would pass the position check, so the count of
        // recoveries has to be 0 too.
        EXPECT_EQ(bike->GetComponent<FallRecovery>()->recoveries, 0) << yaw << " degrees: the barriers hold";
    }
}

TEST_F(BikeTestSceneTest, TheCameraButtonSwitchesCamerasOncePerTap) {
    const Torvik_Pro::CameraController* rig = bike->bikeReferences.cameraController.get();
    const GameObject* button = world.Find(scenes::BikeTestLayout::kSwitchCamera.name);
    ASSERT_TRUE(rig && button);
    const int first = rig->currentCameraIndex;
    ASSERT_TRUE(sim.Press(button, 0));
    // A switch on every held frame could come to an even number, which with two cameras ends on
    // the first one again and fails below.
    sim.Frames(6);  // a finger resting on it a tenth of a second
    ASSERT_TRUE(sim.Release(button, 0));
    sim.Frames(1);
    EXPECT_NE(rig->currentCameraIndex, first);
    EXPECT_TRUE(rig->liveCamera()->gameObject()->activeSelf());
    // Pressed and released with no frame between, so a tap shorter than a frame has to count as
    // well.
    ASSERT_TRUE(sim.Press(button, -1));  // and the mouse
    ASSERT_TRUE(sim.Release(button, -1));
    sim.Frames(1);
    EXPECT_EQ(rig->currentCameraIndex, first) << "two cameras: the second tap comes back";
}

}  // namespace
