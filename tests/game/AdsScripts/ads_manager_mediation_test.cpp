// The mediation formats behind the ad manager: load retries on their schedule while the
// behaviour file makes loads fail, the banners' shared events, the revenue report of every paid
// impression and the interstitial spacing test.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/prefs.h"
#include "tests/game/AdsScripts/ads_test_world.h"

using namespace adstest;

namespace {

// Frames until the unit's load count reaches `count`.
bool RunUntilLoads(AdsWorld& w, const std::string& unit, int count) {
    // Gives up after 200 frames, so a load that never comes fails the caller's check. A count that
    // jumps past the wanted one is a failure too.
    for (int i = 0; i < 200 && w.Loads(unit) < count; ++i) w.Frame();
    return w.Loads(unit) == count;
}

// Seconds between consecutive load requests of a unit, watched frame by frame from the frame
// of the latest one.
std::vector<double> LoadGaps(AdsWorld& w, const std::string& unit, int gaps, double maxSeconds) {
    // Time starts at zero on the call, so the first gap is only right if the latest load came in
    // the frame just run. RunUntilLoads, or a close that loads at once, puts the test at that
    // point.
    std::vector<double> out;
    int seen = w.Loads(unit);
    double last = 0, t = 0;
    // Time is added up from frames. When maxSeconds runs out first, the list comes back short and
    // ExpectGaps fails on its size.
    while (static_cast<int>(out.size()) < gaps && t < maxSeconds) {
        w.Frame();
        t += kFrame;
        const int now = w.Loads(unit);
        if (now == seen) continue;
        seen = now;
        out.push_back(t - last);
        last = t;
    }
    return out;
}

// Each gap is the retry delay plus the frame or two the failed answer takes to arrive.
void ExpectGaps(const std::vector<double>& gaps, const std::vector<double>& delays) {
    // Must come first: the loop reads delays by the index of gaps. A failed ASSERT leaves only
    // this helper; the calling test goes on.
    ASSERT_EQ(gaps.size(), delays.size());
    for (std::size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], delays[i], 0.11) << "gap " << i;
}

// No latency, so the measured gaps are almost wholly the retry delay. With nullptr no switch is
// turned on, which is enough for the rewarded video: no switch gates it.
Options FailingLoads(const char* remoteSwitch) {
    Options o;
    if (remoteSwitch) o.remote = Switches({remoteSwitch});
    o.behaviour.interstitial.fill = false;
    o.behaviour.rewarded.fill = false;
    o.behaviour.interstitial.latencySeconds = 0;
    o.behaviour.rewarded.latencySeconds = 0;
    return o;
}

// The delay after failure n is 2 to the power n seconds, held at 64 from the sixth on. Eight gaps
// need nine loads and 254 s in total, well inside the 400 s limit.
TEST(AdsManagerRetryTest, RewardedLoadsRetryOnTheDoublingScheduleUpToAMinute) {
    AdsWorld w(FailingLoads(nullptr));
    ASSERT_TRUE(RunUntilLoads(w, w.ads->LovinRewarded, 1));
    const std::vector<double> gaps = LoadGaps(w, w.ads->LovinRewarded, 8, 400);
    ExpectGaps(gaps, {2, 4, 8, 16, 32, 64, 64, 64});
    w.Run(0.1);  // the ninth answer
    EXPECT_EQ(w.ads->rewardedRetryAttempt, 9);
    EXPECT_EQ(w.Lines("Rewarded ad failed to load with error code: NoFill"), 9);
}

TEST(AdsManagerRetryTest, ASuccessfulLoadStartsTheInterstitialScheduleAgain) {
    AdsWorld w(FailingLoads("AdInter"));
    ASSERT_TRUE(RunUntilLoads(w, w.ads->LovinInterstitial, 1));
    // Five loads have failed once the last answer is in, so the delay now waiting is the fifth, 32
    // s.
    ExpectGaps(LoadGaps(w, w.ads->LovinInterstitial, 4, 100), {2, 4, 8, 16});
    w.Run(0.1);
    EXPECT_EQ(w.ads->interstitialRetryAttempt, 5);

    engine::AdBehaviour fills = w.services.behaviour();
    fills.interstitial.fill = true;
    w.services.SetBehaviour(fills);
    w.Run(32.2);  // the sixth load, 32 s after the fifth failure, succeeds
    EXPECT_EQ(w.Lines("Interstitial loaded"), 1);
    EXPECT_EQ(w.ads->interstitialRetryAttempt, 0);

    // Shown and closed: the next load fails and waits 2 s again.
    w.ads->ShowInterstitial();
    // Changed while the ad is up, so the loaded ad is still shown and only the next request fails.
    fills.interstitial.fill = false;
    w.services.SetBehaviour(fills);
    // The close asks for the next ad within the call, with no frame in between, so the count must
    // be read before it. That also lets LoadGaps start from the right frame below.
    const int before = w.Loads(w.ads->LovinInterstitial);
    ASSERT_TRUE(w.CloseAd());
    EXPECT_EQ(w.Loads(w.ads->LovinInterstitial), before + 1);
    ExpectGaps(LoadGaps(w, w.ads->LovinInterstitial, 1, 10), {2});
}

TEST(AdsManagerRetryTest, ARetryFindsItsGatesAgainAndStopsWhenOneIsShut) {
    struct Case {
        const char* name;
        bool switchOff;
        bool offline;
    } cases[] = {{"AdInter switched off", true, false}, {"offline", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w(FailingLoads("AdInter"));
        // Long enough for the first load to fail and its retry to be set for 2 s later, short
        // enough that the retry has not run when the gate is shut.
        w.Run(0.5);
        ASSERT_EQ(w.Loads(w.ads->LovinInterstitial), 1);
        if (c.switchOff) w.remote->AdInter = false;
        if (c.offline) AdsWorld::SetOnline(false);
        // Ten seconds would cover the retries after 2 s and a further 4 s. The first one finds the
        // gate shut, makes no request and sets no further retry, so nothing is pending afterwards.
        w.Run(10);
        EXPECT_EQ(w.Loads(w.ads->LovinInterstitial), 1);
        EXPECT_FALSE(w.ads->IsInvoking("LoadInterstitial"));
    }
}

TEST(AdsManagerBannerEventsTest, BannerOneLoadsThenBannerTwoFailsAndBothFlagsFall) {
    Options o;
    o.remote = Switches({"AdBanner", "AdBanner2"});
    o.isDoubleBannerBanner = true;
    o.isShowBanner = true;
    // Set per unit, as a tester would in the behaviour file.
    engine::AdUnitBehaviour failsLater;
    failsLater.fill = false;
    failsLater.latencySeconds = 0.6;
    o.behaviour.units["8b41e6d0c2f7a935"] = failsLater;
    AdsWorld w(o);
    ASSERT_EQ(w.ads->LovinBanner2, "8b41e6d0c2f7a935");
    w.Run(0.7);  // the fetch, the start and banner 1's answer
    EXPECT_TRUE(w.ads->isBannerShowing);
    EXPECT_TRUE(w.ads->isBanner2Showing);  // one banner's load sets both flags
    // Banner 2 has not answered yet, so both lines come from banner 1's single load. The failure
    // below is likewise written twice.
    EXPECT_EQ(w.Lines("Banner ad loaded"), 2);
    EXPECT_TRUE(w.services.mediationAds().FindBanner(w.ads->LovinBanner)->visible);
    w.Run(1);
    EXPECT_FALSE(w.ads->isBannerShowing);
    EXPECT_FALSE(w.ads->isBanner2Showing);
    EXPECT_EQ(w.Lines("Banner ad failed to load with error code: NoFill"), 2);

    const engine::AdViewState* banner2 = w.services.mediationAds().FindBanner(w.ads->LovinBanner2);
    ASSERT_NE(banner2, nullptr);
    EXPECT_EQ(banner2->extraParameters.at("adaptive_banner"), "true");
    EXPECT_TRUE(banner2->hasBackground);
    w.ads->ResetBanner2Pos(engine::AdScreenPosition::BottomCenter);
    EXPECT_EQ(banner2->position, engine::AdScreenPosition::TopCenter);
    EXPECT_EQ(w.Lines("Show Banner2 on New Position"), 0);
}

TEST(AdsManagerRevenueTest, EveryPaidImpressionIsReportedOnceWithItsSixParameters) {
    struct Case {
        const char* format;
        std::function<void(AdsWorld&)> pay;
        std::string Ads_Manager::*unit;
    } cases[] = {
        {"BANNER", [](AdsWorld&) {}, &Ads_Manager::LovinBanner},  // paid as it loads on screen
        {"MREC", [](AdsWorld& w) { w.ads->ShowMediumBanner(); }, &Ads_Manager::LovinMRec},
        {"INTER", [](AdsWorld& w) { w.ads->ShowInterstitial(); }, &Ads_Manager::LovinInterstitial},
        {"REWARDED", [](AdsWorld& w) { w.ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate([] {})); },
         &Ads_Manager::LovinRewarded},
        {"APPOPEN", [](AdsWorld& w) { w.ads->ShowAppOpen(); }, &Ads_Manager::LovinAppOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        Options o;
        o.remote = Switches({"AdInter", "AdMrec", "AdAppopen"});
        // Only for its own case: a banner pays while it loads, and would add a second impression
        // to the other formats' counts.
        if (std::string(c.format) == "BANNER") o.remote["AdBanner"] = true;
        o.behaviour.networkName = "TestNet";
        o.behaviour.banner.revenue = o.behaviour.mrec.revenue = o.behaviour.interstitial.revenue =
            o.behaviour.rewarded.revenue = o.behaviour.appOpen.revenue = 0.0125;
        AdsWorld w(o);
        const engine::Analytics& analytics = w.services.analytics();
        const engine::Attribution& attribution = w.services.attribution();
        // Read before StartUp, because the banner's impression falls inside it.
        const int before = analytics.Count("ad_impression");
        w.StartUp();
        c.pay(w);
        w.Run(0.5);
        // The result is not checked, since a banner or medium rectangle leaves nothing to close.
        // The run after it would bring out a second report.
        w.CloseAd();
        w.Run(0.5);
        ASSERT_EQ(analytics.Count("ad_impression"), before + 1);
        ASSERT_EQ(attribution.records().size(), static_cast<std::size_t>(before + 1));
        const std::string& unit = w.ads->*c.unit;

        const engine::AnalyticsEvent& e = *analytics.Last("ad_impression");
        // Guards the indexes below. The values are variants and std::get throws on another type,
        // so the revenue must be stored as a double.
        ASSERT_EQ(e.parameters.size(), 6u);
        const char* names[] = {"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"};
        for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(e.parameters[i].name, names[i]);
        EXPECT_EQ(std::get<std::string>(e.parameters[0].value), "AppLovin");
        EXPECT_EQ(std::get<std::string>(e.parameters[1].value), "TestNet");
        EXPECT_EQ(std::get<std::string>(e.parameters[2].value), unit);
        EXPECT_EQ(std::get<std::string>(e.parameters[3].value), c.format);
        EXPECT_DOUBLE_EQ(std::get<double>(e.parameters[4].value), 0.0125);
        EXPECT_EQ(std::get<std::string>(e.parameters[5].value), "USD");

        const engine::AdRevenueRecord& r = attribution.records().back();
        EXPECT_EQ(r.monetizationNetwork, "TestNet");
        EXPECT_EQ(r.mediationNetwork, 3);
        EXPECT_DOUBLE_EQ(r.revenue, 0.0125);
        EXPECT_EQ(r.currency, "USD");
        using Pairs = std::vector<std::pair<std::string, std::string>>;
        EXPECT_EQ(r.additionalParameters, (Pairs{{"ad_unit", unit}, {"ad_type", c.format}}));
    }
}

TEST(AdsManagerAppOpenTest, TheFirstMediationAppOpenAdShowsAsSoonAsItLoads) {
    for (bool firstAppOpen : {true, false}) {
        SCOPED_TRACE(firstAppOpen);
        Options o;
        o.remote = firstAppOpen ? Switches({"AdAppopen", "FirstAppOpen"}) : Switches({"AdAppopen"});
        AdsWorld w(o);
        w.StartUp();
        // The first load uses up the flag and writes its line with FirstAppOpen on or off; the
        // switch decides only whether the ad goes up.
        EXPECT_FALSE(Ads_Manager::firstOpen);
        EXPECT_EQ(w.Lines("FirstOpen AppOpen Ad"), 1);
        EXPECT_EQ(w.services.isAdShowing(), firstAppOpen);
        w.CloseAd();
        w.Run(1);  // the reload after the close finds firstOpen clear
        EXPECT_EQ(w.Lines("FirstOpen AppOpen Ad"), 1);
        EXPECT_FALSE(w.services.isAdShowing());
    }
}

TEST(AdsManagerSpacingTest, TheInterstitialSpacingNeedsMoreThanFifteenSeconds) {
    AdsWorld w;
    EXPECT_TRUE(w.ads->isDealayCompleteForInterAds());  // the stamp starts at the earliest time
    const engine::WallTime stamp = Ads_Manager::TimeForInterAds;
    // Passing the test also stamps the present time. A refused call leaves the stamp alone, so
    // asking too early does not push the next interstitial back.
    EXPECT_EQ(stamp, engine::Application::utcNow());
    w.clock->Advance(15.0);
    EXPECT_FALSE(w.ads->isDealayCompleteForInterAds());  // exactly 15 s is not enough
    EXPECT_EQ(Ads_Manager::TimeForInterAds, stamp);
    w.clock->Advance(0.001);
    EXPECT_TRUE(w.ads->isDealayCompleteForInterAds());
    // Written per call while the spacing applies, passed or not: two passes and one refusal.
    EXPECT_EQ(w.Lines("In Interval"), 3);

    // With this preference at 1 the call passes although no time has gone by since the last stamp,
    // and without the interval line.
    engine::Prefs().SetInt("InterInterval", 1);
    EXPECT_TRUE(w.ads->isDealayCompleteForInterAds());
    EXPECT_EQ(w.Lines("In Interval"), 3);
}

}  // namespace
