// Refuelling in "Gameplay": an empty tank at a pump fills up for 5 coins when the balance
// allows, and after a rewarded video otherwise; away from a pump the refill-by-video control
// shows while the tank is empty, so the game never strands the player. The ad manager is the
// first scene's, with the SDK stand-ins granting rewards.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "engine/packages/navigation_marker_element.h"
#include "engine/packages/vehicle_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/sim/teleport.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/Scripts/bike_data.h"
#include "game/Scripts/fuel_pump_trigger.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/shop_manager.h"
#include "game/Scripts/ui_manager.h"
#include "game/Scripts/van_data.h"
#include "game/bike/bike_input_provider.h"
#include "scenes/build_list.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "tests/game/AdsScripts/ads_test_world.h"

using namespace engine;

namespace {

// Each test loads the scene through Load, brings the vehicle into a state by hand, clicks real
// scene buttons and lets simulated time pass before it checks. Load has to come first, because the
// helpers read the loaded scene's UI and its equipped vehicle.
class GameplayFuel : public ::testing::Test {
protected:
    adstest::AdsWorld ads;
    // This reference is taken from ads, so ads has to be declared before it: members are
    // initialised in declaration order.
    World& world = ads.sim.world();

    void Load(int equipped = 0) {
        PreferenceStore& prefs = ads.sim.prefs();
        // The equipped index is stored before LoadNow, because the scene picks its vehicle from
        // the store when it starts. StartUp also comes before the load, so the ad manager already
        // exists when the scene opens.
        prefs.SetInt(ShopManager::kEquippedVehicleKey, equipped);
        prefs.SetInt(ShopManager::OwnedKey(equipped), 1);
        ads.StartUp();
        scenes::RegisterScenes(world.scenes());
        ASSERT_TRUE(world.scenes().LoadNow(scenes::kGameplaySceneName));
        ads.Run(0.2);
        ui = UIManager::Instance.get();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(Ads_Manager::instance.get(), nullptr) << "the ad manager outlives the first scene";
    }
    void SetCash(int coins) { ads.sim.prefs().SetInt(UIManager::kCashKey, coins); }
    int Cash() { return ads.sim.prefs().GetInt(UIManager::kCashKey, 0); }
    VehicleSelection Equipped() { return GameManager::Equipped(); }
    // Drag tells whether a vehicle is held: 40 for a bike at a pump, 20 for a van, 0 once it is
    // released.
    float Damping() { return Equipped().body()->drag(); }
    float Gauge() { return ui->fillImage->fillAmount(); }

    // The bike's tank runs dry as the drain leaves it: gauge 0, input off, bike held, controls
    // transparent, the alert and the markers on.
    void RunBikeDry() {
        // Works only with a bike equipped, since the bike pointer is null for a van. The state is
        // set directly, so no fuel has to be burnt first.
        BikeData* bike = Equipped().bike;
        ui->fillImage->setFillAmount(0);
        bike->bikeInputProvider->setEnabled(false);
        bike->FreezeBike();
        ui->bikePanelCanvas->setAlpha(0);
        bike->StartBlinkingAlert();
        for (const Ref<NavigationMarker>& m : GameManager::instance->HudItem) m->setEnabled(true);
    }
    void DriveIntoPump() {
        FuelPumpTrigger* pump = world.FindObjectOfType<FuelPumpTrigger>();
        ASSERT_NE(pump, nullptr);
        // The object is put 0.6 below the pump's own position, inside its trigger. The entry is
        // noticed only as the simulation runs, so the flag and the panel are checked after 0.3 s.
        TeleportObject(*Equipped().object(), pump->transform()->position() + Vector3(0, -0.6f, 0));
        ads.Run(0.3);
        ASSERT_TRUE(pump->isFuelTrigger);
        ASSERT_TRUE(ui->fuelPanel->activeSelf()) << "the pump opens the refuel panel";
    }
    // The name must be that of a child of the refuel panel, because the result of Find is used at
    // once.
    GameObject* PumpButton(const char* name) { return ui->fuelPanel->transform()->Find(name)->gameObject(); }
    // Null is an expected answer here: the lookup by path finds nothing while the control is
    // hidden, so the tests read null as "not offered".
    GameObject* VideoOffer() { return world.Find("HUD/EmptyTank/RefillByVideo"); }

    // The mirror of RunBikeDry: what that helper switched off or on must be back, with the gauge
    // full at 1. It reads the bike pointer, so it does not suit a van.
    void ExpectRefilledAndReleased() {
        EXPECT_EQ(Gauge(), 1.0f);
        EXPECT_TRUE(Equipped().bike->bikeInputProvider->enabled());
        EXPECT_EQ(Damping(), 0.0f);
        EXPECT_EQ(ui->bikePanelCanvas->alpha(), 1.0f);
        EXPECT_FALSE(ui->fuelIndicator->gameObject()->activeSelf());
        for (const Ref<NavigationMarker>& m : GameManager::instance->HudItem) EXPECT_FALSE(m->enabled());
    }

    // Null until Load has run; Gauge and the pump helpers dereference it.
    UIManager* ui = nullptr;
};

TEST_F(GameplayFuel, AtAPumpFiveCoinsFillUpAndFourAreRefusedUntilAVideoIsWatched) {
    Load();
    RunBikeDry();
    DriveIntoPump();
    EXPECT_EQ(Damping(), 40.0f) << "the pump holds a bike at 40";
    EXPECT_EQ(VideoOffer(), nullptr) << "at the pump its own panel offers the video";

    // One coin below the price of 5, the highest balance that must be refused. The refusal takes
    // nothing, so 4 coins are still there afterwards.
    SetCash(4);
    ASSERT_TRUE(ads.sim.Click(PumpButton("RefillWithCash")));
    ads.Run(0.1);
    EXPECT_EQ(ads.Lines(" You Have Insufficient Balance"), 1);
    EXPECT_TRUE(ui->lowCashPanel->activeSelf());
    EXPECT_TRUE(ui->fuelPanel->activeSelf());
    EXPECT_EQ(Damping(), 40.0f);
    EXPECT_EQ(Gauge(), 0.0f);
    EXPECT_EQ(Cash(), 4);
    ui->lowCashPanel->SetActive(false);

    // The click only starts the video. The refill hangs on the reward that CloseAd brings, so the
    // panel and the gauge are checked once before it and once after.
    ASSERT_TRUE(ads.sim.Click(PumpButton("RefillWithAd")));
    ads.Run(0.1);
    EXPECT_TRUE(ui->fuelPanel->activeSelf()) << "nothing happens before the reward";
    EXPECT_EQ(Gauge(), 0.0f);
    ASSERT_TRUE(ads.CloseAd());
    ads.Run(0.1);
    EXPECT_FALSE(ui->fuelPanel->activeSelf());
    ExpectRefilledAndReleased();
    EXPECT_EQ(Cash(), 4) << "the video refill is free";

    // Once more on a dry tank with exactly the price.
    RunBikeDry();
    // The test has not moved the bike since the first visit, so the panel is shown directly
    // instead of by a new entry into the trigger.
    ui->fuelPanel->SetActive(true);
    SetCash(5);
    ASSERT_TRUE(ads.sim.Click(PumpButton("RefillWithCash")));
    ads.Run(0.1);
    // 5 - 5 = 0: a balance equal to the price is enough.
    EXPECT_EQ(Cash(), 0);
    EXPECT_FALSE(ui->fuelPanel->activeSelf());
    ExpectRefilledAndReleased();
}

TEST_F(GameplayFuel, AwayFromAPumpADryTankOffersTheVideoAndItsRewardRefills) {
    Load();
    SetCash(0);
    EXPECT_EQ(VideoOffer(), nullptr) << "hidden while there is fuel";
    RunBikeDry();
    // The offer appears while the scene updates, not at the moment the gauge is set, so time has
    // to pass before the lookup.
    ads.Run(0.1);
    GameObject* offer = VideoOffer();
    ASSERT_NE(offer, nullptr) << "an empty tank away from a pump offers the video";
    ASSERT_TRUE(ads.sim.Click(offer));
    ads.Run(0.1);
    ASSERT_TRUE(ads.CloseAd());
    ads.Run(0.1);
    ExpectRefilledAndReleased();
    EXPECT_FALSE(ui->fuelPanel->activeSelf());
    EXPECT_EQ(VideoOffer(), nullptr);
}

TEST_F(GameplayFuel, TheSecondVanFillsItsOwnTankFreeButNotOnTooLowABalance) {
    // Index 8 is the second van. Its fuel is the tankLevel of its own controller, so this test
    // reads that instead of the gauge image.
    Load(8);
    VehicleController* car = Equipped().van->carController.get();
    car->tankLevel = 0;
    DriveIntoPump();
    EXPECT_EQ(Damping(), 20.0f) << "the pump holds a van at 20";
    SetCash(4);
    ASSERT_TRUE(ads.sim.Click(PumpButton("RefillWithCash")));
    ads.Run(0.1);
    EXPECT_EQ(car->tankLevel, 0.0f);
    EXPECT_TRUE(ui->lowCashPanel->activeSelf());
    ui->lowCashPanel->SetActive(false);

    // The balance is compared with the price but not charged for this van: 4 coins are refused,
    // while 10 fill the tank and stay 10.
    SetCash(10);
    ASSERT_TRUE(ads.sim.Click(PumpButton("RefillWithCash")));
    ads.Run(0.1);
    EXPECT_EQ(car->tankLevel, car->tankCapacity);
    EXPECT_EQ(Cash(), 10);
    EXPECT_EQ(Damping(), 0.0f);
    EXPECT_FALSE(ui->fuelPanel->activeSelf());
}

TEST_F(GameplayFuel, ClosingThePumpPanelReleasesTheBikeButLeavesItEmpty) {
    Load();
    RunBikeDry();
    DriveIntoPump();
    // Releasing and refilling are separate effects. Close takes the drag from 40 to 0, while the
    // gauge stays at 0 and the input stays off.
    ASSERT_TRUE(ads.sim.Click(PumpButton("Close")));
    ads.Run(0.1);
    EXPECT_FALSE(ui->fuelPanel->activeSelf());
    EXPECT_EQ(Damping(), 0.0f);
    EXPECT_EQ(Gauge(), 0.0f);
    EXPECT_FALSE(Equipped().bike->bikeInputProvider->enabled());
}

// The desktop game opens "Gameplay" directly: the scene brings the ad service along, and the
// stand-ins' default video (5 s, then closed) refills a dry tank, so nobody is stranded.
TEST(GameplayFuelAlone, ASceneStartedOnItsOwnStillRefillsADryTankByVideo) {
    // The ad manager keeps state at class level that outlives a Simulation. It is cleared here and
    // again at the end, so this test neither inherits nor leaves any.
    Ads_Manager::ResetClassStateForTests();
    Simulation sim;
    scenes::RegisterScenes(sim.world().scenes());
    ASSERT_TRUE(sim.world().scenes().LoadNow(scenes::kGameplaySceneName));
    sim.Seconds(2);
    ASSERT_NE(Ads_Manager::instance.get(), nullptr);
    UIManager* ui = UIManager::Instance.get();
    ui->fillImage->setFillAmount(0);
    GameManager::Equipped().bike->FreezeBike();
    sim.Frames(2);
    ASSERT_TRUE(sim.Click(sim.world().Find("HUD/EmptyTank/RefillByVideo")));
    // 6 s outlasts the 5 s video, so the placeholder's Close button can be clicked by then.
    sim.Seconds(6);
    ASSERT_TRUE(sim.Click(sim.world().Find("AdPlaceholder/Panel/Close")));
    sim.Seconds(0.5);
    EXPECT_EQ(ui->fillImage->fillAmount(), 1.0f);
    EXPECT_EQ(GameManager::Equipped().body()->drag(), 0.0f);
    EXPECT_EQ(sim.world().Find("HUD/EmptyTank/RefillByVideo"), nullptr);
    Ads_Manager::ResetClassStateForTests();
}

// The stop points on the main road brake once per pass and hand over to the next one.
TEST_F(GameplayFuel, AVanAtAStopPointIsHeldForASecondAndAHalfThenTheNextPointIsArmed) {
    Load(7);
    GameObject* first = world.Find("City/StopPoints/StopPoint_0");
    ASSERT_NE(first, nullptr);
    StopVehicle* stop = first->GetComponent<StopVehicle>();
    GameObject* next = stop->triggerAreaOn.get();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->activeSelf());
    // Shown by hand, so that finding it hidden below proves that the stop point hid it.
    GameManager::instance->vanUI->SetActive(true);

    TeleportObject(*Equipped().object(), first->transform()->position() + Vector3(0, -1.2f, 0));
    ads.Run(0.2);
    EXPECT_TRUE(stop->isFuelTrigger);
    EXPECT_EQ(Damping(), 20.0f);
    EXPECT_FALSE(GameManager::instance->vanUI->activeSelf());
    EXPECT_TRUE(ui->vanSwitchBtn->activeSelf());
    // With the 0.2 s above this makes 1.6 s, just past the hold of 1.5 s.
    ads.Run(1.4);
    EXPECT_EQ(Damping(), 0.0f);
    EXPECT_FALSE(first->activeSelf()) << "done: the point hides itself";
    EXPECT_TRUE(next->activeSelf()) << "and arms the next";
}

}  // namespace
