// The HUD hub in the real "Gameplay" scene: the wallet over the stored balance, the pop-ups that
// close by themselves on real time, pause, restart and home behind the loading bar (one load per
// press however often it is pressed, a missing menu refused), and the video reward.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/core.h"
#include "engine/sim/simulation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/Scripts/ui_manager.h"
#include "scenes/build_list.h"
#include "scenes/gameplay/gameplay_hud.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "tests/game/AdsScripts/ads_test_world.h"

using namespace engine;
namespace gp = scenes::gameplay;

namespace {

constexpr const char* kMenu = UIManager::kMainMenuScene;

void LoadGameplay(World& world) {
    if (world.scenes().sceneCount() == 0) scenes::RegisterScenes(world.scenes());
    ASSERT_TRUE(world.scenes().LoadNow(scenes::kGameplaySceneName));
}

class HudHub : public ::testing::Test {
protected:
    PreferenceStore prefs = PreferenceStore::InMemory();
    Simulation sim{&prefs};
    UIManager* ui = nullptr;

    void Load() {
        LoadGameplay(sim.world());
        sim.Frames(2);
        ui = UIManager::Instance.get();
        ASSERT_NE(ui, nullptr);
    }
    void TearDown() override { Time::setTimeScale(1); }
    bool Click(const char* path) {
        GameObject* go = sim.world().Find(path);
        return go && sim.Click(go);
    }
    static float ScaleOf(const Ref<RectTransform>& panel) { return panel->transform()->localScale().x; }
    int Loads() { return sim.world().scenes().loadCount(); }
};

TEST_F(HudHub, TheWalletWritesTheStoredBalanceIntoBothDisplays) {
    struct Case {
        const char* what;
        bool stored;
        int balance;
        int add;  // negative: spent
        int expected;
    };
    const Case cases[] = {
        {"a delivery on no stored balance", false, 0, 150, 150},
        {"spending more than is there goes below zero", true, 3, -5, -2},
        {"the video reward", true, 40, UIManager::kRewardCoins, 290},
    };
    Load();
    for (const Case& c : cases) {
        prefs.DeleteKey(UIManager::kCashKey);
        if (c.stored) prefs.SetInt(UIManager::kCashKey, c.balance);
        if (c.add >= 0) ui->AddCoin(c.add);
        else ui->SpendCoin(-c.add);
        EXPECT_EQ(prefs.GetInt(UIManager::kCashKey, -999), c.expected) << c.what;
        EXPECT_EQ(ui->cash1->text(), std::to_string(c.expected)) << c.what;
        EXPECT_EQ(ui->cash2->text(), std::to_string(c.expected)) << c.what;
    }
}

TEST_F(HudHub, APopUpClosesOnRealTimeEvenThroughAPause) {
    Load();
    ui->ShowMissionPanel();
    EXPECT_EQ(ScaleOf(ui->MissionComplete), 0.0f) << "starts from nothing";
    sim.Seconds(0.55);
    EXPECT_FLOAT_EQ(ScaleOf(ui->MissionComplete), 1.0f);
    ui->PauseGame();
    sim.Seconds(1.6);
    EXPECT_FLOAT_EQ(ScaleOf(ui->MissionComplete), 1.0f) << "still within its display time";
    ui->ResumeGame();
    sim.Seconds(0.6);  // 2.2 s of real time since it opened fully
    EXPECT_LT(ScaleOf(ui->MissionComplete), 1.0f) << "the close started on time";
    sim.Seconds(0.6);
    EXPECT_FLOAT_EQ(ScaleOf(ui->MissionComplete), 0.0f);
}

TEST_F(HudHub, OpeningAPopUpTwiceClosesItAtTheFirstSchedule) {
    Load();
    ui->ShowFailedPanel();
    sim.Seconds(1.0);
    ui->ShowFailedPanel();  // the first close (due 2.5 s in) stays scheduled
    sim.Seconds(1.7);       // 2.7 s in: the first close runs
    EXPECT_LT(ScaleOf(ui->missionFailed), 1.0f);
    sim.Seconds(0.6);
    EXPECT_FLOAT_EQ(ScaleOf(ui->missionFailed), 0.0f);
    sim.Seconds(1.0);  // the second close finds it closed
    EXPECT_FLOAT_EQ(ScaleOf(ui->missionFailed), 0.0f);
}

TEST_F(HudHub, PauseStopsTheGameClockAndResumeStartsIt) {
    Load();
    ASSERT_TRUE(Click(gp::kHudPauseButton));
    sim.Frame();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    ASSERT_NE(sim.world().Find("HUDOverlay/PausePanel"), nullptr);
    const float before = Time::time();
    sim.Seconds(1.0);
    EXPECT_FLOAT_EQ(Time::time(), before) << "no game time passes while paused";
    ASSERT_TRUE(Click(gp::kHudResumeButton));
    sim.Frame();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(sim.world().Find("HUDOverlay/PausePanel"), nullptr);
    sim.Seconds(0.5);
    EXPECT_GT(Time::time(), before);
}

TEST_F(HudHub, RestartFromThePausePanelReloadsOnceAfterTheBar) {
    Load();
    prefs.SetInt(UIManager::kCashKey, 70);
    ASSERT_TRUE(Click(gp::kHudPauseButton));
    sim.Frame();
    const int loads = Loads();
    ASSERT_TRUE(Click(gp::kHudRestartButton));
    sim.Frame();
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the time runs again at once";
    EXPECT_TRUE(ui->loadingPanel->activeSelf());
    sim.Seconds(2.5);
    const float filled = ui->loadingFiller->fillAmount();
    EXPECT_GT(filled, 0.3f);
    EXPECT_LT(filled, 1.0f);
    ui->RestartGame();  // more presses while the bar fills
    ui->HomeGame();
    sim.Frame();
    EXPECT_GE(ui->loadingFiller->fillAmount(), filled) << "the bar goes on, it does not start again";
    EXPECT_EQ(Loads(), loads);
    sim.Seconds(2.7);
    EXPECT_EQ(Loads(), loads + 1) << "one reload for all the presses";
    EXPECT_EQ(sim.world().scenes().activeSceneName(), scenes::kGameplaySceneName);
    sim.Seconds(6);
    EXPECT_EQ(Loads(), loads + 1);
    UIManager* again = UIManager::Instance.get();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->cash1->text(), "70") << "the balance outlives the scene";
    EXPECT_FALSE(again->loadingPanel->activeSelf());
}

TEST_F(HudHub, HomeWithoutTheMenuInTheBuildListStaysInTheGame) {
    scenes::RegisterGameplayScene(sim.world().scenes());  // a build list without the menu
    Load();
    ui->PauseGame();
    const int loads = Loads();
    ASSERT_TRUE(Click(gp::kHudHomeButton));
    sim.Seconds(6);
    EXPECT_EQ(sim.log().Count("'MianMenu' is not in the build list"), 1);
    EXPECT_EQ(Loads(), loads);
    EXPECT_FALSE(ui->loadingPanel->activeSelf()) << "no bar that leads nowhere";
    EXPECT_FALSE(ui->isLoadingScene());
    EXPECT_TRUE(ui->pausePanel->activeSelf()) << "still paused, the player can resume";
    ASSERT_TRUE(Click(gp::kHudResumeButton));
    sim.Frame();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HudHub, HomeLoadsTheMenuOnceAfterTheBarEvenWhenPaused) {
    scenes::RegisterGameplayScene(sim.world().scenes());  // the menu is a marker here
    sim.world().scenes().Add(kMenu, [](World& world) { world.CreateGameObject("MenuMarker"); });
    Load();
    ui->PauseGame();
    const int loads = Loads();
    ASSERT_TRUE(Click(gp::kHudHomeButton));
    Click(gp::kHudHomeButton);  // lands on the loading panel, which covers the button now
    ui->HomeGame();             // and a call that reaches the hub all the same
    sim.Frame();
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the bar runs on game time, so the pause ends";
    sim.Seconds(4.5);
    EXPECT_EQ(Loads(), loads);
    sim.Seconds(0.8);
    EXPECT_EQ(Loads(), loads + 1);
    EXPECT_EQ(sim.world().scenes().activeSceneName(), kMenu);
    EXPECT_NE(sim.world().Find("MenuMarker"), nullptr);
}

// ---- the video reward, with the ad manager and its SDK stand-ins ----

TEST(HudReward, EachWatchedVideoPaysTwoHundredFiftyOnceAndTheBalanceIsKept) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "rider_hud_reward_test";
    std::filesystem::remove_all(dir);
    adstest::AdsWorld w;
    PreferenceStore stored(dir.string());
    SetPrefs(&stored);
    w.StartUp();
    LoadGameplay(w.sim.world());
    w.Run(0.2);
    ASSERT_NE(Ads_Manager::instance.get(), nullptr) << "the ad manager outlives the scene load";

    for (int video = 1; video <= 2; ++video) {
        GameObject* button = w.sim.world().Find(gp::kHudRewardButton);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(w.sim.Click(button));
        w.Frame();
        ASSERT_TRUE(w.services.isAdShowing()) << video;
        ASSERT_TRUE(w.CloseAd());
        w.Run(1.0);  // the next video loads; nothing pays the old request again
        EXPECT_EQ(stored.GetInt(UIManager::kCashKey), UIManager::kRewardCoins * video) << video;
        EXPECT_EQ(UIManager::Instance->cash1->text(), std::to_string(UIManager::kRewardCoins * video));
    }
    // Kept on disk at once, as a fresh start of the program reads it.
    PreferenceStore nextRun(dir.string());
    EXPECT_EQ(nextRun.GetInt(UIManager::kCashKey), 2 * UIManager::kRewardCoins);

    // A restart of the scene does not pay again.
    UIManager::Instance->RestartGame();
    w.Run(5.5);
    EXPECT_EQ(stored.GetInt(UIManager::kCashKey), 2 * UIManager::kRewardCoins);
    EXPECT_EQ(UIManager::Instance->cash1->text(), std::to_string(2 * UIManager::kRewardCoins));
    SetPrefs(&w.sim.prefs());
    std::filesystem::remove_all(dir);
}

TEST(HudReward, WithoutAnAdManagerTheVideoButtonDoesNothing) {
    PreferenceStore prefs = PreferenceStore::InMemory();
    Simulation sim{&prefs};
    LoadGameplay(sim.world());
    sim.Frames(2);
    // A scene started on its own builds the first scene's ad manager; take it away.
    if (Ads_Manager* ads = Ads_Manager::instance.get()) Destroy(ads->gameObject());
    sim.Frames(1);
    ASSERT_EQ(Ads_Manager::instance.get(), nullptr);
    ASSERT_TRUE(sim.Click(sim.world().Find(gp::kHudRewardButton)));
    sim.Seconds(1);
    EXPECT_FALSE(prefs.HasKey(UIManager::kCashKey));
}

}  // namespace
