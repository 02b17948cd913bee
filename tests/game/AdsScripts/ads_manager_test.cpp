// The ad manager's lifecycle, its gates (memory, reachability, switches), the SDK start after
// the fetch and the calls the game makes: rewards reach their caller once, and only when an ad
// was watched.
#include <gtest/gtest.h>

#include "engine/core/prefs.h"
#include "tests/game/AdsScripts/ads_test_world.h"

using namespace adstest;
using engine::Application;

namespace {

// The delegate holds a pointer to this counter, so the counter must stay where it is, and alive,
// for as long as an ad may still pay. Delegates taken from one counter add to the same total,
// which brings out a request paid twice.
struct RewardCounter {
    int paid = 0;
    Ads_Manager::RewardUserDelegate Delegate() { return Ads_Manager::RewardUserDelegate([this] { ++paid; }); }
};

TEST(AdsManagerLifecycleTest, OneInstanceSurvivesSceneLoadsAndLaterCopiesGo) {
    AdsWorld w;
    w.sim.world().scenes().Add("Next", [](engine::World& world) { world.CreateGameObject("Menu"); });
    w.Frame();
    ASSERT_EQ(Ads_Manager::instance.get(), w.ads);
    EXPECT_EQ(Application::sleepTimeout(), engine::SleepTimeout::NeverSleep);

    engine::GameObject* copy = w.sim.world().CreateGameObject("Ads_Manager copy");
    // The later copy gives way to the first manager, and its whole object goes with it within a
    // frame.
    copy->AddComponent<Ads_Manager>();
    w.Frame();
    EXPECT_EQ(w.sim.world().Find("Ads_Manager copy"), nullptr);
    EXPECT_EQ(Ads_Manager::instance.get(), w.ads);
    // The copy applied the memory gate too before it went.
    EXPECT_EQ(w.Lines("Tavo >> System Memory is greater than 1024, Showing Ads"), 2);

    ASSERT_TRUE(w.sim.world().scenes().RequestLoad("Next"));
    // The load is only requested above and is carried out in this frame. The manager's object and
    // the instance must still be there afterwards.
    w.Frame();
    EXPECT_NE(w.sim.world().Find("Menu"), nullptr);
    EXPECT_EQ(Ads_Manager::instance.get(), w.ads);
    EXPECT_NE(w.sim.world().Find("Ads_Manager"), nullptr);
}

TEST(AdsManagerGateTest, MemoryGateDecidesTheSecondNetworkOnly) {
    struct Case {
        int memoryMB;
        AdType status;
        const char* line;
    } cases[] = {
        {1024, AdType::NoAds, "Tavo >> System Memory is less than or equal to 1024, Not Showing Ads"},
        {1025, AdType::Ads, "Tavo >> System Memory is greater than 1024, Showing Ads"},
        {512, AdType::NoAds, "Tavo >> System Memory is less than or equal to 1024, Not Showing Ads"},
    };
    // The limit itself is on the refusing side: 1024 MB gives NoAds, 1025 MB gives Ads. The
    // network starts in both cases; the status counts when a call is made.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.memoryMB);
        Options o;
        o.memoryMB = c.memoryMB;
        o.remote = Switches({"AdInter", "AdmobIntertital"});
        AdsWorld w(o);
        w.StartUp();
        EXPECT_EQ(Ads_Manager::adsStatus, c.status);
        EXPECT_EQ(w.Lines(c.line), 1);
        EXPECT_TRUE(w.ads->isAdmobInitialized);

        w.sim.log().Clear();
        // Where memory allows it, the second network's ad takes the screen first. The mediation
        // line is still expected after it, because it is written on asking and not on the ad going
        // up.
        w.ads->ShowAdmobInterstitial();
        w.ads->ShowInterstitial();
        const bool secondNetworkAllowed = c.status == AdType::Ads;
        EXPECT_EQ(w.Lines("Tavo >> Admob:iad:ShowCall"), secondNetworkAllowed ? 1 : 0);
        EXPECT_EQ(w.Lines("Tavo >> "), secondNetworkAllowed ? 2 : 0);  // nothing at all without Ads
        // The mediation SDK works on any device.
        EXPECT_EQ(w.Lines("Inters AppLovin Will Display"), 1);
        w.CloseAd();
    }
}

TEST(AdsManagerGateTest, OfflineCallsReturnAtTheirGateAndOnlyTheRewardedVideoTellsTheUser) {
    Options o;
    o.remote = Switches({"AdInter", "AdmobIntertital", "AdMrec", "AdBanner2"});
    o.isDoubleBannerBanner = true;
    AdsWorld w(o);
    w.StartUp();
    // Offline only after start-up, so the ads are already loaded and the network check alone
    // accounts for the silence.
    AdsWorld::SetOnline(false);
    w.sim.log().Clear();
    const int rewardedLoads = w.Loads(w.ads->LovinRewarded);
    RewardCounter reward;

    w.ads->ShowInterstitial();
    w.ads->ShowInterstitial(reward.Delegate());
    w.ads->ShowMediumBanner();
    w.ads->ResetBanner2Pos(engine::AdScreenPosition::BottomCenter);
    EXPECT_EQ(w.sim.log().entries().size(), 0u);
    // This one says that it is offline; the calls above return without a line, so the log had to
    // be checked before it.
    w.ads->ShowAdmobInterstitial();
    EXPECT_EQ(w.Lines("Tavo >> Admob:iad:ShowCall:Offline"), 1);

    w.ads->ShowRewardedVideo(reward.Delegate());
    EXPECT_TRUE(w.popup->activeSelf());
    EXPECT_EQ(w.Lines("Reward AppLovin Show Call"), 0);
    EXPECT_EQ(w.Loads(w.ads->LovinRewarded), rewardedLoads);  // nothing is retried offline
    EXPECT_FALSE(w.services.isAdShowing());
    w.Run(2);
    EXPECT_EQ(reward.paid, 0);
}

TEST(AdsManagerGateTest, SwitchedOffFormatsStayQuiet) {
    AdsWorld w;  // every switch off
    w.StartUp();
    w.sim.log().Clear();
    w.ads->ShowInterstitial();
    w.ads->ShowMediumBanner();
    w.ads->ShowAdmobInterstitial();
    EXPECT_EQ(w.sim.log().entries().size(), 0u);
    EXPECT_EQ(w.Loads(w.ads->LovinInterstitial), 0);
    EXPECT_FALSE(w.services.isAdShowing());

    // No switch gates the rewarded video.
    RewardCounter reward;
    w.ads->ShowRewardedVideo(reward.Delegate());
    EXPECT_TRUE(w.services.isAdShowing());
}

TEST(AdsManagerGateTest, InterstitialWithoutAReadyAdLogsAndAsksForALoad) {
    Options o;
    o.remote = Switches({"AdInter"});
    o.behaviour.interstitial.latencySeconds = 30;  // still loading when asked for
    AdsWorld w(o);
    w.StartUp();
    w.sim.log().Clear();
    w.ads->ShowInterstitial();
    EXPECT_EQ(w.Lines("Inters AppLovin Show Call"), 1);
    EXPECT_EQ(w.Lines("Inters AppLovin Not Loaded"), 1);
    EXPECT_EQ(w.Lines("Load Inters AppLovin"), 1);
    EXPECT_FALSE(w.services.isAdShowing());
    // The flag makes the next return to the game skip its app-open ad. Nothing was shown here, so
    // it must stay down or that ad would be lost.
    EXPECT_FALSE(Ads_Manager::OppenApp_Not_Shown);
}

// ---- rewards ----

TEST(AdsManagerRewardTest, AWatchedRewardedVideoPaysItsCallerExactlyOnce) {
    Options o;
    o.behaviour.rewarded.countdownSeconds = 5;
    AdsWorld w(o);
    w.StartUp();
    RewardCounter reward;
    w.ads->ShowRewardedVideo(reward.Delegate());
    ASSERT_TRUE(w.services.isAdShowing());
    EXPECT_TRUE(Ads_Manager::OppenApp_Not_Shown);
    // The countdown runs on real time: at scale 0 it still finishes within 5.2 s, and the close
    // then pays.
    engine::Time::setTimeScale(0);  // the HUD may have paused behind the ad
    w.Run(5.2);
    EXPECT_EQ(reward.paid, 0);  // not before the ad is closed
    ASSERT_TRUE(w.CloseAd());
    // Paid within the close itself, with no frame needed, and the close puts the paused game back
    // to scale 1.
    EXPECT_EQ(reward.paid, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // The next ad loads; nothing pays the old request again, not even a second start of the SDKs.
    w.ads->InitializeMaxlovin();
    w.Run(1);
    EXPECT_EQ(reward.paid, 1);
    EXPECT_EQ(w.Lines("Rewarded ad received reward"), 1);
    EXPECT_EQ(w.Lines("Rewarded ad loaded"), 2);
}

TEST(AdsManagerRewardTest, AnAdClosedWithoutItsRewardPaysNobodyAndTheNextPaysOnlyItsOwnCaller) {
    Options o;
    o.behaviour.rewarded.rewardGranted = false;
    AdsWorld w(o);
    w.StartUp();
    RewardCounter first, second;
    w.ads->ShowRewardedVideo(first.Delegate());
    ASSERT_TRUE(w.CloseAd());
    EXPECT_EQ(w.Lines("Rewarded ad dismissed"), 1);
    // Set whether or not the reward was earned: it depends on the ad having been shown, not on the
    // payment.
    EXPECT_TRUE(Ads_Manager::OppenApp_Not_Shown);
    EXPECT_EQ(first.paid, 0);

    engine::AdBehaviour pays = w.services.behaviour();
    pays.rewarded.rewardGranted = true;
    pays.rewarded.countdownSeconds = 2;
    w.services.SetBehaviour(pays);
    w.Run(1);  // the reload after the dismissal
    // The first caller's request ended with its ad. If it were kept, a later reward could go to
    // it, which is what first.paid staying 0 rules out.
    w.ads->ShowRewardedVideo(second.Delegate());
    w.Run(1);
    ASSERT_TRUE(w.CloseAd());  // skipped halfway: pays nobody
    EXPECT_EQ(second.paid, 0);
    w.Run(1);
    w.ads->ShowRewardedVideo(second.Delegate());
    // 2.1 s passes the 2 s countdown; the 1 s before the earlier close did not. The same counter
    // was handed over twice, so a total of 1 also shows that the skipped request was not paid
    // along with this one.
    w.Run(2.1);
    ASSERT_TRUE(w.CloseAd());
    EXPECT_EQ(first.paid, 0);
    EXPECT_EQ(second.paid, 1);
}

TEST(AdsManagerRewardTest, NoRewardIsEverPaidWhenLoadsFail) {
    Options o;
    o.behaviour.rewarded.fill = false;
    AdsWorld w(o);
    w.StartUp();
    RewardCounter reward;
    for (int i = 0; i < 3; ++i) {
        w.ads->ShowRewardedVideo(reward.Delegate());
        EXPECT_TRUE(w.popup->activeSelf());
        EXPECT_FALSE(w.services.isAdShowing());
        // Five seconds outlast the pop-up's one second, so the check at the top of the loop sees a
        // pop-up raised by its own call.
        w.Run(5);
    }
    EXPECT_EQ(w.Lines("Reward AppLovin Not Loaded"), 3);
    // At least, not exactly: the scheduled retries fail as well, besides the loads these calls ask
    // for.
    EXPECT_GE(w.Lines("Rewarded ad failed to load with error code: NoFill"), 3);
    EXPECT_EQ(reward.paid, 0);
}

TEST(AdsManagerRewardTest, ARewardForACallerThatIsGonePaysNothing) {
    AdsWorld w;
    w.StartUp();
    engine::GameObject* panel = w.sim.world().CreateGameObject("Panel");
    int paid = 0;
    // The delegate is tied to the panel. The SDK's reward still arrives and is logged, but the
    // call is dropped because its owner is gone.
    w.ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(panel, [&paid] { ++paid; }));
    w.sim.world().Destroy(panel);
    w.Frame();
    ASSERT_TRUE(w.CloseAd());
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(w.Lines("Rewarded ad received reward"), 1);
}

TEST(AdsManagerRewardTest, TheRewardedInterstitialPaysOnDismissalBeforeItsDismissLine) {
    Options o;
    o.remote = Switches({"AdInter"});
    AdsWorld w(o);
    w.StartUp();
    RewardCounter reward;
    // Number of log entries when the reward came in. Entry lineAtReward - 1 is then the last line
    // written before it, and entries from lineAtReward on were written after it.
    std::size_t lineAtReward = 0;
    w.ads->ShowInterstitial(Ads_Manager::RewardUserDelegate([&] {
        ++reward.paid;
        lineAtReward = w.sim.log().entries().size();
    }));
    EXPECT_FALSE(Ads_Manager::OppenApp_Not_Shown);  // only its dismissal sets it
    // Up while a rewarded request waits for its dismissal, which pays and clears it.
    EXPECT_TRUE(Ads_Manager::interReward);
    ASSERT_TRUE(w.CloseAd());
    EXPECT_EQ(reward.paid, 1);
    EXPECT_FALSE(Ads_Manager::interReward);
    EXPECT_TRUE(Ads_Manager::OppenApp_Not_Shown);
    const auto& lines = w.sim.log().entries();
    ASSERT_LT(lineAtReward, lines.size());
    EXPECT_EQ(lines[lineAtReward - 1].text, "Give Reward On Inter Dismissed");
    bool dismissAfter = false;
    for (std::size_t i = lineAtReward; i < lines.size(); ++i) dismissAfter |= lines[i].text == "Interstitial dismissed";
    EXPECT_TRUE(dismissAfter);
}

TEST(AdsManagerRewardTest, ARewardedInterstitialThatCannotShowPaysNoLaterInterstitial) {
    Options o;
    o.remote = Switches({"AdInter", "AdmobIntertital"});
    AdsWorld w(o);
    w.StartUp();
    RewardCounter reward;
    w.ads->ShowAdmobInterstitial();  // the screen is taken
    // The second network's ad holds the screen, so this show fails. The failure must clear
    // interReward; left up, the plain interstitial further down would pay this caller on its
    // dismissal.
    w.ads->ShowInterstitial(reward.Delegate());
    w.Run(0.2);
    EXPECT_EQ(w.Lines("Interstitial failed to display with error code: FullscreenAdAlreadyShowing"), 1);
    EXPECT_FALSE(Ads_Manager::interReward);
    ASSERT_TRUE(w.CloseAd());
    w.Run(1);
    w.ads->ShowInterstitial();
    ASSERT_TRUE(w.CloseAd());
    EXPECT_EQ(reward.paid, 0);
    EXPECT_EQ(w.Lines("Give Reward On Inter Dismissed"), 0);
}

TEST(AdsManagerRewardTest, AnInterstitialPutsTheTimeScaleBackToOneOnClose) {
    Options o;
    o.remote = Switches({"AdInter"});
    AdsWorld w(o);
    w.StartUp();
    w.ads->ShowInterstitial();
    ASSERT_TRUE(w.services.isAdShowing());
    EXPECT_TRUE(Ads_Manager::OppenApp_Not_Shown);
    // Changed while the ad is up: the scale stays at 0 as long as the ad shows, and the close sets
    // it to 1.
    engine::Time::setTimeScale(0);
    w.Run(0.5);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(w.CloseAd());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(w.ads->IsInterstitialClosed);
    w.Run(1);
    EXPECT_EQ(w.Lines("Interstitial loaded"), 2);  // the next one is on its way at once
}

// ---- the SDK start ----

TEST(AdsManagerStartTest, TheSdksStartOnceAfterTheFetchWhateverCallsFollow) {
    AdsWorld w;
    // One frame is too early for the fetch to have answered, and the SDKs wait for it.
    w.Frame();
    EXPECT_EQ(w.services.mediationAds().RequestCount("init", ""), 0);
    w.StartUp();
    // Start-up has already made the one real start; these further calls are ignored, so the counts
    // and lines below stay at one.
    w.ads->InitializeMaxlovin();
    w.ads->InitializeMaxlovin();
    w.Run(1);
    EXPECT_EQ(w.services.mediationAds().RequestCount("init", ""), 1);
    EXPECT_EQ(w.services.secondAdNetwork().RequestCount("init", ""), 1);
    EXPECT_EQ(w.Lines("Initial Max AppLovin"), 1);
    EXPECT_EQ(w.Lines("InitSuccess"), 1);
    EXPECT_EQ(w.Lines("Tavo >> Admob:Initialized"), 1);
    EXPECT_EQ(w.Lines("Initial Reward AppLovin"), 1);
    EXPECT_TRUE(w.services.mediationAds().hasUserConsent());
}

TEST(AdsManagerStartTest, OfflineAtStartUpTheRewardedVideoStillPaysOnceTheNetworkIsBack) {
    Options o;
    o.online = false;
    AdsWorld w(o);
    w.StartUp();
    // The SDK starts without a network; only the loads are held back, so nothing has to be started
    // again later.
    EXPECT_EQ(w.Lines("InitSuccess"), 1);
    EXPECT_EQ(w.Loads(w.ads->LovinRewarded), 0);  // nothing loads offline
    EXPECT_EQ(w.services.mediationAds().FindBanner(w.ads->LovinBanner), nullptr);

    AdsWorld::SetOnline(true);
    RewardCounter reward;
    w.ads->ShowRewardedVideo(reward.Delegate());  // no ad yet: asks for one
    EXPECT_TRUE(w.popup->activeSelf());
    w.Run(1);
    w.ads->ShowRewardedVideo(reward.Delegate());
    ASSERT_TRUE(w.CloseAd());
    EXPECT_EQ(reward.paid, 1);

    w.remote->AdInter = true;  // as a cached configuration would have it
    engine::Time::setTimeScale(0);
    // The first call finds no ad and asks for one, the second shows it. Both are needed, since the
    // offline start loaded nothing.
    w.ads->ShowInterstitial();
    w.Run(1);
    w.ads->ShowInterstitial();
    ASSERT_TRUE(w.CloseAd());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(AdsManagerStartTest, ConsentSeamHoldsTheStartUntilConsentIsStored) {
    struct Case {
        const char* name;
        bool consentBefore;      // stored by an earlier run
        bool acceptAfterFetch;   // the splash's accept comes once the fetch has answered
        bool started;
    } cases[] = {
        {"earlier consent", true, false, true},
        {"accept after the fetch", false, true, true},
        {"no accept", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options o;
        o.waitForConsent = true;
        AdsWorld w(o);
        // Stored after the world is built and before start-up runs, so it is there when the fetch
        // answers.
        if (c.consentBefore) engine::Prefs().SetInt("ConsentAd", 1);
        w.StartUp();
        if (c.acceptAfterFetch) {
            EXPECT_EQ(w.services.mediationAds().RequestCount("init", ""), 0);
            engine::Prefs().SetInt("ConsentAd", 1);
            w.ads->OnConsentAccepted();
            w.ads->OnConsentAccepted();
            w.Run(1);
        }
        // Without an accept the start stays held: neither SDK is asked to start and no consent is
        // passed on.
        EXPECT_EQ(w.ads->adSdksStarted(), c.started);
        EXPECT_EQ(w.services.mediationAds().RequestCount("init", ""), c.started ? 1 : 0);
        EXPECT_EQ(w.services.secondAdNetwork().RequestCount("init", ""), c.started ? 1 : 0);
        EXPECT_EQ(w.services.mediationAds().hasUserConsent(), c.started);
    }
}

// ---- banners, the medium rectangle and the pop-up ----

TEST(AdsManagerBannerTest, ResetBannerPosMovesBannerOneUnlessItIsAdaptive) {
    for (bool adaptive : {false, true}) {
        SCOPED_TRACE(adaptive);
        Options o;
        o.remote = adaptive ? Switches({"AdBanner", "AdBannerAdaptive"}) : Switches({"AdBanner"});
        AdsWorld w(o);
        w.StartUp();
        const engine::AdViewState* banner = w.services.mediationAds().FindBanner(w.ads->LovinBanner);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->position, engine::AdScreenPosition::TopCenter);
        EXPECT_EQ(banner->width, adaptive ? 0.0f : 300.0f);
        EXPECT_EQ(banner->extraParameters.at("adaptive_banner"), adaptive ? "true" : "false");
        // An adaptive banner has width 0 and does not move: the call returns without a line. A
        // fixed one is 300 wide, moves from TopCenter to BottomRight and logs it. The banner
        // pointer sees the live state, so it need not be looked up again.
        w.ads->ResetBannerPos(engine::AdScreenPosition::BottomRight);
        EXPECT_EQ(banner->position, adaptive ? engine::AdScreenPosition::TopCenter : engine::AdScreenPosition::BottomRight);
        EXPECT_EQ(w.Lines("Show Banner on New Position"), adaptive ? 0 : 1);
    }
}

TEST(AdsManagerBannerTest, TheMediumRectangleShowsAtItsPositionOnlyOnceLoaded) {
    Options o;
    o.remote = Switches({"AdMrec"});
    AdsWorld w(o);
    w.Run(0.3);
    w.ads->ShowMediumBanner();  // not loaded yet
    EXPECT_EQ(w.Lines("Show MRec AppLovin"), 0);
    w.StartUp();
    const engine::AdViewState* mrec = w.services.mediationAds().FindMRec(w.ads->LovinMRec);
    ASSERT_NE(mrec, nullptr);
    // Loading alone does not bring it on screen; ShowMediumBanner places and shows it,
    // HideMediumBanner takes it off.
    EXPECT_FALSE(mrec->visible);
    w.ads->ShowMediumBanner();
    EXPECT_TRUE(mrec->visible);
    EXPECT_EQ(mrec->position, engine::AdScreenPosition::BottomLeft);
    EXPECT_EQ(w.Lines("Show MRec on New Position"), 1);
    w.ads->HideMediumBanner();
    EXPECT_FALSE(mrec->visible);
}

// The second request starts the wait over. Asked at 0 s and 0.5 s, the first would end at 1.0 s,
// yet the pop-up is still up at 1.4 s; the second ends at 1.5 s and the pop-up is gone by 1.6 s.
TEST(AdsManagerPopupTest, ASecondRequestKeepsThePopupUpForASecondAfterIt) {
    Options o;
    o.behaviour.rewarded.fill = false;
    AdsWorld w(o);
    w.ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate([] {}));  // nothing loaded yet
    EXPECT_TRUE(w.popup->activeSelf());
    w.Run(0.5);
    w.ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate([] {}));
    w.Run(0.9);
    EXPECT_TRUE(w.popup->activeSelf());
    w.Run(0.2);
    EXPECT_FALSE(w.popup->activeSelf());
}

}  // namespace
