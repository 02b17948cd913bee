// Getting off a bike that was ridden across the city: the on-foot camera is behind the player
// at the bike's exit point from the frame the player is put there, instead of sweeping over the
// city from where the player got on.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/sim/simulation.h"
#include "engine/sim/teleport.h"
#include "game/Scripts/bike_data.h"
#include "game/Scripts/camera_follow.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/ui_manager.h"
#include "scenes/build_list.h"
#include "scenes/gameplay/gameplay_scene.h"

using namespace engine;

TEST(GameplayOnFootCamera, AfterADismountFarFromTheMountTheCameraStartsBehindThePlayer) {
    Simulation sim;
    scenes::RegisterScenes(sim.world().scenes());
    ASSERT_TRUE(sim.world().scenes().LoadNow(scenes::kGameplaySceneName));
    sim.Frames(3);
    GameManager* hub = GameManager::instance.get();
    UIManager* ui = UIManager::Instance.get();
    ASSERT_TRUE(hub && ui && hub->playerFollowCamera.get());
    CameraFollow* view = hub->playerFollowCamera.get();
    Transform* player = hub->player->transform();

    ui->ToggleBikeMode();
    ASSERT_TRUE(sim.RunUntil([&] { return hub->isPlayerOnBike; }, 3));
    sim.Seconds(1);
    BikeData* bike = hub->EquippedVehicle().bike;
    TeleportObject(*bike->gameObject(), bike->transform()->position() + Vector3(60, 0.3f, 0));
    sim.Seconds(1);

    ui->ToggleBikeMode();
    const Vector3 exit = bike->playerExitPosition->position();
    ASSERT_TRUE(sim.RunUntil([&] { return Vector3::Distance(player->position(), exit) < 0.5f; }, 3));
    const float reach = view->distance + view->height + 0.5f;
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_LT(Vector3::Distance(view->transform()->position(), player->position()), reach) << "frame " << frame;
        sim.Frame();
    }
}
