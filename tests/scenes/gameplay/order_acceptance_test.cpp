// The game's acceptance: the scripts in scripts/ play whole orders in the real "Gameplay" scene
// through the HUD's and the phone's buttons, as the headless app plays them, and the checks
// below look at the status line, the coins, the stored file, the vehicle and the next offer at
// the moments the scripts reach them. A script line that cannot be carried out fails the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/core.h"
#include "engine/physics/rigidbody.h"
#include "engine/sim/script.h"
#include "engine/sim/script_runner.h"
#include "engine/sim/simulation.h"
#include "engine/ui/text.h"
#include "game/Scripts/food_delivery_manager.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/shop_manager.h"
#include "game/Scripts/third_person_controller.h"
#include "game/Scripts/ui_manager.h"
#include "scenes/build_list.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "tests/support/file_faults.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;
using Phase = FoodDeliveryManager::GamePhase;

fs::path ScriptPath(const char* name) { return fs::path(__FILE__).parent_path() / "scripts" / name; }

struct Check {
    double at;  // seconds of the run
    const char* what;
    std::function<void()> run;
};

class OrderAcceptance : public ::testing::Test {
protected:
    faults::TempDir dir{"rr-orders"};
    PreferenceStore prefs{dir.path().string()};
    Simulation sim{&prefs};
    FoodDeliveryManager* orders = nullptr;
    int startCash = 0;

    void SetUp() override {
        scenes::RegisterScenes(sim.world().scenes());
        ASSERT_TRUE(sim.world().scenes().LoadNow(scenes::kGameplaySceneName));
        sim.world().GetSystem<AudioSystem>().UseNullOutput();
        orders = FoodDeliveryManager::instance.get();
        ASSERT_NE(orders, nullptr);
        startCash = Cash();
    }

    // Plays the script as the headless app does (60 frames a second, each line applied before
    // the first frame at or after its time), running each check once its time has come.
    void Play(const char* name, double seconds, std::vector<Check> checks) {
        std::ifstream in(ScriptPath(name));
        ASSERT_TRUE(in) << ScriptPath(name);
        std::stringstream text;
        text << in.rdbuf();
        const ScriptParseResult script = ParseScript(text.str());
        ASSERT_EQ(script.error, "");
        constexpr double kDt = 1.0 / 60.0;
        size_t next = 0, nextCheck = 0;
        for (int frame = 0; frame * kDt < seconds; ++frame) {
            const double now = frame * kDt;
            while (next < script.commands.size() && script.commands[next].time <= now + 1e-9) {
                const ScriptCommand& c = script.commands[next++];
                EXPECT_TRUE(ApplyScriptCommand(sim.world(), c)) << name << " line " << c.line << " at " << now << " s";
            }
            while (nextCheck < checks.size() && checks[nextCheck].at <= now) {
                SCOPED_TRACE(testing::Message() << checks[nextCheck].what << " (" << checks[nextCheck].at << " s)");
                checks[nextCheck++].run();
            }
            sim.Frame(static_cast<float>(kDt));
        }
        EXPECT_EQ(nextCheck, checks.size()) << "checks after the end of the run";
        EXPECT_FALSE(sim.log().Contains("Script line", LogLevel::Warning));
    }

    int Cash() const { return prefs.GetInt(UIManager::kCashKey, 0); }
    // What the stored file holds now, read by a store of its own.
    int StoredCash() const {
        PreferenceStore stored(dir.path().string());
        return stored.GetInt(UIManager::kCashKey, -1);
    }
    std::string Status() const { return orders->statusText ? orders->statusText->text() : ""; }
    bool OfferShownOnPage(int i) {
        FoodDeliveryData* page = orders->PageAt(i);
        return page && page->gameObject->activeSelf() && page->orderNotify->activeSelf();
    }
    static float VehicleDamping() {
        Rigidbody* body = GameManager::Equipped().body();
        return body ? body->drag() : -1;
    }
};

TEST_F(OrderAcceptance, OneOrderFromOfferToPayment) {
    Play("one_order.script", 31.5,
         {
             {9.5, "before the offer", [&] { EXPECT_EQ(Status(), "Waiting for Order..."); }},
             {10.5, "the offer",
              [&] {
                  EXPECT_EQ(Status(), "Accept the Order!");
                  EXPECT_TRUE(OfferShownOnPage(0));
                  EXPECT_TRUE(GameManager::instance->isPlayerOnBike);
              }},
             {11.2, "accepted", [&] { EXPECT_EQ(Status(), "Pick up the order from the restaurant."); }},
             {13.0, "held in the restaurant's area, off the bike",
              [&] { EXPECT_FALSE(GameManager::instance->isPlayerOnBike); }},
             {13.8, "the food from the cook",
              [&] {
                  EXPECT_EQ(Status(), "Deliver the order to the customer.");
                  EXPECT_TRUE(ThirdPersonController::instance->IsCarryingFood());
              }},
             {15.2, "the food in the bag",
              [&] {
                  EXPECT_FALSE(ThirdPersonController::instance->IsCarryingFood());
                  EXPECT_EQ(GameManager::instance->deliveryState, DeliverState::Delivery);
              }},
             {19.6, "the food out of the bag", [&] { EXPECT_TRUE(ThirdPersonController::instance->IsCarryingFood()); }},
             {20.4, "paid",
              [&] {
                  EXPECT_EQ(Status(), "Delivery Complete! Waiting for next order...");
                  EXPECT_EQ(Cash(), startCash + 150);
                  EXPECT_EQ(VehicleDamping(), 0.0f) << "the vehicle is released";
                  EXPECT_NE(StoredCash(), startCash + 150) << "not flushed by the payment itself";
              }},
             {24.5, "stored by the next save", [&] { EXPECT_EQ(StoredCash(), startCash + 150); }},
             {31.0, "the next order on the next page",
              [&] {
                  EXPECT_EQ(orders->currentOrderIndex, 1);
                  EXPECT_EQ(orders->currentPhase, Phase::AcceptingOrder);
                  EXPECT_TRUE(OfferShownOnPage(1));
                  EXPECT_EQ(Status(), "Accept the Order!");
                  EXPECT_EQ(Cash(), startCash + 150) << "paid once";
              }},
         });
}

// Five orders and a sixth on page 0 again: 150 coins at each hand-over and never twice; every
// offer on the page after the last one's; the first order's cook and customer served again.
TEST_F(OrderAcceptance, FiveOrdersInARowAndTheFirstAgain) {
    const double payments[] = {20.2, 40.4, 60.6, 80.8, 101.0, 121.2};
    std::vector<Check> checks;
    for (int k = 0; k < 6; ++k) {
        const double paid = payments[k];
        checks.push_back({paid - 9.0, "accepted", [this, k] {
                              EXPECT_EQ(orders->currentOrderIndex, k % 5);
                              EXPECT_EQ(Status(), "Pick up the order from the restaurant.");
                              EXPECT_EQ(Cash(), startCash + 150 * k) << "nothing paid before the hand-over";
                          }});
        checks.push_back({paid + 0.2, "paid", [this, k] {
                              EXPECT_EQ(Status(), "Delivery Complete! Waiting for next order...");
                              EXPECT_EQ(Cash(), startCash + 150 * (k + 1));
                              EXPECT_EQ(VehicleDamping(), 0.0f);
                          }});
        checks.push_back({paid + 9.5, "just before the next offer", [this, k] {
                              EXPECT_EQ(orders->currentOrderIndex, (k + 1) % 5);
                              EXPECT_EQ(Cash(), startCash + 150 * (k + 1)) << "paid once";
                          }});
    }
    Play("five_orders.script", 131, std::move(checks));
    EXPECT_EQ(StoredCash(), startCash + 900);
}

// One order with the first van, its rear doors carrying the food. The offer is pressed on the
// phone the van's take-out shows, so a van that hid the screen would fail here.
TEST_F(OrderAcceptance, OneOrderWithTheVan) {
    // The van equipped before the scene starts, as the shop leaves it.
    prefs.SetInt(ShopManager::kEquippedVehicleKey, 7);
    prefs.SetInt(ShopManager::OwnedKey(7), 1);
    ASSERT_TRUE(sim.world().scenes().LoadNow(scenes::kGameplaySceneName));
    sim.Frame();
    orders = FoodDeliveryManager::instance.get();
    ASSERT_EQ(GameManager::EquippedIndex(), 7);
    startCash = Cash();
    Play("van_order.script", 24,
         {
             {10.5, "in the van for the offer", [&] { EXPECT_TRUE(GameManager::instance->isPlayerInVan); }},
             {11.2, "accepted", [&] { EXPECT_EQ(Status(), "Pick up the order from the restaurant."); }},
             {13.8, "the food from the cook", [&] { EXPECT_TRUE(ThirdPersonController::instance->IsCarryingFood()); }},
             {15.2, "the food in the van", [&] { EXPECT_FALSE(ThirdPersonController::instance->IsCarryingFood()); }},
             {21.9, "the food out of the van", [&] { EXPECT_TRUE(ThirdPersonController::instance->IsCarryingFood()); }},
             {22.8, "paid",
              [&] {
                  EXPECT_EQ(Status(), "Delivery Complete! Waiting for next order...");
                  EXPECT_EQ(Cash(), startCash + 150);
                  EXPECT_EQ(VehicleDamping(), 0.0f);
              }},
         });
}

}  // namespace
