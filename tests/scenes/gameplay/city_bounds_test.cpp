// Nothing leaves the city: a vehicle ridden flat out for a minute in any direction from the
// middle of the map ends inside the wall and on the ground, whatever it hit on the way; the
// walker is stopped by the wall too.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/core.h"
#include "engine/input/key_code.h"
#include "engine/packages/character_motor.h"
#include "engine/packages/vehicle_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/sim/simulation.h"
#include "engine/sim/teleport.h"
#include "game/Scripts/bike_data.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/shop_manager.h"
#include "game/Scripts/van_data.h"
#include "game/bike/bike_input_provider.h"
#include "scenes/build_list.h"
#include "scenes/gameplay/city_layout.h"
#include "scenes/gameplay/gameplay_scene.h"

using namespace engine;
using L = scenes::gameplay::CityLayout;

namespace {

struct Ride {
    int vehicle;  // the equipped index
    float yaw;    // heading, degrees (0 north, 90 east)
    float x = 0, z = 0;  // where it starts: a crossroads
};

std::string RideName(const ::testing::TestParamInfo<Ride>& p) {
    const auto n = [](float v) { return (v < 0 ? "m" : "") + std::to_string(static_cast<int>(std::abs(v))); };
    return "vehicle" + std::to_string(p.param.vehicle) + "_heading" + n(p.param.yaw) + "_from" + n(p.param.x) + "_" +
           n(p.param.z);
}

// Inside the wall's inner face, with a little room for a wheel pressed against it.
bool InsideTheWall(const Vector3& p) {
    const float limit = L::kWallInner + 0.5f;
    return std::abs(p.x) < limit && std::abs(p.z) < limit;
}

class CityBounds : public ::testing::TestWithParam<Ride> {
protected:
    PreferenceStore prefs = PreferenceStore::InMemory();
    Simulation sim{&prefs};

    // The scene with `vehicle` equipped, stood at a crossroads near the middle facing `yaw`.
    GameObject* Start(const Ride& r) {
        prefs.SetInt(ShopManager::kEquippedVehicleKey, r.vehicle);
        prefs.SetInt(ShopManager::OwnedKey(r.vehicle), 1);
        scenes::RegisterScenes(sim.world().scenes());
        if (!sim.world().scenes().LoadNow(scenes::kGameplaySceneName)) return nullptr;
        sim.Frames(2);
        const VehicleSelection v = GameManager::Equipped();
        GameObject* go = v.object();
        if (!go) return nullptr;
        go->transform()->setRotation(Quaternion::Euler(0, r.yaw, 0));
        for (Rigidbody* body : go->GetComponentsInChildren<Rigidbody>()) body->setRotation(go->transform()->rotation());
        TeleportObject(*go, {r.x, v.van ? 0.6f : 0.05f, r.z});
        // Ridden as if the player were on it.
        if (v.bike) {
            if (auto* input = v.bike->bikeInputProvider.get()) input->setEnabled(true);
            sim.KeyDown(KeyCode::W);
        } else if (VehicleController* car = v.van->carController.get()) {
            car->canControl = true;
            car->useKeyboard = true;
            sim.KeyDown(KeyCode::W);
        }
        return go;
    }
};

TEST_P(CityBounds, AVehicleRiddenFlatOutStaysInsideAndOnTheGround) {
    const Ride& r = GetParam();
    GameObject* vehicle = Start(r);
    ASSERT_NE(vehicle, nullptr);
    const Vector3 start = vehicle->transform()->position();
    float lowest = 1e9f, highest = -1e9f, farthest = 0;
    bool leftTheMap = false;
    for (int second = 0; second < 60; ++second) {
        sim.Seconds(1);
        const Vector3 p = vehicle->transform()->position();
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        if (!InsideTheWall(p)) leftTheMap = true;
        farthest = std::max(farthest, Vector3::Distance(p, start));
    }
    const Vector3 end = vehicle->transform()->position();
    EXPECT_FALSE(leftTheMap) << "ended at " << end.x << ", " << end.y << ", " << end.z;
    EXPECT_GT(lowest, -0.5f) << "fell through the ground";
    EXPECT_LT(highest, L::kWallHeight) << "rode up onto something";
    // Along a street it reaches the wall; across the blocks the first building stops it.
    const bool alongAStreet = std::fmod(r.yaw, 90.0f) == 0 && r.x == 0 && r.z == 0;
    EXPECT_GT(farthest, alongAStreet ? L::kWallInner - 8 : 5.0f) << "it was not ridden";
}

INSTANTIATE_TEST_SUITE_P(Headings, CityBounds,
                         ::testing::Values(Ride{0, 0}, Ride{0, 90}, Ride{0, 180}, Ride{0, 270}, Ride{0, 45}, Ride{0, 225},
                                           Ride{6, 0}, Ride{6, 135}, Ride{6, 315}, Ride{7, 90}, Ride{7, 300},
                                           Ride{8, 180},
                                           // Glancing blows on the wall from the outer streets.
                                           Ride{0, 60, 96, 0}, Ride{6, 120, 96, 0}, Ride{6, 340, 0, 96},
                                           Ride{7, 250, -96, 0}, Ride{6, 45, 96, 96}),
                         RideName);

TEST(CityBoundsOnFoot, TheWalkerIsStoppedByTheWall) {
    PreferenceStore prefs = PreferenceStore::InMemory();
    Simulation sim{&prefs};
    scenes::RegisterScenes(sim.world().scenes());
    ASSERT_TRUE(sim.world().scenes().LoadNow(scenes::kGameplaySceneName));
    sim.Frames(2);
    GameObject* player = sim.world().Find("Player");
    ASSERT_NE(player, nullptr);
    auto* motor = player->GetComponent<CharacterMotor>();
    ASSERT_NE(motor, nullptr);
    // Right next to the east wall, walking into it at a run for ten seconds.
    TeleportObject(*player, {L::kWallInner - 2, 0.05f, 20});
    for (int i = 0; i < 600; ++i) {
        motor->Move(Vector3(6, 0, 0) * (1.0f / 60.0f));
        sim.Frame();
    }
    const Vector3 p = player->transform()->position();
    EXPECT_LT(p.x, L::kWallInner + 0.01f);
    EXPECT_GT(p.y, -0.5f);
}

}  // namespace
