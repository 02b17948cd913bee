// The game's first screen: consent asked once, the ad SDKs held until it is given, the menu
// 7 s after the splash shows, and nothing loaded twice.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/sim/simulation.h"
#include "game/AdsScripts/ads_consent_first_controller.h"
#include "game/AdsScripts/ads_manager.h"
#include "scenes/build_list.h"
#include "scenes/first/first_scene.h"
#include "scenes/menu/menu_scene.h"

using namespace engine;

namespace {

// Loads the real scene list and plays the first scene frame by frame, watching which panels show,
// which scene is active and how often scenes are loaded. The stored "ConsentAd" number picks the
// path: at zero the privacy panel waits for a tap, otherwise the splash starts at once.
// Preferences and network state therefore have to be set before Start. The ad manager, application
// and time scale are shared by the whole process, so the fixture resets them around the tests.
constexpr const char* kPrivacy = "SplashCanvas/PrivacyPolicy";
constexpr const char* kSplash = "SplashCanvas/UserSplash";
constexpr const char* kAccept = "SplashCanvas/PrivacyPolicy/Card/AcceptButton";

struct FirstScene : ::testing::Test {
    // Cleans up before the test as well as after it, so state left by any earlier test in the
    // process cannot leak in.
    FirstScene() {
        Application::ResetForTests();
        Ads_Manager::ResetClassStateForTests();
    }
    ~FirstScene() override {
        Ads_Manager::ResetClassStateForTests();
        Application::ResetForTests();
        Time::setTimeScale(1);
    }

    void Start() {
        scenes::RegisterScenes(sim.world().scenes());
        // ActiveScene and SecondsToMenu compare plain indices, so the first scene has to be 0 and
        // the menu 1.
        ASSERT_EQ(sim.world().scenes().IndexOf(scenes::kFirstSceneName), 0);
        ASSERT_EQ(sim.world().scenes().IndexOf(scenes::kMenuSceneName), 1);
        ASSERT_TRUE(sim.world().scenes().LoadNow(0));
        sim.Frame();
    }
    // A missing object counts as not shown, and so does one whose parent is inactive.
    bool Shown(const char* path) {
        GameObject* go = sim.world().Find(path);
        return go != nullptr && go->activeInHierarchy();
    }
    int ActiveScene() { return sim.world().scenes().activeSceneIndex(); }
    bool SdksStarted() {
        Ads_Manager* ads = Ads_Manager::instance.get();
        return ads != nullptr && ads->adSdksStarted();
    }
    // Seconds until the menu is the active scene (or -1 within `limit`).
    double SecondsToMenu(double limit) {
        // Time is counted in steps of 0.05 s, so the answer can come a step late; the callers'
        // tolerance of 0.15 is three steps. The -1 for a timeout falls far outside it.
        double t = 0;
        const float dt = 0.05f;
        while (t < limit) {
            sim.Frame(dt);
            t += dt;
            if (ActiveScene() == 1) return t;
        }
        return -1;
    }

    Simulation sim;
};

TEST_F(FirstScene, AFirstRunWaitsForConsentWithTheAdSdksHeld) {
    Start();
    EXPECT_TRUE(Shown(kPrivacy));
    EXPECT_FALSE(Shown(kSplash));
    // Far longer than the 7 s splash, so a timer started by the load itself would have reached the
    // menu by now.
    sim.Seconds(20, 0.05f);
    EXPECT_EQ(ActiveScene(), 0) << "no timer runs before the accept";
    EXPECT_FALSE(SdksStarted()) << "the fetch has answered, but consent is not stored";
    EXPECT_EQ(sim.prefs().GetInt("ConsentAd", 0), 0);

    ASSERT_TRUE(sim.Click(sim.world().Find(kAccept)));
    sim.Frame(0.05f);
    EXPECT_EQ(sim.prefs().GetInt("ConsentAd", 0), 1);
    EXPECT_FALSE(Shown(kPrivacy));
    EXPECT_TRUE(Shown(kSplash));
    EXPECT_TRUE(SdksStarted()) << "the fetch answered before the accept: the SDKs start with it";

    const int loadsBefore = sim.world().scenes().loadCount();
    const double toMenu = SecondsToMenu(10);
    EXPECT_NEAR(toMenu, 7.0, 0.15);
    EXPECT_EQ(sim.world().scenes().loadCount(), loadsBefore + 1);
    ASSERT_NE(Ads_Manager::instance.get(), nullptr) << "the ad manager outlives the first scene";
    EXPECT_EQ(sim.world().Find(kPrivacy), nullptr);
}

class StoredConsent : public FirstScene, public ::testing::WithParamInterface<int> {};

TEST_P(StoredConsent, ShowsNoPanelAndReachesTheMenuSevenSecondsAfterStart) {
    // Stored before Start, since the choice between panel and splash is already made by the time
    // Start returns.
    sim.prefs().SetInt("ConsentAd", GetParam());
    Start();
    EXPECT_FALSE(Shown(kPrivacy));
    EXPECT_TRUE(Shown(kSplash));
    // Start has already run one frame of the 7 s, the 0.0167 taken off here, which leaves about
    // 6.98 s to count.
    EXPECT_NEAR(SecondsToMenu(10), 7.0 - 0.0167, 0.15);
    EXPECT_EQ(sim.log().Count("Ad SDKs wait for consent"), 0);
}

INSTANTIATE_TEST_SUITE_P(AnyNonZeroValue, StoredConsent, ::testing::Values(1, 5, -1));

TEST_F(FirstScene, OfflineTheSplashStillReachesTheMenu) {
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    sim.prefs().SetInt("ConsentAd", 1);
    Start();
    EXPECT_NEAR(SecondsToMenu(10), 7.0 - 0.0167, 0.2);
}

TEST_F(FirstScene, ADoubleAcceptLoadsTheMenuOnce) {
    Start();
    GameObject* accept = sim.world().Find(kAccept);
    ASSERT_TRUE(sim.Press(accept));
    ASSERT_TRUE(sim.Release(accept));
    // A second accept through the same handler, as a second tap that reaches it would.
    sim.world().Find("AdsConsentFirstController")->GetComponent<AdsConsentFirstController>()->UserSplashScreen();
    // Counted after both accepts, so the one load allowed is the menu's.
    const int loadsBefore = sim.world().scenes().loadCount();
    // Longer than two splash waits in a row, 2 * 7 = 14 s, so a second load would show up in the
    // count.
    sim.Seconds(15, 0.05f);
    EXPECT_EQ(ActiveScene(), 1);
    EXPECT_EQ(sim.world().scenes().loadCount(), loadsBefore + 1);
}

TEST_F(FirstScene, TheGameIdIsLoggedAndStored) {
    Start();
    EXPECT_EQ(sim.prefs().GetString("GameId"), "rider-rush");
    EXPECT_GE(sim.log().Count("rider-rush"), 1);
    EXPECT_EQ(Application::sleepTimeout(), SleepTimeout::NeverSleep);
}

}  // namespace
