// The character and shovel panels of the menu scene: the first visit's showcase, paging with
// wrap-around, coin purchases and rewarded unlocks, the notices; the shovel panel's keys, prices
// and its interstitial at every opening; and the menu's own coin videos and particles.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/services_system.h"
#include "engine/ui/text.h"
#include "game/MenuScripts/player_selection.h"
#include "game/MenuScripts/showel_selection.h"
#include "tests/game/AdsScripts/ads_test_world.h"
#include "tests/scenes/menu/menu_test_world.h"

using namespace engine;
using namespace menutest;

namespace {

// Looked up on every call, so it follows a reloaded menu. The menu scene must be loaded, as
// nothing here is checked for null.
PlayerSelection& Riders() { return *Hub().characterSeletion->GetComponent<PlayerSelection>(); }
// Swaps the panels directly, without the loading bar of the chain. The frame lets the newly active
// panel start before a test looks at it.
void OpenRiders(Simulation& sim) {
    Hub().mainMenu->SetActive(false);
    Hub().characterSeletion->SetActive(true);
    sim.Frame();
}
// Gives the index of the only active model, or -1 when none is active. After a second one the
// result is -2, and further models keep it there, so a comparison with an index also proves that
// the rider stands alone.
int ShownRider() {
    int shown = -1;
    for (size_t i = 0; i < Riders().CatModels.size(); ++i)
        if (Riders().CatModels[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;  // -2: several
    return shown;
}

TEST(RiderPanel, TheFirstVisitFlashesEveryRiderThenStartsAtTheFirst) {
    Simulation sim;
    ASSERT_TRUE(LoadMenu(sim));
    OpenRiders(sim);
    EXPECT_EQ(Prefs().GetInt(PlayerSelection::kFirstSelectionKey, 0), 1);
    EXPECT_FALSE(Riders().content->activeSelf()) << "no controls during the showcase";
    // Each rider has 0.3 seconds and is checked as its turn begins: rider 3, for example, at 0.9
    // seconds. All eight take 2.4.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(ShownRider(), i) << "alone, in order";
        EXPECT_TRUE(Riders().allParticles[static_cast<size_t>(i)]->activeSelf());
        sim.Seconds(0.3);
    }
    // A small margin past the last turn, so that the end of the showcase has been handled.
    sim.Seconds(0.05);
    EXPECT_TRUE(Riders().content->activeSelf());
    EXPECT_EQ(ShownRider(), 0);
    EXPECT_TRUE(Riders().player->activeSelf()) << "the bike beside the rider";
    // Rider 0 costs nothing and is stored as owned without a purchase.
    EXPECT_EQ(Prefs().GetInt("Vehicle_0", 0), 1);
    EXPECT_TRUE(Shown(sim, kRiderSelect));

    Hub().BackToMainMenu();
    sim.Frame();
    EXPECT_FALSE(Shown(sim, "CharacterStage")) << "the stage goes with the panel";
    OpenRiders(sim);
    EXPECT_TRUE(Riders().content->activeSelf()) << "the second visit has no showcase";
    EXPECT_EQ(ShownRider(), 0);
}

TEST(RiderPanel, AShowcaseLeftHalfWayLeavesOneRiderOnTheNextOpening) {
    Simulation sim;
    ASSERT_TRUE(LoadMenu(sim));
    OpenRiders(sim);
    // 0.7 seconds falls in the third turn, between 0.6 and 0.9, so a rider other than the first is
    // on show when the panel closes.
    sim.Seconds(0.7);
    Hub().BackToMainMenu();
    sim.Frame();
    OpenRiders(sim);
    // Twelve checks span 3.6 seconds, more than a full showcase, so a leftover one that went on
    // after reopening would be caught.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(ShownRider(), 0) << "at " << i * 0.3 << " s";
        sim.Seconds(0.3);
    }
    EXPECT_TRUE(Riders().content->activeSelf());
}

TEST(RiderPanel, PagingWrapsAndTheButtonsJumpToARider) {
    Simulation sim;
    ASSERT_TRUE(LoadMenu(sim));
    Prefs().SetInt(PlayerSelection::kFirstSelectionKey, 1);
    OpenRiders(sim);
    // One step back from rider 0 wraps to rider 7, the last of eight, and the next button returns
    // to 0.
    ASSERT_TRUE(Click(sim, "Menu/CharacterSelection/Content/PreviousButton"));
    EXPECT_EQ(Riders().selectedIndex, 7);
    EXPECT_EQ(ShownRider(), 7);
    EXPECT_EQ(Riders().priceTag->text(), "7000");
    ASSERT_TRUE(Click(sim, "Menu/CharacterSelection/Content/NextButton"));
    EXPECT_EQ(Riders().selectedIndex, 0);
    ASSERT_TRUE(Click(sim, Rider(3)));
    EXPECT_EQ(ShownRider(), 3);
    EXPECT_EQ(Riders().price, 3000);
    // Valid indices are 0 to 7. A number outside them is logged and leaves the rider on show as it
    // was.
    Riders().ShowCharacter_ForButton(12);  // no such rider
    EXPECT_EQ(Riders().selectedIndex, 3);
    EXPECT_EQ(sim.log().Count("no character 12"), 1);
}

TEST(RiderPanel, ExactlyThePriceIsEnoughAndAnOwnedRiderIsNeverChargedAgain) {
    Simulation sim;
    ASSERT_TRUE(LoadMenu(sim));
    Prefs().SetInt(PlayerSelection::kFirstSelectionKey, 1);
    // Equal to the price of rider 3, so the purchase must go through and leave 0.
    Prefs().SetInt("Cash_Key", 3000);
    OpenRiders(sim);
    ASSERT_TRUE(Click(sim, Rider(3)));
    ASSERT_TRUE(Click(sim, kRiderBuy));
    EXPECT_EQ(Cash(), 0);
    EXPECT_FALSE(Prefs().HasKey(PlayerSelection::kSelectedKey)) << "a purchase does not select";
    Riders().BuyButton();  // its button is hidden now; a call anyway
    EXPECT_EQ(Cash(), 0);
}

TEST(RiderPanel, AWatchedVideoUnlocksAndSelectsTheRiderOnShowAndPaysNothing) {
    adstest::AdsWorld w;
    w.StartUp();
    ASSERT_TRUE(LoadMenu(w.sim));
    Prefs().SetInt(PlayerSelection::kFirstSelectionKey, 1);
    Prefs().SetInt("Cash_Key", 50);
    OpenRiders(w.sim);
    ASSERT_TRUE(Click(w.sim, Rider(6)));
    // The video has time to load before the connection goes, so the refusal below is due to being
    // offline and not to a missing ad.
    w.Run(1.5);
    adstest::AdsWorld::SetOnline(false);
    ASSERT_TRUE(Click(w.sim, kRiderVideo));
    w.Run(0.2);
    EXPECT_FALSE(w.services.isAdShowing()) << "offline the button does nothing";
    adstest::AdsWorld::SetOnline(true);
    ASSERT_TRUE(Click(w.sim, kRiderVideo));
    w.Run(0.2);
    ASSERT_TRUE(w.services.isAdShowing());
    ASSERT_TRUE(w.CloseAd());
    EXPECT_EQ(Prefs().GetInt("Vehicle_6", 0), 1);
    // Unlike a purchase with coins, the video also stores the rider as selected.
    EXPECT_EQ(Prefs().GetInt(PlayerSelection::kSelectedKey, -1), 6);
    EXPECT_EQ(Cash(), 50);
    EXPECT_TRUE(Shown(w.sim, kRiderSelect));
}

TEST(MenuVideos, TheCoinVideosPayOnlyWhenWatchedAndTheParticlesShowThreeSeconds) {
    adstest::AdsWorld w;
    w.StartUp();
    ASSERT_TRUE(LoadMenu(w.sim));
    Prefs().SetInt("Cash_Key", 0);
    Prefs().SetInt(PlayerSelection::kFirstSelectionKey, 1);
    OpenRiders(w.sim);
    // Raised before the panel closes, so the check further down shows that the reward clears the
    // notice even while its panel is hidden.
    Riders().EnableNoMoney();
    Hub().BackToMainMenu();
    w.Run(1.5);
    ASSERT_TRUE(Click(w.sim, kFreeCoins));
    w.Run(0.2);
    EXPECT_EQ(Cash(), 0);
    ASSERT_TRUE(w.CloseAd());
    EXPECT_EQ(Cash(), 100);
    EXPECT_EQ(Counter(), "100");
    // Reads the notice's own flag. With the panel closed, a check of what is on screen would be
    // false in either case.
    EXPECT_FALSE(Riders().noMoneyImage->activeSelf()) << "the no-money notice goes with the reward";
    EXPECT_TRUE(Hub().CoinsParticles->activeSelf());
    w.Run(1.5);  // the big video loads
    ASSERT_TRUE(Click(w.sim, kBigCoins));
    w.Run(0.2);
    ASSERT_TRUE(w.CloseAd());
    EXPECT_EQ(Cash(), 1100) << "1000, not twice an amount";
    w.Run(3.1);
    EXPECT_FALSE(Hub().CoinsParticles->activeSelf());

    // Two gains 2 s apart: the effect restarts at the second and goes 3 s after the first.
    Hub().AddCoins(5);
    w.Run(2.0);
    Hub().AddCoins(5);
    EXPECT_TRUE(Hub().CoinsParticles->activeSelf());
    // 2.0 + 0.85 puts this 2.85 seconds after the first gain, with the effect still on. The next
    // 0.2 seconds pass the 3 second mark, though the second gain is then only about 1 second old.
    w.Run(0.85);
    EXPECT_TRUE(Hub().CoinsParticles->activeSelf());
    w.Run(0.2);
    EXPECT_FALSE(Hub().CoinsParticles->activeSelf()) << "hidden 3 s after the first gain";
    EXPECT_EQ(Cash(), 1110);
}

TEST(MenuVideos, WithoutAnAdManagerTheVideoButtonsDoNothing) {
    Simulation sim;
    ASSERT_TRUE(LoadMenu(sim));
    // The frame completes the removal before the buttons are tried.
    Destroy(Ads_Manager::instance.get()->gameObject());
    sim.Frame();
    // Read after the menu has loaded, because the first-run coins are already in the balance. The
    // clicks below must still land; only their effect is missing.
    const int cash = Cash();
    ASSERT_TRUE(Click(sim, kFreeCoins));
    ASSERT_TRUE(Click(sim, kBigCoins));
    sim.Seconds(1);
    EXPECT_EQ(Cash(), cash);
}

// ---- shovels ----

ShowelSelection& Shovels(Simulation& sim) {
    return *Find(sim, "Menu/ShovelSelection")->GetComponent<ShowelSelection>();
}

TEST(ShovelPanel, EachOpeningStartsAtTheFirstShovelAndAsksForOneInterstitial) {
    adstest::Options o;
    o.remote = adstest::Switches({"AdmobIntertital1"});
    adstest::AdsWorld w(o);
    w.StartUp();
    ASSERT_TRUE(LoadMenu(w.sim));
    // Shovel 4 is picked before each closing, so the second and third openings prove that the
    // panel returns to shovel 0 and does not keep the last choice.
    for (int opening = 1; opening <= 3; ++opening) {
        ASSERT_TRUE(Click(w.sim, kShovels));
        EXPECT_FALSE(Shown(w.sim, "MenuCharacter"));
        EXPECT_FALSE(Shown(w.sim, kPlay)) << "the panel covers the main menu";
        EXPECT_TRUE(Shown(w.sim, "Overlay/CoinsHolder"));
        EXPECT_EQ(Shovels(w.sim).selectedIndex, 0);
        EXPECT_EQ(Prefs().GetInt("Player_Vehicle0", 0), 1);
        EXPECT_EQ(Prefs().GetInt("SelectedShwel", -1), 0);
        // The log keeps growing over the loop, so the total must equal the number of openings: a
        // skipped or doubled request breaks it.
        EXPECT_EQ(w.Lines("Menu interstitial: second network"), opening);
        ASSERT_TRUE(Click(w.sim, Shovel(4)));
        ASSERT_TRUE(Click(w.sim, "Menu/ShovelSelection/CloseButton"));
        EXPECT_TRUE(Shown(w.sim, "MenuCharacter"));
        EXPECT_TRUE(Shown(w.sim, kPlay));
        EXPECT_FALSE(Shown(w.sim, "Overlay/CoinsHolder"));
        EXPECT_FALSE(Shown(w.sim, "ShovelStand/TrenchShovel")) << "the shovel on show goes with the panel";
    }
}

TEST(ShovelPanel, PricesAreWhatTheTagsSayAndPurchasesTouchOnlyTheShovelKeys) {
    Simulation sim;
    ASSERT_TRUE(LoadMenu(sim));
    ASSERT_TRUE(Click(sim, kShovels));
    // Index 0 is the free first shovel, which the loop leaves out. The last two share a price of
    // 900.
    const int prices[] = {0, 100, 300, 500, 700, 800, 900, 900};
    for (int i = 1; i < 8; ++i) {
        ASSERT_TRUE(Click(sim, Shovel(i)));
        EXPECT_EQ(Shovels(sim).price, prices[i]) << i;
        EXPECT_EQ(Shovels(sim).priceTag->text(), std::to_string(prices[i])) << i;
        // This key follows the shovel on show, bought or not; the chosen one is stored under
        // Player_Vehicle by SelectBtn.
        EXPECT_EQ(Prefs().GetInt("SelectedShwel", -1), i) << "follows every change";
    }
    // Shovel 2 costs 300, so 50 remain, too little for shovel 3 at 500.
    Prefs().SetInt("Cash_Key", 350);
    ASSERT_TRUE(Click(sim, Shovel(2)));
    ASSERT_TRUE(Click(sim, kShovelBuy));
    EXPECT_EQ(Cash(), 50);
    EXPECT_EQ(Counter(), "50");
    EXPECT_EQ(Prefs().GetInt("Player_Vehicle2", 0), 1);
    // Vehicle_ keys belong to the riders and the vehicle shop. A shovel stored there would unlock
    // a rider with the same number.
    EXPECT_FALSE(Prefs().HasKey("Vehicle_2"));
    EXPECT_FALSE(Prefs().HasKey("Player_Vehicle")) << "bought, not selected";
    ASSERT_TRUE(Click(sim, Shovel(3)));
    ASSERT_TRUE(Click(sim, kShovelBuy));
    EXPECT_TRUE(Shown(sim, "Menu/ShovelSelection/NoMoneyImage"));
    EXPECT_EQ(Cash(), 50);
    // Steps from shovel 3 back to 2, the one just bought, before selecting it.
    Shovels(sim).PeriviousCharacter();
    EXPECT_EQ(Shovels(sim).selectedIndex, 2);
    Shovels(sim).SelectBtn();
    EXPECT_EQ(Prefs().GetInt("Player_Vehicle", -1), 2);
}

}  // namespace
