// The main menu scene: first-run coins once per installation, the volume sliders over the audio
// service and a restart, the chain of loading steps to "Gameplay" (one load however often a
// step is pressed) and home back to the menu, and the ownership the character panel shares with
// the vehicle shop.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/required_references.h"
#include "engine/ui/slider.h"
#include "game/MenuScripts/player_selection.h"
#include "game/Scripts/shop_manager.h"
#include "game/Scripts/sound_manager.h"
#include "game/Scripts/ui_manager.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "tests/game/AdsScripts/ads_test_world.h"
#include "tests/scenes/menu/menu_test_world.h"

using namespace engine;
using namespace menutest;

namespace {

// Clears what an earlier run left on disk, so the first store opened here starts empty. Each
// caller passes its own name, which keeps the tests from sharing stored values.
std::filesystem::path FreshDir(const char* name) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    return dir;
}

TEST(MenuScene, SetsEveryReferenceItsComponentsRequire) {
    Simulation sim;
    ASSERT_TRUE(LoadMenu(sim));
    // ADD_FAILURE does not stop the loop, so a single run lists every unset reference.
    for (const UnsetReference& u : FindUnsetReferences(sim.world())) ADD_FAILURE() << Describe(u);
    EXPECT_TRUE(Shown(sim, kPlay));
    EXPECT_TRUE(Shown(sim, "MenuCharacter")) << "the rider on the podium";
    EXPECT_FALSE(Shown(sim, "Overlay/LoadingPanel"));
}

TEST(MenuScene, AFreshInstallationStartsWithFiveHundredCoinsOnce) {
    const std::filesystem::path dir = FreshDir("rider_menu_first_run");
    {
        // The block closes this store and its simulation before the same directory is opened
        // again, so the second half sees only what reached the disk. The store is declared first
        // because the simulation holds a pointer to it and must be destroyed before it.
        PreferenceStore prefs(dir.string());
        // The missing first-run flag decides, not the balance: 9999 becomes 500 although coins
        // were stored.
        prefs.SetInt("Cash_Key", 9999);  // a balance that was there before is replaced
        Simulation sim(&prefs);
        ASSERT_TRUE(LoadMenu(sim));
        EXPECT_EQ(sim.log().Count("First time coins awarded: 500"), 1);
        EXPECT_EQ(Cash(), 500);
        EXPECT_EQ(Counter(), "500");
        ASSERT_TRUE(LoadMenu(sim)) << "a second menu entry in the same run";
        // The log is not cleared between the two loads, so a count still at 1 means the second
        // entry awarded nothing.
        EXPECT_EQ(sim.log().Count("First time coins awarded"), 1);
        // A balance other than 500 makes a repeated award visible after reopening.
        prefs.SetInt("Cash_Key", 120);
        prefs.Save();
    }
    PreferenceStore reopened(dir.string());
    EXPECT_EQ(reopened.GetInt("FirstTimeLaunch", 0), 1) << "flushed with the coins";
    Simulation sim(&reopened);
    ASSERT_TRUE(LoadMenu(sim));
    EXPECT_EQ(sim.log().Count("First time coins awarded"), 0);
    EXPECT_EQ(Cash(), 120);
    EXPECT_EQ(Counter(), "120");
}

// With the flag set, no coins are awarded and the cash key stays missing. The counter then falls
// back to 0, and showing it must not write the key.
TEST(MenuScene, TheCounterShowsZeroWhenOnlyTheFirstRunFlagIsStored) {
    PreferenceStore prefs = PreferenceStore::InMemory();
    prefs.SetInt("FirstTimeLaunch", 1);
    Simulation sim(&prefs);
    ASSERT_TRUE(LoadMenu(sim));
    EXPECT_EQ(Counter(), "0");
    EXPECT_FALSE(prefs.HasKey("Cash_Key"));
}

TEST(MenuScene, TheVolumeSlidersDriveTheAudioServiceAndSurviveARestart) {
    const std::filesystem::path dir = FreshDir("rider_menu_volumes");
    {
        PreferenceStore prefs(dir.string());
        Simulation sim(&prefs);
        ASSERT_TRUE(LoadMenu(sim));
        SoundManager* sound = SoundManager::instance.get();
        ASSERT_NE(sound, nullptr);
        EXPECT_FLOAT_EQ(Hub().bgSlider->value(), 0.7f) << "the first-run volumes";
        EXPECT_FLOAT_EQ(Hub().sfxSlider->value(), 1.0f);
        ASSERT_TRUE(Click(sim, kSettings));
        EXPECT_TRUE(Hub().settingPanel->activeSelf());
        // No frame runs between setting the sliders and reading the service, so the new volume has
        // to be passed on within setValue itself.
        Hub().bgSlider->setValue(0.25f);
        Hub().sfxSlider->setValue(0.4f);
        EXPECT_FLOAT_EQ(sound->GetBGVolume(), 0.25f) << "at once";
        EXPECT_FLOAT_EQ(sound->GetSFXVolume(), 0.4f);
        ASSERT_TRUE(Click(sim, "Menu/SettingPanel/Window/DoneButton"));
        EXPECT_FALSE(Hub().settingPanel->activeSelf());
        prefs.OnApplicationQuit();  // the store is saved when the game ends
    }
    PreferenceStore reopened(dir.string());
    Simulation sim(&reopened);
    ASSERT_TRUE(LoadMenu(sim));
    // The service is checked as well as the sliders: a slider could show the stored value while
    // the sound still played at the first-run volume.
    EXPECT_FLOAT_EQ(SoundManager::instance->GetBGVolume(), 0.25f);
    EXPECT_FLOAT_EQ(Hub().bgSlider->value(), 0.25f);
    EXPECT_FLOAT_EQ(Hub().sfxSlider->value(), 0.4f);
}

// ---- the chain ----

TEST(MenuScene, TheChainReachesGameplayWithOneLoadAndHomeComesBack) {
    Simulation sim;
    ASSERT_TRUE(LoadMenu(sim));
    SceneRegistry& scenes = sim.world().scenes();
    // Loading the menu has already counted, so the later checks compare against this number and
    // not against zero.
    const int loads = scenes.loadCount();

    ASSERT_TRUE(Click(sim, kPlay));
    EXPECT_TRUE(Shown(sim, "Overlay/LoadingPanel"));
    EXPECT_FALSE(Shown(sim, kPlay)) << "the main menu goes at once";
    // Called on the manager directly, because a click would meet the loading screen instead of the
    // button.
    Hub().LoadingMainMenuToCharacterSelection();  // pressed again behind the loading screen
    sim.Seconds(2);
    Hub().LoadingMode2ToMode3();  // any other step too
    EXPECT_EQ(sim.log().Count("ignored while the loading screen is up"), 2);
    // Together with the 2 seconds above this is exactly one step. Had either ignored call
    // restarted the bar, the loading panel would still be up here.
    sim.Seconds(kStep - 2);
    EXPECT_FALSE(Shown(sim, "Overlay/LoadingPanel"));
    EXPECT_TRUE(Hub().characterSeletion->activeSelf());
    EXPECT_FALSE(Hub().mode3->activeSelf()) << "the ignored step changed nothing";

    // Eight riders at 0.3 seconds each take 2.4 seconds, so the controls are back by then.
    sim.Seconds(3);  // the first visit's showcase
    ASSERT_TRUE(Shown(sim, kRiderSelect));
    ASSERT_TRUE(Click(sim, kRiderSelect));
    // The default of -1 tells a stored rider 0 from nothing stored.
    EXPECT_EQ(Prefs().GetInt(PlayerSelection::kSelectedKey, -1), 0);
    sim.Seconds(kStep);
    EXPECT_TRUE(Hub().mode1->activeSelf());
    ASSERT_TRUE(Click(sim, kModeNext[0]));
    sim.Seconds(kStep);
    ASSERT_TRUE(Click(sim, kModeNext[1]));
    sim.Seconds(kStep);
    ASSERT_TRUE(Hub().mode3->activeSelf());
    ASSERT_TRUE(Click(sim, kModeNext[2]));
    Hub().ShowLoadingForSceneLoading();  // a second start, the double load this would give
    // Stops half a second before the bar is full; the whole second that follows ends half a second
    // after it.
    sim.Seconds(MainMenuManager::kLoadingSeconds - 0.5);
    EXPECT_EQ(scenes.loadCount(), loads) << "the bar fills first";
    sim.Seconds(1);
    EXPECT_EQ(scenes.activeSceneName(), scenes::kGameplaySceneName);
    EXPECT_EQ(scenes.loadCount(), loads + 1);
    // Longer than another loading step, so a second load started by the repeated call would have
    // shown up by now.
    sim.Seconds(6);
    EXPECT_EQ(scenes.loadCount(), loads + 1) << "exactly one load of the gameplay scene";

    UIManager* hud = UIManager::Instance.get();
    ASSERT_NE(hud, nullptr);
    hud->HomeGame();
    sim.Seconds(kStep + 0.5);
    EXPECT_EQ(scenes.activeSceneName(), scenes::kMenuSceneName);
    EXPECT_EQ(scenes.loadCount(), loads + 2);
    sim.Seconds(6);
    EXPECT_EQ(scenes.loadCount(), loads + 2);
    ASSERT_NE(MainMenuManager::instance.get(), nullptr);
    EXPECT_TRUE(Shown(sim, kPlay)) << "back at the main menu";
    // One log covers the whole trip, so entering the menu a second time from the game awarded no
    // coins.
    EXPECT_EQ(sim.log().Count("First time coins awarded"), 1);
}

TEST(MenuScene, BackButtonsAndTheStepWithoutASourcePanel) {
    Simulation sim;
    ASSERT_TRUE(LoadMenu(sim));
    MainMenuManager& hub = Hub();
    // The panels are switched by hand to skip the earlier steps of the chain, which leaves the
    // character panel as the only one open.
    hub.mainMenu->SetActive(false);
    hub.characterSeletion->SetActive(true);
    hub.LoadingVehicleSelectionToMode1();
    sim.Seconds(kStep);
    EXPECT_TRUE(hub.characterSeletion->activeSelf()) << "nothing is hidden under this step";
    EXPECT_TRUE(hub.mode1->activeSelf());
    hub.BackToCharacterSelection();
    EXPECT_FALSE(hub.mode1->activeSelf());
    hub.BackToMainMenu();
    EXPECT_TRUE(hub.mainMenu->activeSelf());
    EXPECT_FALSE(hub.characterSeletion->activeSelf());
    EXPECT_TRUE(Shown(sim, "MenuCharacter"));
}

// ---- ownership shared with the vehicle shop ----

TEST(MenuScene, ARiderBoughtInTheMenuIsAVehicleOwnedInTheShopAndTheOtherWayRound) {
    Simulation sim;
    ASSERT_TRUE(LoadMenu(sim));
    // Must be stored before the panel opens, since the showcase keeps the buy and select buttons
    // hidden while it runs.
    Prefs().SetInt("FirstSelection", 1);  // no showcase
    // Set after LoadMenu, because a first run replaces the balance with 500.
    Prefs().SetInt("Cash_Key", 4500);
    Hub().mainMenu->SetActive(false);
    Hub().characterSeletion->SetActive(true);
    sim.Frame();
    ASSERT_TRUE(Click(sim, Rider(5)));
    EXPECT_EQ(Find(sim, "Menu/CharacterSelection/Content/Buttons/LockedSprite/PriceTag")->GetComponent<Text>()->text(),
              "5000");
    ASSERT_TRUE(Click(sim, kRiderBuy));
    EXPECT_TRUE(Shown(sim, "Menu/CharacterSelection/NoMoneyImage")) << "4500 is below 5000";
    EXPECT_EQ(Cash(), 4500);
    // A refused purchase writes no key at all, not even a 0.
    EXPECT_FALSE(Prefs().HasKey("Vehicle_5"));
    ASSERT_TRUE(Click(sim, "Menu/CharacterSelection/NoMoneyImage/Window/OkButton"));

    ASSERT_TRUE(Click(sim, Rider(4)));
    // Rider 4 costs 4000, so 4500 leaves 500.
    ASSERT_TRUE(Click(sim, kRiderBuy));
    EXPECT_EQ(Cash(), 500);
    EXPECT_EQ(Prefs().GetInt("Vehicle_4", 0), 1);
    EXPECT_EQ(Counter(), "500");
    EXPECT_TRUE(Shown(sim, kRiderSelect));
    EXPECT_FALSE(Shown(sim, kRiderBuy));
    EXPECT_TRUE(Shown(sim, "Menu/CharacterSelection/CongratulationImage"));
    sim.Seconds(1.6);
    EXPECT_FALSE(Shown(sim, "Menu/CharacterSelection/CongratulationImage"));

    // Goes straight to the game, past the loading steps. The two frames let the scene's objects
    // start before the shop is read.
    ASSERT_TRUE(sim.world().scenes().LoadNow(scenes::kGameplaySceneName));
    sim.Frames(2);
    ShopManager* shop = ShopManager::instance.get();
    ASSERT_NE(shop, nullptr);
    // Fatal, because rows 4, 5 and 6 are indexed below.
    ASSERT_GT(shop->rowCount(), 6);
    EXPECT_TRUE(shop->vehicles[4].isPurchased);
    EXPECT_FALSE(shop->vehicles[5].isPurchased);
    // Plenty for any price, as this part is about who owns the vehicle and not what it costs.
    Prefs().SetInt("Cash_Key", 100000);
    shop->PurchaseWithCash(6);
    ASSERT_TRUE(shop->vehicles[6].isPurchased);

    // The shop belongs to the gameplay scene that this load replaces, so its pointer is not used
    // from here on.
    ASSERT_TRUE(LoadMenu(sim));
    Hub().mainMenu->SetActive(false);
    Hub().characterSeletion->SetActive(true);
    sim.Frame();
    ASSERT_TRUE(Click(sim, Rider(6)));
    EXPECT_TRUE(Shown(sim, kRiderSelect)) << "the vehicle bought in the shop is this rider";
    EXPECT_FALSE(Shown(sim, "Menu/CharacterSelection/Content/Buttons/LockedSprite"));
}

}  // namespace

namespace {

// Of the two steps, only the one into the gameplay scene has its switch on. The first step
// therefore falls back to mediation, while the last one reports the second network.
TEST(MenuChainAds, TheTwoStepsAskForTheirInterstitialsAtTheirMoments) {
    adstest::Options o;
    o.remote = adstest::Switches({"AdmobIntertital3"});
    adstest::AdsWorld w(o);
    w.StartUp();
    ASSERT_TRUE(LoadMenu(w.sim));
    MainMenuManager& hub = Hub();
    hub.mainMenu->SetActive(false);
    hub.characterSeletion->SetActive(true);
    hub.LoadingCharacterSelectionToVehicleSelection();
    // The two runs stand on either side of the bar's end, 0.2 seconds before it and 0.2 seconds
    // after.
    w.Run(MainMenuManager::kLoadingSeconds - 0.2);
    EXPECT_EQ(w.Lines("Menu interstitial:"), 0) << "after the bar, not before";
    w.Run(0.4);
    EXPECT_TRUE(hub.mode1->activeSelf());
    EXPECT_EQ(w.Lines("Menu interstitial: mediation"), 1) << "its switch is off";
    // Mode 3 is opened by hand to reach the last step without running those between, which could
    // add log lines of their own.
    hub.mode1->SetActive(false);
    hub.mode3->SetActive(true);
    // No frame runs before the check below, so the request has to be made inside this call.
    hub.ShowLoadingForSceneLoading();
    EXPECT_EQ(w.Lines("Menu interstitial: second network"), 1) << "at once, before the bar";
}

}  // namespace
