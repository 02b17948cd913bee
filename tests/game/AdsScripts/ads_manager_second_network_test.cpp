// The second network behind the ad manager: the adapter hook that switches it on, its banner,
// its interstitial with every answer a load can give, the app-open expiry and its paid lines.
#include <gtest/gtest.h>

#include "tests/game/AdsScripts/ads_test_world.h"

using namespace adstest;

namespace {

// The adapter's name must contain MobileAds in exactly this case: GoogleMobileAdsAdapter counts,
// mobileads and MOBILEADS do not. One match that is ready is enough, even beside another adapter.
TEST(SecondNetworkTest, OnlyAReadyAdapterNamedMobileAdsSwitchesTheNetworkOn) {
    struct Case {
        const char* name;
        std::vector<engine::AdapterBehaviour> adapters;
        bool on;
    } cases[] = {
        {"ready", {{"Other", true, "Ready"}, {"GoogleMobileAdsAdapter", true, "Ready"}}, true},
        {"other letter case", {{"mobileads", true, "Ready"}, {"MOBILEADS", true, "Ready"}}, false},
        {"not ready", {{"MobileAds", false, "Timeout"}}, false},
        {"no such adapter", {{"Unity", true, "Ready"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options o;
        o.remote = Switches({"AdmobIntertital"});
        o.behaviour.secondAdapters = c.adapters;
        AdsWorld w(o);
        w.StartUp();
        EXPECT_EQ(w.ads->isAdmobInitialized, c.on);
        EXPECT_EQ(w.Lines("Tavo >> Admob consent is send"), c.on ? 1 : 0);
        // The interstitial's first load hangs on the hook as well: no ready adapter, no request.
        EXPECT_EQ(w.services.secondAdNetwork().RequestCount("load", "admob-inter"), c.on ? 1 : 0);
    }
    // The lambda is called on the spot to build the options. The line checked below puts the
    // adapter's status text before its name.
    AdsWorld w([] {
        Options o;
        o.behaviour.secondAdapters = {{"MobileAds", false, "Timeout"}};
        return o;
    }());
    w.StartUp();
    EXPECT_EQ(w.Lines("Tavo >> Adapter: Timeout not ready.Name=MobileAds"), 1);
}

TEST(SecondNetworkTest, TheBannerLoadsHiddenWhenBannersAreNotShownAndAsksOnlyOnceAtATime) {
    Options o;
    o.remote = Switches({"AdBanner"});
    o.isAdmobBanner = true;
    o.isShowBanner = false;
    // A full second on its way, so that the state between the request and the answer can be seen:
    // 0.5 s finds it Loading, 1.5 s finds it Loaded.
    o.behaviour.secondBanner.latencySeconds = 1.0;
    AdsWorld w(o);
    w.Run(0.5);  // the hook has asked; the answer is still on its way
    ASSERT_TRUE(w.ads->banner);
    EXPECT_EQ(Ads_Manager::smallBannerStatus, AdLoadingStatus::Loading);
    // A second call while Loading is turned away with this line and sends nothing, which the
    // single request counted further down confirms.
    w.ads->LoadAdmobSmallBanner();
    EXPECT_EQ(w.Lines("Tavo >> Admob:smallBanner: No Request Generated"), 1);
    w.Run(1.0);
    EXPECT_EQ(Ads_Manager::smallBannerStatus, AdLoadingStatus::Loaded);
    EXPECT_TRUE(Ads_Manager::isSmallBannerLoaded);
    EXPECT_TRUE(w.ads->banner->isLoaded());
    // With isShowBanner off the load still goes ahead; the loaded banner is just kept hidden.
    EXPECT_FALSE(w.ads->banner->isVisible());
    EXPECT_EQ(w.services.secondAdNetwork().RequestCount("load", "admob-banner"), 1);
    // The mediation banners stay out of it.
    EXPECT_EQ(w.services.mediationAds().FindBanner(w.ads->LovinBanner), nullptr);

    // Disabled: the banner goes and the shared state with it.
    w.root->SetActive(false);
    // The status and the loaded flag are static and would outlive the component, so a later
    // manager would take a banner that is gone for a loaded one.
    EXPECT_FALSE(w.ads->banner);
    EXPECT_EQ(Ads_Manager::smallBannerStatus, AdLoadingStatus::NotLoaded);
    EXPECT_FALSE(Ads_Manager::isSmallBannerLoaded);
    EXPECT_EQ(w.Lines("Tavo >> Admob:smallBanner : Destroyed"), 1);
}

TEST(SecondNetworkTest, TheSceneBannerPositionMapsOntoTheNetworksOwnNumbers) {
    struct Case {
        BannerPos pos;
        engine::SecondAdPosition expected;
    } cases[] = {{BannerPos::Top, engine::SecondAdPosition::Top},
                 {BannerPos::Bottom, engine::SecondAdPosition::Bottom},
                 {BannerPos::TopLeft, engine::SecondAdPosition::TopLeft},
                 {BannerPos::BottomRight, engine::SecondAdPosition::BottomRight},
                 {static_cast<BannerPos>(9), engine::SecondAdPosition::Top}};
    for (const Case& c : cases) {
        AdsWorld w;
        w.root->SetActive(false);
        engine::GameObject* go = w.sim.world().CreateGameObject("Another");
        // Inactive before the component is added, so that the scene fields can be set before the
        // manager starts up. The mapped values are there as soon as it is activated, with no frame
        // in between.
        go->SetActive(false);
        Ads_Manager* copy = go->AddComponent<Ads_Manager>();
        copy->_AdmobBannerPos = c.pos;
        copy->_AdmobBannerSize = BannerSize::LeaderBoard;
        go->SetActive(true);
        // A value outside the enum, such as 9, falls back to Top.
        EXPECT_EQ(copy->AdmobBannerPos, c.expected) << static_cast<int>(c.pos);
        EXPECT_EQ(copy->bannerSize, engine::SecondAdSize::Leaderboard());
    }
    EXPECT_EQ(static_cast<int>(engine::SecondAdPosition::Bottom), 1);
}

// An error and an empty answer end in the same status, NoInventory; only the log line tells them
// apart. The empty answer wins over fill being on.
TEST(SecondNetworkTest, EveryInterstitialAnswerLeavesItsStatusAndLine) {
    struct Case {
        const char* name;
        bool fill;
        bool empty;
        AdLoadingStatus status;
        const char* line;
    } cases[] = {
        {"an ad", true, false, AdLoadingStatus::Loaded, "Tavo >> Admob:Interstitial Ad loaded."},
        {"an error", false, false, AdLoadingStatus::NoInventory,
         "Tavo >> Admob:Interstitial Ad failed to load with error: No fill"},
        {"neither", true, true, AdLoadingStatus::NoInventory, "Tavo >> Admob:Interstitial Ad failed to load."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options o;
        o.remote = Switches({"AdmobIntertital"});
        o.behaviour.secondInterstitial.fill = c.fill;
        o.behaviour.secondInterstitial.emptyAnswer = c.empty;
        AdsWorld w(o);
        w.StartUp();
        EXPECT_EQ(Ads_Manager::iAdStatus, c.status);
        EXPECT_EQ(w.Lines(c.line), 1);
        EXPECT_EQ(w.ads->IsInterstitialAdAvailable(), c.fill && !c.empty);

        // A show finds it, or says there is nothing and asks again.
        w.ads->LoadAdmobInterstitial();  // nothing while one can still be shown
        // Counted before the show, which may send a request of its own. After a failed load the
        // extra call goes out, giving 2; with an ad in hand it is dropped, giving 1.
        const int loads = w.services.secondAdNetwork().RequestCount("load", "admob-inter");
        EXPECT_EQ(loads, c.status == AdLoadingStatus::Loaded ? 1 : 2);
        w.ads->ShowAdmobInterstitial();
        EXPECT_EQ(w.services.isAdShowing(), c.status == AdLoadingStatus::Loaded);
        EXPECT_EQ(w.Lines("Tavo >> Admob:Interstitial Ad No Inventory."), c.status == AdLoadingStatus::Loaded ? 0 : 1);
    }
}

TEST(SecondNetworkTest, PaidLinesKeepTheirFormWithoutTheClosingParenthesis) {
    Options o;
    o.remote = Switches({"AdmobIntertital", "AdAppopen", "AdmobAppOpen", "FirstAppOpen"});
    o.behaviour.secondInterstitial.revenue = 0.0125;
    AdsWorld w(o);
    w.StartUp();  // ad 1's first load shows it at once
    ASSERT_TRUE(w.services.isAdShowing());
    EXPECT_EQ(w.Lines("FirstOpen AppOpen Ad"), 2);  // ad 1's line, and ad 2's which contains it
    EXPECT_EQ(w.Lines("FirstOpen AppOpen Ad2"), 1);
    EXPECT_EQ(w.Lines("Tavo >> Admob: AppOpen Ad2:ShowCall"), 1);  // asked, while ad 1 is up
    EXPECT_EQ(w.Lines("App open ad received a paid event. (currency: USD, value: 10000"), 1);
    w.CloseAd();
    EXPECT_EQ(w.Lines("Tavo >> Admob: AppOpen Ad : closed : "), 1);
    EXPECT_FALSE(Ads_Manager::OppenApp_Not_Shown);  // no app-open event sets it

    w.ads->ShowAdmobInterstitial();
    w.Run(0.2);
    const auto& lines = w.sim.log().entries();
    bool found = false;
    // Compared whole, not with Lines, which also counts a line that merely contains the text: a
    // closing parenthesis at the end would slip past it. The value is in millionths, so 0.0125
    // reads 12500.
    for (const engine::LogEntry& e : lines)
        found |= e.text == "Interstitial ad received a paid event. (currency: USD, value: 12500";
    EXPECT_TRUE(found);
    EXPECT_EQ(w.services.analytics().Count("ad_impression"), 0);  // this network reports nothing
}

// The expiry itself is already too late: one millisecond before it the ad is available, at it the
// ad is gone. Both ads loaded in start-up are gone at that moment.
TEST(SecondNetworkTest, AnAppOpenAdLoadedExactlyFourHoursAgoIsGone) {
    Options o;
    o.remote = Switches({"AdAppopen", "AdmobAppOpen"});
    AdsWorld w(o);
    w.StartUp();
    ASSERT_TRUE(w.ads->IsAppOpenAdAvailable());
    ASSERT_TRUE(w.ads->IsAppOpenAdAvailable2());
    // Taken from the manager rather than worked out, so the check lands on the exact instant
    // whenever the load was answered.
    const engine::WallTime expiry = w.ads->appOpenExpireTime;
    // Local time is what the expiry reads; the fake clock is at UTC.
    w.clock->Set(expiry - std::chrono::milliseconds{1});
    EXPECT_TRUE(w.ads->IsAppOpenAdAvailable());
    w.clock->Set(expiry);
    EXPECT_FALSE(w.ads->IsAppOpenAdAvailable());
    EXPECT_FALSE(w.ads->IsAppOpenAdAvailable2());

    // Ad 1's show replaces it; ad 2's only says so.
    const int loads1 = w.services.secondAdNetwork().RequestCount("load", "admob-open-1");
    const int loads2 = w.services.secondAdNetwork().RequestCount("load", "admob-open-2");
    w.ads->ShowAdmobAppOpenAd();
    w.ads->ShowAdmobAppOpenAd2();
    EXPECT_EQ(w.Lines("Tavo >> Admob: AppOpen Ad: No Ad Loaded"), 1);
    EXPECT_EQ(w.Lines("Tavo >> Admob: AppOpen Ad2: No Ad Loaded"), 1);
    EXPECT_EQ(w.services.secondAdNetwork().RequestCount("load", "admob-open-1"), loads1 + 1);
    EXPECT_EQ(w.services.secondAdNetwork().RequestCount("load", "admob-open-2"), loads2);
    EXPECT_FALSE(w.services.isAdShowing());
}

// At 1024 MB the network still starts, so being initialized does not mean that its ads may be
// used. The gate sits in the show and load calls, which return before writing even a line.
TEST(SecondNetworkTest, TheMemoryGateSilencesEveryCallOfTheNetwork) {
    Options o;
    o.memoryMB = 1024;
    o.remote = Switches({"AdmobIntertital", "AdAppopen", "AdmobAppOpen", "AdBanner"});
    o.isAdmobBanner = true;
    AdsWorld w(o);
    w.StartUp();
    EXPECT_TRUE(w.ads->isAdmobInitialized);
    // Start-up writes lines of its own; they are cleared so that zero entries speaks for the five
    // calls below.
    w.sim.log().Clear();
    w.ads->ShowAdmobInterstitial();
    w.ads->ShowAdmobAppOpenAd();
    w.ads->ShowAdmobAppOpenAd2();
    w.ads->ShowAdmobSmallBanner();
    w.ads->LoadAdmobInterstitial();
    EXPECT_EQ(w.sim.log().entries().size(), 0u);
    // Counts from the start of the run, so start-up sent no load past the gate either.
    EXPECT_EQ(w.services.secondAdNetwork().RequestCount("load", "admob-inter"), 0);
    EXPECT_EQ(w.services.secondAdNetwork().RequestCount("load", "admob-open-1"), 0);
}

}  // namespace
