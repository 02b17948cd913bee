// The "BikeTest" scene: what it holds, that the bike it starts with is wired, and that it is
// ridden with the keys and with the on-screen buttons under the mouse and a finger.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/sim/simulation.h"
#include "game/bike/bike_input_provider.h"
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
    World& world = sim.world();
    TorvikBikeControllerPro* bike = nullptr;

    void SetUp() override {
        scenes::RegisterScenes(world.scenes());
        ASSERT_TRUE(world.scenes().LoadNow(scenes::kBikeTestSceneName)) << "in the build list";
        GameObject* go = world.Find(scenes::kBikeTestBikeName);
        ASSERT_NE(go, nullptr);
        bike = go->GetComponent<TorvikBikeControllerPro>();
        ASSERT_NE(bike, nullptr);
        sim.Seconds(1.5);  // settles on the ground
    }
    float Heading() const {
        const Vector3 f = bike->bikeReferences.Rotator->forward();
        return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    }
    float Speed() const { return bike->localBikeVelocity().z; }
};

TEST_F(BikeTestSceneTest, HoldsTheTrackAndAWiredBike) {
    using L = scenes::BikeTestLayout;
    for (const char* name :
         {"Ground", "Ramp", "Slope25", "SlopePlatform", "Wall", "Crate", "TriggerGate", "Main Camera", "HUD",
          scenes::kBikeTestSpawnName, scenes::kBikeTestToolsName, L::kPreviousBike.name, L::kNextBike.name,
          L::kResetBike.name})
        EXPECT_NE(world.Find(name), nullptr) << name;
    EXPECT_TRUE(world.Find("TriggerGate")->GetComponent<BoxCollider>()->isTrigger());
    EXPECT_EQ(world.FindObjectsOfType<Torvik_Pro::UiButton_Torvik_Pro>().size(), 6u) << "six hold buttons";

    EXPECT_TRUE(bike->hasRequiredReferences());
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
    EXPECT_EQ(bike->bikeSettings.drivableLayerMask & (1 << bikeLayer), 0) << "the probes leave the bike out";
    EXPECT_EQ(r.collider->gameObject()->layer(), bikeLayer);
    Rigidbody* rb = r.BikeRb.get();
    EXPECT_FALSE(rb->useGravity()) << "the controller applies its own";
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
    EXPECT_NEAR(bike->compression_Total, 9.81f / 80.0f, 0.002f);
}

TEST_F(BikeTestSceneTest, RiddenWithTheKeys) {
    sim.KeyDown(KeyCode::W);
    sim.Seconds(1.5);
    EXPECT_GT(Speed(), 10);
    const float heading = Heading();
    sim.KeyDown(KeyCode::D);
    sim.Seconds(0.5);
    EXPECT_GT(Heading() - heading, 3) << "turns right";
    EXPECT_LT(bike->currentLeanAngle(), -5) << "leans right";
    sim.KeyUp(KeyCode::D);
    sim.KeyUp(KeyCode::W);
    sim.KeyDown(KeyCode::S);
    sim.Seconds(2);
    EXPECT_LT(Speed(), 0.5f) << "the brake stops it";
}

TEST_F(BikeTestSceneTest, RiddenWithTheOnScreenButtonsUnderTheMouseAndAFinger) {
    GameObject* throttle = world.Find(scenes::BikeTestLayout::kAccelerate.name);
    GameObject* left = world.Find(scenes::BikeTestLayout::kSteerLeft.name);
    ASSERT_TRUE(throttle && left);
    ASSERT_TRUE(sim.Press(throttle, -1));
    sim.Seconds(1.5);
    EXPECT_GT(Speed(), 10);
    const float heading = Heading();
    ASSERT_TRUE(sim.Press(left, 0));  // a finger while the mouse keeps the throttle
    sim.Seconds(0.5);
    EXPECT_LT(Heading() - heading, -3) << "turns left";
    EXPECT_EQ(bike->bikeInput.Accelerate, 1.0f);
    ASSERT_TRUE(sim.Release(left, 0));
    ASSERT_TRUE(sim.Release(throttle, -1));
    sim.Frames(2);
    EXPECT_EQ(bike->bikeInput.Accelerate, 0.0f);
    EXPECT_EQ(bike->bikeInput.SteeringLeft, 0.0f);
}

}  // namespace
