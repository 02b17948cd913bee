#pragma once
// The "Gameplay" scene loaded for a test, with a vehicle stored as equipped and owned, and the
// scene's managers at hand. The scene tests that play with the hub, the HUD or the shop share it.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/sim/simulation.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/shop_manager.h"
#include "game/Scripts/ui_manager.h"
#include "scenes/build_list.h"
#include "scenes/gameplay/gameplay_scene.h"

namespace gameplay_fixture {

class GameplayScene : public ::testing::Test {
protected:
    engine::PreferenceStore prefs = engine::PreferenceStore::InMemory();
    engine::Simulation sim{&prefs};
    GameManager* hub = nullptr;
    ShopManager* shop = nullptr;
    UIManager* ui = nullptr;

    // The scene with vehicle `equipped` stored (nothing stored for -1), after `frames` frames;
    // loading again reloads it.
    void Load(int equipped = -1, int frames = 2) {
        if (equipped >= 0) {
            prefs.SetInt(ShopManager::kEquippedVehicleKey, equipped);
            prefs.SetInt(ShopManager::OwnedKey(equipped), 1);
        }
        if (sim.world().scenes().sceneCount() == 0) scenes::RegisterScenes(sim.world().scenes());
        ASSERT_TRUE(sim.world().scenes().LoadNow(scenes::kGameplaySceneName));
        sim.Frames(frames);
        hub = GameManager::instance.get();
        shop = ShopManager::instance.get();
        ui = UIManager::Instance.get();
        ASSERT_NE(hub, nullptr);
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(ui, nullptr);
    }
    engine::GameObject* Find(const char* path) { return sim.world().Find(path); }
    bool Click(const char* path) {
        engine::GameObject* go = Find(path);
        return go && sim.Click(go);
    }
};

}  // namespace gameplay_fixture
