/*
 * Drives the mediation ads and the service queue through a test world, by making requests and then
 * stepping frames until their answers are due. A request returns at once; its outcome arrives
 * through event listeners at a later frame start, so the tests check both that nothing has
 * happened yet and what happens after stepping. Behaviour is set before ads are started or
 * requested, and decides fill, latency, failure and reward. The full-screen formats share one set
 * of helpers, so the same steps can run against each of them from a table of cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "services_test_world.h"

namespace engine {
namespace {

using test::ServicesWorld;

// Every full-screen event of one format, as "<event>:<unit>".
struct Recorder {
    // One list for all events, so a test can compare their order as well as their content.
    std::vector<std::string> log;
    // The listeners hold a pointer to this recorder, so it must stay in place for as long as the
    // events can fire.
    void Attach(FullscreenAdEvents& e) {
        e.onAdLoaded.AddListener([this](const std::string& u, const AdInfo&) { log.push_back("loaded:" + u); });
        // Failures carry the code's name and the message, as in "failed:u:NoFill:nothing here".
        e.onAdLoadFailed.AddListener([this](const std::string& u, const AdError& err) {
            log.push_back("failed:" + u + ":" + AdErrorCodeName(err.code) + ":" + err.message);
        });
        e.onAdDisplayed.AddListener([this](const std::string& u, const AdInfo&) { log.push_back("displayed:" + u); });
        e.onAdHidden.AddListener([this](const std::string& u, const AdInfo&) { log.push_back("hidden:" + u); });
        e.onAdClicked.AddListener([this](const std::string& u, const AdInfo&) { log.push_back("clicked:" + u); });
        e.onAdRevenuePaid.AddListener([this](const std::string& u, const AdInfo& info) {
            log.push_back("revenue:" + u + ":" + info.networkName);
        });
    }
};

// Lets a table of cases pick the format; the helpers below turn it into the matching call, event
// set or behaviour.
enum class Format { Interstitial, Rewarded, AppOpen };

void Load(MediationAds& ads, Format f, const std::string& unit) {
    if (f == Format::Interstitial) ads.LoadInterstitial(unit);
    if (f == Format::Rewarded) ads.LoadRewardedAd(unit);
    if (f == Format::AppOpen) ads.LoadAppOpenAd(unit);
}
bool Ready(MediationAds& ads, Format f, const std::string& unit) {
    if (f == Format::Interstitial) return ads.IsInterstitialReady(unit);
    if (f == Format::Rewarded) return ads.IsRewardedAdReady(unit);
    return ads.IsAppOpenAdReady(unit);
}
void Show(MediationAds& ads, Format f, const std::string& unit) {
    if (f == Format::Interstitial) ads.ShowInterstitial(unit);
    if (f == Format::Rewarded) ads.ShowRewardedAd(unit);
    if (f == Format::AppOpen) ads.ShowAppOpenAd(unit);
}
// Returns the live event set, since listeners added to a copy would hear nothing.
FullscreenAdEvents& EventsOf(MediationAds& ads, Format f) {
    return f == Format::Interstitial ? ads.interstitial : f == Format::Rewarded ? ads.rewarded : ads.appOpen;
}
// A reference into b, so edits count only once b is passed to SetBehaviour.
AdFormatBehaviour& BehaviourOf(AdBehaviour& b, Format f) {
    return f == Format::Interstitial ? b.interstitial : f == Format::Rewarded ? b.rewarded : b.appOpen;
}

TEST(MediationAdsTest, InitialisationCompletesAfterItsLatencyAtAFrameStart) {
    ServicesWorld w;
    int calls = 0;
    w.ads.onSdkInitialized.AddListener([&](const MediationSdkConfiguration& c) {
        ++calls;
        EXPECT_EQ(c.countryCode, "US");
    });
    w.ads.InitializeSdk();
    EXPECT_EQ(calls, 0);  // never inside the call
    // Brackets the start-up latency: still waiting after 0.1 s, done by 0.3 s in total.
    w.StepFor(0.1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(w.ads.isInitialized());
    w.StepFor(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(w.ads.isInitialized());

    // It starts once and says so once: later calls report nothing, to old or new listeners.
    w.ads.onSdkInitialized.AddListener([&](const MediationSdkConfiguration&) { ++calls; });
    w.ads.InitializeSdk();
    w.ads.InitializeSdk();
    w.StepFor(1.0);
    EXPECT_EQ(calls, 1);
    // Requests are counted even when they have no effect: one call above and two here.
    EXPECT_EQ(w.ads.RequestCount("init", ""), 3);
}

// Covers a unit that fails in a format that fills, and one that fills in a format that fails. The
// latencies are 0.2 s for banner-1, 0.6 s for banner-2 and the default 1 s for both rewarded
// units.
TEST(MediationAdsTest, EachUnitCanFillOrFailOnItsOwn) {
    ServicesWorld w;
    AdBehaviour b;
    ASSERT_TRUE(ParseAdBehaviour(R"({"banner": {"latencySeconds": 0.2},
                                     "rewarded": {"fill": false, "failureCode": -1009},
                                     "units": {"banner-2": {"fill": false, "failureCode": 204, "latencySeconds": 0.6},
                                               "rewarded-b": {"fill": true, "revenue": 0.5}}})",
                                 "test", b));
    w.services.SetBehaviour(b);
    w.StartAds();
    std::vector<std::string> log;
    w.ads.banner.onAdLoaded.AddListener([&](const std::string& u, const AdInfo&) { log.push_back("loaded:" + u); });
    w.ads.banner.onAdLoadFailed.AddListener(
        [&](const std::string& u, const AdError& e) { log.push_back("failed:" + u + ":" + AdErrorCodeName(e.code)); });
    // std::to_string prints six decimals, so a revenue of 0.5 appears as 0.500000.
    w.ads.rewarded.onAdLoaded.AddListener(
        [&](const std::string& u, const AdInfo& i) { log.push_back("loaded:" + u + ":" + std::to_string(i.revenue)); });
    w.ads.rewarded.onAdLoadFailed.AddListener(
        [&](const std::string& u, const AdError& e) { log.push_back("failed:" + u + ":" + AdErrorCodeName(e.code)); });
    w.ads.CreateBanner("banner-1", AdScreenPosition::TopCenter);
    w.ads.CreateBanner("banner-2", AdScreenPosition::TopCenter);
    w.ads.LoadRewardedAd("rewarded-a");
    w.ads.LoadRewardedAd("rewarded-b");
    w.StepFor(0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"loaded:banner-1"}));  // banner 1 first, on the format's latency
    w.StepFor(1.0);
    // Answers come by due time: banner-2 at 0.6 s, then the rewarded units in the order they were
    // requested.
    EXPECT_EQ(log, (std::vector<std::string>{"loaded:banner-1", "failed:banner-2:NoFill", "failed:rewarded-a:NoNetwork",
                                             "loaded:rewarded-b:0.500000"}));
}

// Steps to 0.8 s and then 1.2 s around a latency of 1 s. Codes 204 and -1009 have names, while an
// unlisted one such as 42 is reported as Code42.
TEST(MediationAdsTest, LoadsAnswerAfterTheLatencyWithTheConfiguredOutcome) {
    struct Case {
        Format format;
        bool fill;
        int failureCode;
        const char* expected;
    } cases[] = {
        {Format::Interstitial, true, 0, "loaded:u"},
        {Format::Rewarded, true, 0, "loaded:u"},
        {Format::AppOpen, true, 0, "loaded:u"},
        {Format::Interstitial, false, 204, "failed:u:NoFill:nothing here"},
        {Format::Rewarded, false, -1009, "failed:u:NoNetwork:nothing here"},
        {Format::AppOpen, false, 42, "failed:u:Code42:nothing here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ServicesWorld w;
        AdBehaviour b;
        AdFormatBehaviour& f = BehaviourOf(b, c.format);
        f.fill = c.fill;
        f.latencySeconds = 1.0;
        f.failureCode = c.failureCode;
        f.failureMessage = "nothing here";
        w.services.SetBehaviour(b);
        w.StartAds();
        Recorder r;
        // Attached after the ads are started, so the log begins with the load under test.
        r.Attach(EventsOf(w.ads, c.format));
        Load(w.ads, c.format, "u");
        Load(w.ads, c.format, "u");  // a second request while loading is absorbed
        w.StepFor(0.8);
        EXPECT_TRUE(r.log.empty());
        w.StepFor(0.4);
        // Exactly one answer for two requests; the size is asserted first because the next line
        // indexes the log.
        ASSERT_EQ(r.log.size(), 1u);
        EXPECT_EQ(r.log[0], c.expected);
        EXPECT_EQ(Ready(w.ads, c.format, "u"), c.fill);
    }
}

TEST(MediationAdsTest, ShowWithoutAReadyAdDoesNothingButReport) {
    ServicesWorld w;
    w.StartAds();
    Recorder r;
    r.Attach(w.ads.interstitial);
    LogCapture capture;
    w.ads.ShowInterstitial("never-loaded");
    // Events don't arrive inside the call, so an empty log means something only after some frames.
    w.StepFor(0.5);
    EXPECT_TRUE(r.log.empty());
    EXPECT_FALSE(w.services.isAdShowing());
    EXPECT_TRUE(capture.Contains("while no ad is ready", LogLevel::Warning));
}

// Each case loads an ad, shows it, waits and closes it. With a 5 s countdown, 5.2 s on screen
// earns the reward and 4.5 s doesn't. With rewardGranted off, even 5.2 s pays nothing, and the
// other formats never raise the reward event.
TEST(MediationAdsTest, ShownAdsDisplayThenHideOnCloseAndPayOnlyWhenGranted) {
    // The default countdown is 5 s: a rewarded ad closed before it is a skip.
    struct Case {
        const char* name;
        Format format;
        bool granted;
        bool tapButton;  // else the test hook
        double onScreen;
        int rewards;
    } cases[] = {
        {"rewarded, watched", Format::Rewarded, true, true, 5.2, 1},
        {"rewarded, skipped", Format::Rewarded, true, true, 4.5, 0},
        {"rewarded, never pays", Format::Rewarded, false, false, 5.2, 0},
        {"interstitial", Format::Interstitial, true, true, 1.0, 0},
        {"app-open", Format::AppOpen, true, false, 1.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesWorld w;
        AdBehaviour b;
        b.rewarded.rewardGranted = c.granted;
        b.rewardAmount = 7;
        w.services.SetBehaviour(b);
        w.StartAds();
        Recorder r;
        r.Attach(EventsOf(w.ads, c.format));
        int rewards = 0;
        // Writes into the recorder's log, so the order of reward and hidden can be checked below.
        w.ads.rewarded.onAdReceivedReward.AddListener([&](const std::string&, const AdReward& reward, const AdInfo&) {
            ++rewards;
            EXPECT_EQ(reward.amount, 7);
            r.log.push_back("reward");
        });
        Load(w.ads, c.format, "u");
        // Just past the default latency of 1 s.
        w.StepFor(1.1);
        // Drops the "loaded" entry, leaving only what the show causes.
        r.log.clear();

        Show(w.ads, c.format, "u");
        EXPECT_TRUE(w.services.isAdShowing());
        // Showing uses the ad up at once, before its events go out.
        EXPECT_FALSE(Ready(w.ads, c.format, "u"));
        EXPECT_TRUE(r.log.empty());  // events wait for the frame start
        const bool rewardedFormat = c.format == Format::Rewarded;
        EXPECT_EQ(w.services.placeholder().countdownText(),
                  rewardedFormat ? "Reward in 5 s (closing now skips it)" : "Ad ends in 5 s");
        w.Step();
        EXPECT_EQ(r.log, (std::vector<std::string>{"displayed:u", "revenue:u:PlaceholderNetwork"}));
        w.StepFor(c.onScreen);
        EXPECT_TRUE(w.services.isAdShowing());  // stays up until closed
        // The text after the countdown depends on time and format. The case that never pays shows
        // it too, since rewardGranted only decides whether the reward event comes.
        if (c.onScreen > 5.0) {
            EXPECT_EQ(w.services.placeholder().countdownText(),
                      rewardedFormat ? "Reward earned: close the ad to collect it" : "Ad finished");
        }

        r.log.clear();
        if (c.tapButton) {
            ASSERT_TRUE(w.TapClose());
        } else {
            ASSERT_TRUE(w.services.CloseShowingAd());
            // The hook closes the ad directly, but its events still wait for a frame start.
            w.Step();
        }
        EXPECT_FALSE(w.services.isAdShowing());
        std::vector<std::string> expected;
        // The reward comes before hidden, so a game that resumes on hidden already knows whether
        // to pay.
        if (c.rewards) expected.push_back("reward");
        expected.push_back("hidden:u");
        EXPECT_EQ(r.log, expected);
        EXPECT_EQ(rewards, c.rewards);
        // Nothing is left to close, so a second call reports false.
        EXPECT_FALSE(w.services.CloseShowingAd());
    }
}

TEST(MediationAdsTest, ThePlaceholderCoversTheScreenAndTakesPointers) {
    ServicesWorld w;
    w.StartAds();
    Recorder r;
    r.Attach(w.ads.interstitial);
    w.ads.LoadInterstitial("u");
    w.StepFor(1.0);
    w.ads.ShowInterstitial("u");
    w.Step();
    r.log.clear();
    // A tap in the middle of the screen lands on the ad, not on whatever is below it.
    w.input.QueuePointerDown(0, {640, 360});
    // Down and up at the same point make a click. The event it raises waits for a frame start,
    // which is why two steps follow.
    w.input.QueuePointerUp(0, {640, 360});
    w.Step();
    w.Step();
    EXPECT_EQ(r.log, (std::vector<std::string>{"clicked:u"}));
    // A tap on the ad's body counts as a click and doesn't close it.
    EXPECT_TRUE(w.services.isAdShowing());
    // The path a headless script clicks.
    GameObject* close = w.world.Find("AdPlaceholder/Panel/Close");
    ASSERT_NE(close, nullptr);
    // Looking the button up by path gives the same object that the placeholder hands out, so
    // renaming a node on that path breaks this check.
    EXPECT_EQ(close->GetComponent<Button>(), w.services.placeholder().closeButton());
}

// The 2 s of life count from the answer, not from the request. The ad is ready at about 1 s and
// still good at 2.6 s, which would be too late if the request had started the clock; at 3.2 s it
// has expired.
TEST(MediationAdsTest, AppOpenAdsExpire) {
    ServicesWorld w;
    AdBehaviour b;
    b.appOpen.expirySeconds = 2.0;
    w.services.SetBehaviour(b);
    w.StartAds();
    w.ads.LoadAppOpenAd("open");
    w.StepFor(1.1);  // answered after the default 1 s
    ASSERT_TRUE(w.ads.IsAppOpenAdReady("open"));
    w.StepFor(1.5);
    EXPECT_TRUE(w.ads.IsAppOpenAdReady("open"));
    w.StepFor(0.6);
    EXPECT_FALSE(w.ads.IsAppOpenAdReady("open"));
    LogCapture capture;
    w.ads.ShowAppOpenAd("open");
    // An expired ad is treated like one that was never loaded.
    EXPECT_FALSE(w.services.isAdShowing());
    // An expired ad can be replaced.
    w.ads.LoadAppOpenAd("open");
    w.StepFor(1.1);
    EXPECT_TRUE(w.ads.IsAppOpenAdReady("open"));
}

// Creating a banner also loads it, without a separate call, but it stays hidden until shown.
// Revenue is tied to being on screen, not to loading.
TEST(MediationAdsTest, BannersKeepTheirStateAndPayOnceWhenOnScreen) {
    ServicesWorld w;
    w.StartAds();
    int loaded = 0, revenue = 0;
    w.ads.banner.onAdLoaded.AddListener([&](const std::string&, const AdInfo&) { ++loaded; });
    w.ads.banner.onAdRevenuePaid.AddListener([&](const std::string&, const AdInfo&) { ++revenue; });
    w.ads.CreateBanner("b", AdScreenPosition::BottomCenter);
    w.ads.SetBannerExtraParameter("b", "adaptive_banner", "true");
    w.StepFor(1.0);
    // The pointer is read again after more calls and frames, so the state must not move while the
    // banner exists. It must not be used after DestroyBanner.
    const AdViewState* s = w.ads.FindBanner("b");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->loaded);
    EXPECT_FALSE(s->visible);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(revenue, 0);  // never on screen yet
    w.ads.ShowBanner("b");
    // Hiding and showing again within one frame must not pay a second time.
    w.ads.HideBanner("b");
    w.ads.ShowBanner("b");
    w.ads.UpdateBannerPosition("b", AdScreenPosition::TopLeft);
    w.StepFor(0.2);
    EXPECT_EQ(revenue, 1);
    EXPECT_TRUE(s->visible);
    EXPECT_EQ(s->position, AdScreenPosition::TopLeft);
    EXPECT_EQ(s->extraParameters.at("adaptive_banner"), "true");

    LogCapture capture;
    w.ads.ShowBanner("missing");
    EXPECT_TRUE(capture.Contains("never created", LogLevel::Warning));
    w.ads.DestroyBanner("b");
    EXPECT_EQ(w.ads.FindBanner("b"), nullptr);
}

// Posts may come from another thread, but the tasks run on the main thread in the order they were
// posted.
TEST(ServiceQueueTest, WorkerPostsWaitForTheNextFrameStartAndRunOnTheMainThread) {
    ServicesWorld w;
    w.Step();
    const std::thread::id main = std::this_thread::get_id();
    std::vector<int> order;
    std::thread worker([&] {
        // Each task copies i, because the loop variable is gone by the time the task runs.
        for (int i = 0; i < 3; ++i)
            w.services.queue().Post([&, i] {
                EXPECT_EQ(std::this_thread::get_id(), main);
                order.push_back(i);
            });
    });
    // Joining first makes all three posts complete before the checks. The list needs no lock,
    // since only tasks on the main thread write to it.
    worker.join();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(w.services.queue().pendingCount(), 3);
    w.Step();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));

    // A task posted by a task waits a frame, even with no delay.
    w.services.queue().Post([&] { w.services.queue().Post([&] { order.push_back(9); }); });
    w.Step();
    // The first step ran only the outer task, so the list still has three entries; the inner one
    // adds its 9 on the next step. This keeps a task that reposts itself from holding up a frame
    // forever.
    EXPECT_EQ(order.size(), 3u);
    w.Step();
    EXPECT_EQ(order.back(), 9);
}

TEST(ServiceQueueTest, LatencyCountsRealTimeWhileTheGameIsPaused) {
    ServicesWorld w;
    // Stops game time, so a delay measured in it would never end.
    w.world.time().timeScale = 0;
    bool ran = false;
    // The second argument is the delay in seconds: not yet due at 0.4 s, run by 0.6 s.
    w.services.queue().Post([&] { ran = true; }, 0.5);
    w.StepFor(0.4);
    EXPECT_FALSE(ran);
    w.StepFor(0.2);
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace engine
