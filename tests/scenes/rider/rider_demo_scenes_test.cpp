// The rider demo scenes on the test ground: the real bike, its real camera rig, the rider and
// the crash wired together the way a scene builder does it.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/packages/virtual_camera.h"
#include "game/bike/camera_controller.h"
#include "game/bike/ragdoll_activator.h"
#include "game/bike/torvik_bike_controller_pro.h"
#include "scenes/bike_test/bike_test_scene.h"
#include "scenes/rider/rider_demo_scenes.h"

using namespace engine;

namespace {

struct DemoTest : ::testing::Test {
    World world;
    GameObject* bikeObject = nullptr;
    Torvik_Pro::TorvikBikeControllerPro* bike = nullptr;
    Torvik_Pro::RagdollActivator* crash = nullptr;

    void Load(const char* scene) {
        Log::SetEcho(false);
        scenes::rider::RegisterRiderDemoScenes(world.scenes());
        ASSERT_TRUE(world.scenes().LoadNow(scene));
        bikeObject = world.Find(scenes::kBikeTestBikeName);
        ASSERT_NE(bikeObject, nullptr);
        bike = bikeObject->GetComponent<Torvik_Pro::TorvikBikeControllerPro>();
        crash = bikeObject->GetComponent<Torvik_Pro::RagdollActivator>();
        ASSERT_NE(crash, nullptr);
    }
    void TearDown() override { Log::SetEcho(true); }
};

TEST_F(DemoTest, RidingIntoTheWallThrowsTheRiderAndTheRigWatchesHisHips) {
    Load(scenes::rider::kRiderCrashDemoName);
    Torvik_Pro::CameraController* rig = bike->bikeReferences.cameraController.get();
    ASSERT_NE(rig, nullptr);
    const bool crashed = [&] {
        for (int i = 0; i < 5 * 60; ++i) {
            world.Step(1.0f / 60);
            if (crash->isRagdollActivated) return true;
        }
        return false;
    }();
    ASSERT_TRUE(crashed);
    EXPECT_FALSE(bikeObject->activeSelf());
    ASSERT_NE(crash->hipTransform.get(), nullptr);
    for (const auto& cam : rig->cameras) {
        EXPECT_EQ(cam->follow(), crash->hipTransform.get());
        EXPECT_EQ(cam->lookAt(), crash->hipTransform.get());
    }
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);  // the ragdoll settles by the wall
    EXPECT_LT(crash->hipTransform->position().y, 1.0f);

    crash->ResetBike();
    world.Step(1.0f / 60);
    EXPECT_TRUE(bikeObject->activeSelf());
    for (size_t i = 0; i < rig->cameras.size(); ++i)
        EXPECT_EQ(rig->cameras[i]->follow(), rig->initialCameraFollowTargets[i].get());
}

TEST_F(DemoTest, InTheTurnTheRiderLeansWithTheBike) {
    Load(scenes::rider::kRiderTurnDemoName);
    Transform* lean = bike->bikeReferences.LeanTransform.get();
    for (int i = 0; i < 3 * 60; ++i) world.Step(1.0f / 60);
    EXPECT_FALSE(crash->isRagdollActivated);
    EXPECT_LT(bike->currentLeanAngle(), -10.0f);  // a right-hand turn leans right
    // The rider's head is off to the inside of the turn, beyond the bike's vertical.
    GameObject* head = world.Find("Head");
    ASSERT_NE(head, nullptr);
    const Vector3 above = lean->position() + Vector3::up() * 1.5f;
    const Vector3 right = bike->bikeReferences.Rotator->right();
    EXPECT_GT(Vector3::Dot(head->transform()->position() - above, right), 0.2f);
}

}  // namespace
