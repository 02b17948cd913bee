// The vehicle shop in "Gameplay": the shop button opens it between orders; a balance one coin
// short is refused with the log line and the low-balance panel, exactly the price buys, equips
// and shows the vehicle where the last one stood with its congratulation picture; the rows'
// equip buttons switch vehicles; the purchase survives a restart of the program; the unlock by
// video waits for the ad manager's reward.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/sim/simulation.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/Scripts/food_delivery_manager.h"
#include "game/Scripts/shop_manager.h"
#include "game/Scripts/ui_manager.h"
#include "scenes/build_list.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "tests/game/AdsScripts/ads_test_world.h"

using namespace engine;

namespace {

constexpr int kCruiser = 4;  // priced 2000
// Must match the price in the shop's Cruiser row. The test goes to both sides of it, 1999 and
// 2000, and the expected texts below spell the number out.
constexpr int kPrice = 2000;

// Returns void because ASSERT_TRUE can only be used in such a function. It registers the scenes,
// so it is called once for each Simulation.
void LoadGameplay(Simulation& sim) {
    scenes::RegisterScenes(sim.world().scenes());
    ASSERT_TRUE(sim.world().scenes().LoadNow(scenes::kGameplaySceneName));
    sim.Frames(3);
}

// Finds a part of a row's card by name, also while that part is hidden, so callers can check
// activeSelf on it. Null means that the card has no such part.
GameObject* Card(ShopManager& shop, int row, const char* part) {
    Transform* t = shop.vehicles[static_cast<size_t>(row)].itemPanel->transform()->Find(part);
    return t ? t->gameObject() : nullptr;
}
std::string PriceText(ShopManager& shop, int row) { return shop.vehicles[static_cast<size_t>(row)].priceText->text(); }

// For tests that need a store on disk. Each Run stands for one launch of the program, and two runs
// of a test share nothing but the folder, so what the second one knows must have been written by
// the first.
class GameplayShop : public ::testing::Test {
protected:
    // The seed and the test's name keep the folders of different tests apart: seed 17 gives
    // "rr_shop_17_" followed by the name.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("rr_shop_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Also cleared before the test, since a run that was cut short could leave purchases behind. A
    // folder that does not exist is no error for remove_all.
    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // One run of the program: its own store read from the folder, its own world.
    struct Run {
        explicit Run(const std::filesystem::path& d) : prefs(d.string()), sim(&prefs) { LoadGameplay(sim); }
        // Declared before sim, which holds a pointer to it: the store is built first and destroyed
        // last.
        PreferenceStore prefs;
        Simulation sim;
        // Reads the class-wide instance, which belongs to the scene loaded last, so only one Run
        // should be alive at a time.
        ShopManager& shop() { return *ShopManager::instance.get(); }
        UIManager& ui() { return *UIManager::Instance.get(); }
        int cash() { return prefs.GetInt(UIManager::kCashKey, 0); }
    };
};

TEST_F(GameplayShop, RefusesOneCoinShortBuysAtThePriceAndTheVehicleIsStillThereAfterARestart) {
    {
        // The inner block ends this run, its world and its store, before the second one opens the
        // same folder.
        Run run(dir);
        UIManager& ui = run.ui();
        // The balance is changed after the scene has loaded, so the shop has to read it anew when
        // it opens to show 1999.
        run.prefs.SetInt(UIManager::kCashKey, kPrice - 1);
        // The flag is cleared and the hint shown by hand, so that the changes checked below can
        // only come from the button.
        run.prefs.SetInt(UIManager::kGetFastVehicleKey, 0);
        ui.tap_GetFastVehicle->SetActive(true);

        // Between orders the button opens the shop and ends its hint for good.
        ASSERT_TRUE(run.sim.Click(run.sim.world().Find("HUD/PlayerUI/ShopButton")));
        run.sim.Frame();
        ASSERT_TRUE(ui.shopPanel->activeSelf());
        EXPECT_EQ(run.shop().cashText->text(), "1999") << "the balance as it is now";
        EXPECT_EQ(run.prefs.GetInt(UIManager::kGetFastVehicleKey, 0), 1);
        EXPECT_FALSE(ui.tap_GetFastVehicle->activeSelf());

        ShopManager& shop = run.shop();
        // Taken before the purchase, because CurrentActiveBike points to the new vehicle
        // afterwards.
        const Vector3 standing = shop.CurrentActiveBike->transform()->position();
        ASSERT_TRUE(run.sim.Click(Card(shop, kCruiser, "Buy")));
        run.sim.Frame();
        EXPECT_EQ(run.sim.log().Count("Not enough cash! Need: 2000"), 1);
        EXPECT_TRUE(ui.lowCashPanel->activeSelf());
        EXPECT_EQ(run.cash(), kPrice - 1);
        EXPECT_FALSE(shop.vehicles[kCruiser].isPurchased);
        EXPECT_EQ(shop.equippedVehicleIndex, 0);
        EXPECT_EQ(PriceText(shop, kCruiser), "Price: 2000");
        ASSERT_TRUE(run.sim.Click(ui.lowCashPanel->transform()->Find("Ok")->gameObject()));
        run.sim.Frame();
        EXPECT_FALSE(ui.lowCashPanel->activeSelf());

        // Written to the store while the shop is open: the next click must use this balance and
        // not the one shown when the shop opened.
        run.prefs.SetInt(UIManager::kCashKey, kPrice);
        ASSERT_TRUE(run.sim.Click(Card(shop, kCruiser, "Buy")));
        run.sim.Frame();
        EXPECT_EQ(run.cash(), 0);
        EXPECT_EQ(run.sim.log().Count("Purchased: Cruiser"), 1);
        EXPECT_EQ(PriceText(shop, kCruiser), "Owned");
        EXPECT_EQ(shop.equippedVehicleIndex, kCruiser);
        GameObject* cruiser = shop.vehicles[kCruiser].vehiclePrefab.get();
        EXPECT_EQ(shop.CurrentActiveBike.get(), cruiser);
        EXPECT_TRUE(cruiser->activeSelf());
        EXPECT_FALSE(shop.vehicles[0].vehiclePrefab->activeSelf());
        EXPECT_LT(Vector3::Distance(cruiser->transform()->position(), standing), 0.5f) << "where the last one stood";
        EXPECT_TRUE(shop.congratsPanel->activeInHierarchy());
        EXPECT_TRUE(shop.congratsPanelImage[kCruiser]->activeInHierarchy());
        EXPECT_TRUE(Card(shop, kCruiser, "Equipped")->activeSelf());
        EXPECT_FALSE(Card(shop, kCruiser, "Equip")->activeSelf());
        // The first bike is still owned but no longer equipped, so its button must offer it again.
        EXPECT_EQ(shop.vehicles[0].equipButton->GetComponentInChildren<Text>()->text(), "EQUIP");
        EXPECT_TRUE(shop.vehicles[0].equipButton->interactable());

        ASSERT_TRUE(run.sim.Click(shop.congratsPanel->transform()->Find("Ride")->gameObject()));
        run.sim.Frame();
        EXPECT_FALSE(ui.shopPanel->activeSelf());
        EXPECT_FALSE(shop.congratsPanel->activeSelf());
    }  // the program ends without a save of its own: what the purchase flushed is all there is

    // A new store and a new world on the same folder; nothing in memory carries over from the
    // first run.
    Run again(dir);
    ShopManager& shop = again.shop();
    EXPECT_TRUE(shop.vehicles[kCruiser].isPurchased);
    EXPECT_EQ(shop.equippedVehicleIndex, kCruiser);
    EXPECT_EQ(shop.CurrentActiveBike.get(), shop.vehicles[kCruiser].vehiclePrefab.get());
    EXPECT_EQ(again.cash(), 0);
    EXPECT_EQ(PriceText(shop, kCruiser), "Owned");

    // The rows equip what is owned: back to the first bike.
    again.ui().ShowShopPanel();
    again.sim.Frame();
    ASSERT_TRUE(again.sim.Click(Card(shop, 0, "Equip")));
    again.sim.Frame();
    EXPECT_EQ(shop.equippedVehicleIndex, 0);
    EXPECT_TRUE(shop.vehicles[0].vehiclePrefab->activeSelf());
    EXPECT_FALSE(shop.vehicles[kCruiser].vehiclePrefab->activeSelf());
    EXPECT_TRUE(Card(shop, kCruiser, "Equip")->activeSelf());
    // The fallback of -1 differs from the expected 0, so a missing key cannot pass for the first
    // bike.
    EXPECT_EQ(again.prefs.GetInt(ShopManager::kEquippedVehicleKey, -1), 0);
}

TEST(GameplayShopDuringAnOrder, TheButtonOpensTheOrderPopUpInsteadAndStillEndsItsHint) {
    PreferenceStore prefs = PreferenceStore::InMemory();
    Simulation sim{&prefs};
    LoadGameplay(sim);
    UIManager& ui = *UIManager::Instance.get();
    ui.tap_GetFastVehicle->SetActive(true);
    // A static flag, shared by every world in the process. It is set back before the checks, so
    // that later tests do not start with an order running.
    FoodDeliveryManager::acceptOrder = true;  // an accepted order runs
    ASSERT_TRUE(sim.Click(sim.world().Find("HUD/PlayerUI/ShopButton")));
    // The pop-up opens by growing, so it gets 0.6 s, and its scale, not its active state, tells
    // that it is open.
    sim.Seconds(0.6);
    FoodDeliveryManager::acceptOrder = false;
    EXPECT_FALSE(ui.shopPanel->activeSelf());
    EXPECT_GT(ui.firstOrderComplete->transform()->localScale().x, 0.9f) << "the order pop-up opened";
    EXPECT_EQ(prefs.GetInt(UIManager::kGetFastVehicleKey, 0), 1);
    EXPECT_FALSE(ui.tap_GetFastVehicle->activeSelf());
}

TEST(GameplayShopUnlockByVideo, WaitsForTheRewardAndNeverUnlocksWithoutAnAd) {
    adstest::AdsWorld ads;
    // The ad service starts before the scene loads, so the shop finds a manager to ask for the
    // video.
    ads.StartUp();
    LoadGameplay(ads.sim);
    ShopManager& shop = *ShopManager::instance.get();
    constexpr int kScooter = 3;

    shop.PurchaseWithAds(kScooter);
    ads.Run(0.1);
    EXPECT_EQ(ads.Lines("Showing Ad for: Scooter"), 1);
    EXPECT_FALSE(shop.vehicles[kScooter].isPurchased) << "not before the video is watched";
    // Closing the ad brings the reward, and only then may the row become owned, equipped and
    // stored.
    ASSERT_TRUE(ads.CloseAd());
    ads.Run(0.1);
    EXPECT_TRUE(shop.vehicles[kScooter].isPurchased);
    EXPECT_EQ(ads.Lines("Unlocked via Ad: Scooter"), 1);
    EXPECT_EQ(shop.equippedVehicleIndex, kScooter);
    EXPECT_EQ(ads.sim.prefs().GetInt(ShopManager::OwnedKey(kScooter), 0), 1);

    // The row is owned by now, so the call stops at once with its log line; no time has to pass
    // before the check.
    shop.PurchaseWithAds(kScooter);
    EXPECT_EQ(ads.Lines("Already purchased!"), 1);

    // Without an ad manager nothing is given away.
    Ads_Manager::instance->gameObject()->world().Destroy(Ads_Manager::instance->gameObject());
    // Lets the destruction take effect before the shop looks for a manager.
    ads.Run(0.1);
    // Row 5 has not been bought in this test, so it would be owned below only if the call had
    // given it away.
    shop.PurchaseWithAds(5);
    ads.Run(0.1);
    EXPECT_FALSE(shop.vehicles[5].isPurchased);
}

}  // namespace
