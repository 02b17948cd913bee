// "Gameplay" starting from what the preference store holds: the equipped vehicle is the stored
// one (or vehicle 0 on a first run), it stands at the start point, it is the only vehicle shown,
// and a stored index that names no vehicle starts as a first run with one warning.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "engine/sim/simulation.h"
#include "game/Scripts/bike_data.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/shop_manager.h"
#include "game/Scripts/van_data.h"
#include "scenes/build_list.h"
#include "scenes/gameplay/city_layout.h"
#include "scenes/gameplay/gameplay_scene.h"

using namespace engine;

namespace {

struct Stored {
    const char* what;
    bool hasEquipped;
    int equipped;           // stored as an int when hasEquipped and !garbage
    const char* garbage;    // stored as a string instead, when set
    int ownedIndex;         // "Vehicle_<i>" = 1 stored beside it, -1 none
    int expectedIndex;      // equipped after the start
    const char* expectedObject;
    int expectedWarnings;   // lines naming "EquippedVehicle"
};

class GameplayStart : public ::testing::TestWithParam<Stored> {
protected:
    PreferenceStore prefs = PreferenceStore::InMemory();
    Simulation sim{&prefs};

    void Load() {
        scenes::RegisterScenes(sim.world().scenes());
        ASSERT_TRUE(sim.world().scenes().LoadNow(scenes::kGameplaySceneName));
        sim.Frames(3);
    }
    int ShownVehicles() {
        GameObject* vehicles = sim.world().Find("Vehicles");
        int shown = 0;
        for (int i = 0; i < vehicles->transform()->childCount(); ++i)
            if (vehicles->transform()->GetChild(i)->gameObject()->activeSelf()) ++shown;
        return shown;
    }
};

TEST_P(GameplayStart, EquipsAndPlacesTheStoredVehicle) {
    const Stored& c = GetParam();
    if (c.garbage) prefs.SetString(ShopManager::kEquippedVehicleKey, c.garbage);
    else if (c.hasEquipped) prefs.SetInt(ShopManager::kEquippedVehicleKey, c.equipped);
    if (c.ownedIndex >= 0) prefs.SetInt(ShopManager::OwnedKey(c.ownedIndex), 1);
    Load();

    ShopManager* shop = ShopManager::instance.get();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->equippedVehicleIndex, c.expectedIndex);
    EXPECT_EQ(ShownVehicles(), 1) << "exactly one vehicle out";
    GameObject* shown = shop->CurrentActiveBike.get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name(), c.expectedObject);
    EXPECT_TRUE(shown->activeInHierarchy());

    // At the start point (a van rests on its suspension a little above it).
    const Vector3 at = shown->transform()->position();
    const Vector3 start = scenes::gameplay::CityLayout::kStartPoint;
    EXPECT_NEAR(at.x, start.x, 0.3f);
    EXPECT_NEAR(at.z, start.z, 0.3f);
    EXPECT_LT(std::abs(at.y - start.y), 1.0f);

    // Vehicle 0 is always owned and stored so; the equipped index is stored.
    EXPECT_EQ(prefs.GetInt(ShopManager::kEquippedVehicleKey, -99), c.expectedIndex);
    EXPECT_EQ(prefs.GetInt(ShopManager::OwnedKey(0), 0), 1);
    EXPECT_EQ(sim.log().Count("\"EquippedVehicle\""), c.expectedWarnings);

    // The hub resolves the same vehicle.
    const VehicleSelection v = GameManager::Equipped();
    EXPECT_EQ(v.object(), shown);
    EXPECT_EQ(v.bike != nullptr, c.expectedIndex < GameManager::kBikeCount);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, GameplayStart,
    ::testing::Values(Stored{"first run", false, 0, nullptr, -1, 0, "Bike_Courier", 0},
                      Stored{"bike 5 owned", true, 5, nullptr, 5, 5, "Bike_Tourer", 0},
                      Stored{"first van", true, 7, nullptr, 7, 7, "Van_Delivery", 0},
                      Stored{"second van, not owned: spawned all the same", true, 8, nullptr, -1, 8, "Van_Big", 0},
                      Stored{"42 is no vehicle", true, 42, nullptr, -1, 0, "Bike_Courier", 1},
                      Stored{"-7 is no vehicle", true, -7, nullptr, -1, 0, "Bike_Courier", 1},
                      Stored{"garbage", true, 0, "garbage", -1, 0, "Bike_Courier", 1}),
    [](const ::testing::TestParamInfo<Stored>& p) {
        std::string name = p.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
