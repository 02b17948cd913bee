// When app-open ads appear: on a return to the game by the 10 s spacing, the skip-once flag and
// the switches, and half a second after an interstitial closes.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "tests/game/AdsScripts/ads_test_world.h"

using namespace adstest;
using std::chrono::milliseconds;

namespace {

// Mediation app-open ads on, one loaded (which consumes the first-open flag) and nothing showing.
AdsWorld& Ready(AdsWorld& w) {
    w.StartUp();
    EXPECT_FALSE(Ads_Manager::firstOpen);
    EXPECT_TRUE(w.services.mediationAds().IsAppOpenAdReady(w.ads->LovinAppOpen));
    return w;
}

Options AppOpenOn(std::initializer_list<const char*> more = {}) {
    Options o;
    o.remote = Switches({"AdAppopen", "InGameAppOpen"});
    for (const char* key : more) o.remote[key] = true;
    return o;
}

// A return to the game at exactly `at`.
void ReturnAt(AdsWorld& w, engine::WallTime at) {
    w.Focus(false);
    w.clock->Set(at);
    w.Focus(true);
}

TEST(AppOpenPolicyTest, AReturnShowsTheAdOnlyMoreThanTenSecondsAfterTheLastPassingTest) {
    AdsWorld w(AppOpenOn());
    Ready(w);
    ReturnAt(w, engine::Application::utcNow());
    ASSERT_TRUE(w.services.isAdShowing());  // the first test passes: the stamp starts at the earliest time
    const engine::WallTime stamp = Ads_Manager::TimeForAppOpenAds;
    w.CloseAd();
    w.Run(1);  // the next one loads

    struct Case {
        milliseconds after;
        bool shows;
    } cases[] = {{milliseconds{5000}, false}, {milliseconds{10000}, false}, {milliseconds{10500}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after.count());
        ReturnAt(w, stamp + c.after);
        EXPECT_EQ(w.services.isAdShowing(), c.shows);
        EXPECT_EQ(Ads_Manager::TimeForAppOpenAds, c.shows ? stamp + c.after : stamp);
    }
    EXPECT_EQ(w.Lines("AppOpen AppLovin Show Call"), 2);
}

TEST(AppOpenPolicyTest, AReturnRightAfterAnInterstitialIsSkippedOnceAndTheNextShows) {
    AdsWorld w(AppOpenOn({"AdInter"}));
    Ready(w);
    w.ads->ShowInterstitial();
    ASSERT_TRUE(w.CloseAd());
    w.Run(1);  // the app-open step after an interstitial only concerns the second network here
    EXPECT_TRUE(Ads_Manager::OppenApp_Not_Shown);

    ReturnAt(w, engine::Application::utcNow());
    EXPECT_FALSE(w.services.isAdShowing());
    EXPECT_FALSE(Ads_Manager::OppenApp_Not_Shown);
    EXPECT_EQ(Ads_Manager::TimeForAppOpenAds, engine::WallTime::min());  // skipped before the spacing test

    ReturnAt(w, engine::Application::utcNow() + std::chrono::seconds{11});
    EXPECT_TRUE(w.services.isAdShowing());
}

TEST(AppOpenPolicyTest, NothingShowsWhileTheFirstOpenIsStillToComeOrTheSwitchIsOff) {
    struct Case {
        const char* name;
        Options options;
        bool stampMoves;
    } cases[] = {
        {"app-open ads off remotely", [] { Options o; o.remote = Switches({"InGameAppOpen"}); return o; }(), false},
        {"no app-open ad ever loads", [] { Options o = AppOpenOn(); o.behaviour.appOpen.fill = false; return o; }(),
         false},
        {"in-game app-open off", [] { Options o; o.remote = Switches({"AdAppopen"}); return o; }(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w(c.options);
        w.StartUp();
        engine::AudioListener::setPause(true);
        const engine::WallTime at = engine::Application::utcNow();
        ReturnAt(w, at);
        EXPECT_FALSE(engine::AudioListener::pause());  // a return always lets the sound go on
        EXPECT_FALSE(w.services.isAdShowing());
        EXPECT_EQ(Ads_Manager::TimeForAppOpenAds, c.stampMoves ? at : engine::WallTime::min());
        EXPECT_EQ(w.Lines("AppOpen AppLovin Show Call"), 0);
    }
}

TEST(AppOpenPolicyTest, LosingFocusNeverPausesTheSound) {
    AdsWorld w(AppOpenOn());
    Ready(w);
    w.Focus(false);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_FALSE(w.services.isAdShowing());
}

TEST(AppOpenPolicyTest, AfterAnInterstitialTheSwitchesChooseWhichAppOpenAdsAreAskedFor) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> on;
        int mediationCalls, firstCalls, secondCalls;
    } cases[] = {
        {"second network off", {"DisableAdmobAds", "doubleAppOpen", "thirdAppOpen"}, 1, 0, 0},
        {"both second-network ads", {"doubleAppOpen", "thirdAppOpen"}, 0, 1, 1},
        {"only ad 2", {"thirdAppOpen"}, 0, 0, 1},
        {"none", {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options o;
        o.remote = Switches({"AdAppopen", "AdmobIntertital"});
        for (const char* key : c.on) o.remote[key] = true;
        AdsWorld w(o);
        w.StartUp();
        w.ads->ShowAdmobInterstitial();
        ASSERT_TRUE(w.services.isAdShowing());
        engine::Time::setTimeScale(0);  // the delay counts real time: a paused game still gets it
        w.sim.log().Clear();
        ASSERT_TRUE(w.services.CloseShowingAd());
        w.Frame();
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);  // this network's close leaves the time scale alone
        EXPECT_EQ(w.Lines("Tavo >> Admob: Interstitial Ad closed."), 1);
        w.Run(0.3);
        EXPECT_EQ(w.Lines("ShowCall"), 0);  // not before half a second
        w.Run(0.3);
        EXPECT_EQ(w.Lines("AppOpen AppLovin Show Call"), c.mediationCalls);
        EXPECT_EQ(w.Lines("Tavo >> Admob: AppOpen Ad:ShowCall"), c.firstCalls);
        EXPECT_EQ(w.Lines("Tavo >> Admob: AppOpen Ad2:ShowCall"), c.secondCalls);
        if (c.firstCalls && c.secondCalls) {
            // Ad 1 first, in the same step.
            const auto& lines = w.sim.log().entries();
            std::size_t first = lines.size(), second = lines.size();
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (lines[i].text == "Tavo >> Admob: AppOpen Ad:ShowCall") first = i;
                if (lines[i].text == "Tavo >> Admob: AppOpen Ad2:ShowCall") second = i;
            }
            EXPECT_LT(first, second);
        }
    }
}

TEST(AppOpenPolicyTest, WithTheSecondNetworkChosenAReturnAsksItsFirstAd) {
    Options o;
    o.remote = Switches({"AdAppopen", "InGameAppOpen", "AdmobAppOpen"});
    AdsWorld w(o);
    w.StartUp();
    ASSERT_TRUE(w.ads->isAdmobAppOpen);
    EXPECT_FALSE(Ads_Manager::firstOpen);   // ad 1's first load took it
    EXPECT_FALSE(Ads_Manager::firstOpen2);  // and ad 2's its own
    EXPECT_EQ(w.services.mediationAds().RequestCount("load", w.ads->LovinAppOpen), 0);
    ReturnAt(w, engine::Application::utcNow());
    EXPECT_EQ(w.Lines("Tavo >> Admob: AppOpen Ad:WillDisplay"), 1);
    EXPECT_TRUE(w.services.isAdShowing());
    EXPECT_EQ(w.Lines("AppOpen AppLovin Show Call"), 0);
}

}  // namespace
