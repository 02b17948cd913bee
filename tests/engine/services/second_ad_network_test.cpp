/*
 * Steps a simulated world frame by frame and checks what a second ad network hands back, in which
 * order and at which time. A test first sets the behaviour, then starts the network with
 * StartSecond, since the start-up delay and the ads' answers come from that behaviour. Load and
 * the two Record overloads turn completions and events into plain values and text lines, so a test
 * compares a whole sequence at once. Time moves through Step, StepFor and TapClose, so a log
 * checked before the next of them shows what a call did by itself. The last test checks the
 * revenue conversion without a world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/ad_stand_in_shared.h"
#include "engine/services/second_ad_network.h"
#include "services_test_world.h"

namespace engine {
namespace {

// The reference to the network is taken from the base's services, which exist by then because a
// base is built before the members of the derived struct.
struct SecondWorld : test::ServicesWorld {
    SecondAdNetwork& net = services.secondAdNetwork();

    // Reads the latency from the current behaviour, so a test that wants its own must call
    // SetBehaviour first. The two extra frames leave room for the answer, which arrives at a frame
    // start and not inside Initialize.
    void StartSecond() {
        net.Initialize([](const SecondInitializationStatus&) {});
        StepFor(services.behaviour().initLatencySeconds + 2 * test::kFrame);
    }
};

// What a load completion handed back.
struct Loaded {
    // A count instead of a flag tells a missing answer (0) and a repeated one (2) apart from the
    // single answer a load owes.
    int calls = 0;
    std::shared_ptr<SecondFullscreenAd> ad;
    // Kept apart from `error`, which holds a default value when no error came and so can't show
    // whether one did.
    bool hadError = false;
    SecondAdError error;
};

// The completion writes through a reference to `out`, so `out` has to live until the load has
// answered.
void Load(SecondAdNetwork& net, bool appOpen, const std::string& unit, Loaded& out) {
    // The generic parameter lets one completion serve both load calls, as long as what they
    // deliver converts to the shared full-screen ad pointer.
    auto done = [&out](auto ad, const SecondAdError* error) {
        ++out.calls;
        out.ad = ad;
        out.hadError = error != nullptr;
        // The error comes as a pointer that is null on success or an empty answer, so it is tested
        // first and its content copied for use after the callback.
        if (error) out.error = *error;
    };
    if (appOpen) net.LoadAppOpenAd(unit, SecondAdRequest{}, done);
    else net.LoadInterstitial(unit, SecondAdRequest{}, done);
}

// Every event of one full-screen ad, in arrival order.
void Record(SecondFullscreenAd& ad, std::vector<std::string>& log) {
    // The listeners hold a reference to `log`, so it must outlive every event still to be
    // delivered. Tests clear the same vector between phases instead of recording anew, which would
    // add a second set of listeners and double each line.
    ad.onAdFullScreenContentOpened.AddListener([&log] { log.push_back("opened"); });
    ad.onAdFullScreenContentClosed.AddListener([&log] { log.push_back("closed"); });
    ad.onAdImpressionRecorded.AddListener([&log] { log.push_back("impression"); });
    ad.onAdClicked.AddListener([&log] { log.push_back("clicked"); });
    ad.onAdFullScreenContentFailed.AddListener(
        [&log](const SecondAdError& e) { log.push_back("failed:" + std::to_string(e.code)); });
    ad.onAdPaid.AddListener([&log](const SecondAdValue& v) {
        // Gives lines such as "paid:USD:10000:3": currency, millionths of a unit, then the number
        // of the precision value.
        log.push_back("paid:" + v.currencyCode + ":" + std::to_string(v.valueMicros) + ":" +
                      std::to_string(static_cast<int>(v.precision)));
    });
}

// A banner reports the result of a load through events and not through a completion, so "loaded"
// and "failed" stand in the same log as the display events and their order can be checked too. The
// payment line leaves out currency and precision.
void Record(SecondBannerView& view, std::vector<std::string>& log) {
    view.onBannerAdLoaded.AddListener([&log] { log.push_back("loaded"); });
    view.onBannerAdLoadFailed.AddListener([&log](const SecondAdError& e) {
        log.push_back("failed:" + std::to_string(e.code) + ":" + e.message);
    });
    view.onAdImpressionRecorded.AddListener([&log] { log.push_back("impression"); });
    view.onAdClicked.AddListener([&log] { log.push_back("clicked"); });
    view.onAdFullScreenContentOpened.AddListener([&log] { log.push_back("opened"); });
    view.onAdFullScreenContentClosed.AddListener([&log] { log.push_back("closed"); });
    view.onAdPaid.AddListener([&log](const SecondAdValue& v) { log.push_back("paid:" + std::to_string(v.valueMicros)); });
}

using Lines = std::vector<std::string>;

TEST(SecondAdNetworkTest, InitialisationHandsOverTheFilesAdaptersInOrderAfterItsDelay) {
    SecondWorld w;
    const std::string path = ::testing::TempDir() + "second_ad_behaviour.json";
    {
        // The inner block closes the stream, which flushes the text to disk before
        // LoadBehaviourFile opens the same path.
        std::ofstream f(path);
        f << R"({ "initLatencySeconds": 0.5, "secondAdapters": [
                   { "name": "PartnerAdapter", "ready": false, "description": "Timeout" },
                   { "name": "MobileAds", "ready": true, "description": "Ready" } ] })";
    }
    ASSERT_TRUE(w.services.LoadBehaviourFile(path));
    // The behaviour is already in memory here, so the file can go before the first Initialize and
    // no early return of a later ASSERT leaves it behind.
    std::remove(path.c_str());

    std::vector<SecondInitializationStatus> answers;
    w.net.Initialize([&](const SecondInitializationStatus& s) { answers.push_back(s); });
    w.net.Initialize([&](const SecondInitializationStatus& s) { answers.push_back(s); });  // shares the start-up
    EXPECT_TRUE(answers.empty());  // never inside the call
    // Eight frames of 0.05 make 0.4 seconds, short of the 0.5 in the file; the four frames further
    // down bring it to 0.6.
    w.StepFor(0.4);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(w.net.isInitialized());
    w.StepFor(0.2);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(w.net.isInitialized());
    // The file lists PartnerAdapter before MobileAds, the reverse of alphabetical order, so a
    // container sorted by name would fail the index checks.
    const auto& map = answers[0].adapterStatusMap();
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[0].className, "PartnerAdapter");
    EXPECT_EQ(map[0].status.initializationState, SecondAdapterState::NotReady);
    EXPECT_EQ(map[0].status.description, "Timeout");
    EXPECT_EQ(map[1].className, "MobileAds");
    EXPECT_EQ(map[1].status.initializationState, SecondAdapterState::Ready);
    ASSERT_NE(answers[1].Find("MobileAds"), nullptr);
    // The lookup is case-sensitive and answers null for a name it doesn't hold.
    EXPECT_EQ(answers[1].Find("mobileads"), nullptr);

    // Once started, a further call answers at the next frame start, not after the delay again.
    w.net.Initialize([&](const SecondInitializationStatus& s) { answers.push_back(s); });
    EXPECT_EQ(answers.size(), 2u);
    w.Step();
    EXPECT_EQ(answers.size(), 3u);
}

TEST(SecondAdNetworkTest, BannerAnswersItsLoadPerTheFileAndPaysOnceOnScreen) {
    // Impression and payment need a loaded banner that is on screen. A visible one reports all
    // three lines with its load, a hidden one keeps the last two until it is shown, and one
    // without fill reports only the failure. The revenue of 0.0007 is 700 millionths.
    struct Case {
        bool fill;
        bool hideAfterLoad;  // as a game that keeps its banner hidden does
        Lines afterLoad;
        Lines afterShow;
    } cases[] = {
        {true, false, {"loaded", "impression", "paid:700"}, {}},
        {true, true, {"loaded"}, {"impression", "paid:700"}},
        {false, false, {"failed:3:no banner"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.afterLoad[0] + (c.hideAfterLoad ? " hidden" : ""));
        SecondWorld w;
        AdBehaviour b;
        b.secondBanner.fill = c.fill;
        b.secondBanner.latencySeconds = 1.0;
        b.secondBanner.failureMessage = "no banner";
        b.secondBanner.revenue = 0.0007;
        w.services.SetBehaviour(b);
        w.StartSecond();
        auto view = w.net.CreateBannerView("b", SecondAdSize::Banner(), SecondAdPosition::Bottom);
        EXPECT_TRUE(view->isVisible());  // a new view shows
        Lines log;
        Record(*view, log);
        view->LoadAd(SecondAdRequest{});
        if (c.hideAfterLoad) view->Hide();
        // The latency is 1.0: after 0.8 seconds nothing may have come, after 1.2 the answer must
        // be there.
        w.StepFor(0.8);
        EXPECT_TRUE(log.empty());
        w.StepFor(0.4);
        EXPECT_EQ(log, c.afterLoad);
        EXPECT_EQ(view->isLoaded(), c.fill);

        log.clear();
        // Ends visible after a detour through hidden. The banner that already paid must not pay
        // again, and the one that was hidden pays once although Show ran twice.
        view->Show();
        view->Hide();
        view->Show();
        view->SetPosition(SecondAdPosition::TopRight);
        // Show and SetPosition raise no event inside the call either; what they cause waits for a
        // frame.
        EXPECT_TRUE(log.empty());
        w.StepFor(0.2);
        EXPECT_EQ(log, c.afterShow);
        EXPECT_EQ(view->position(), SecondAdPosition::TopRight);
    }
}

TEST(SecondAdNetworkTest, BannerReloadsDropTheOlderAnswerAndDestroyEndsEverything) {
    SecondWorld w;
    w.StartSecond();
    auto view = w.net.CreateBannerView("b", SecondAdSize::AnchoredAdaptive(640), SecondAdPosition::Top);
    EXPECT_EQ(view->size().height, 90);
    Lines log;
    Record(*view, log);
    view->LoadAd(SecondAdRequest{});
    w.StepFor(0.3);
    // Replaces the load that is 0.3 seconds old. The following 1.2 seconds are long enough for
    // both answers, so a surviving first one would add a second "loaded" to the log.
    view->LoadAd(SecondAdRequest{});
    w.StepFor(1.2);
    EXPECT_EQ(log, (Lines{"loaded", "impression", "paid:10000"}));

    log.clear();
    // A click succeeds on a loaded, visible banner, and its three events arrive together in the
    // next frame.
    ASSERT_TRUE(view->Click());
    w.Step();
    EXPECT_EQ(log, (Lines{"clicked", "opened", "closed"}));

    log.clear();
    view->LoadAd(SecondAdRequest{});
    // The load just requested is still pending; its answer must not reach the listeners of a
    // destroyed view.
    view->Destroy();
    w.StepFor(1.0);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(view->isLoaded());
    LogCapture capture;
    view->Show();
    EXPECT_FALSE(view->Click());
    EXPECT_TRUE(capture.Contains("after Destroy", LogLevel::Warning));
    // Requests are counted when made, not when answered: the replaced load, its successor and the
    // one cut off by Destroy give 3.
    EXPECT_EQ(w.net.RequestCount("load", "b"), 3);
}

TEST(SecondAdNetworkTest, FullscreenLoadsHandBackAnAdOrAnErrorPerTheFile) {
    // An empty answer overrides `fill`: the last two rows have one with and one without fill, and
    // neither yields an ad or an error. The row that isn't started fails even though fill is on.
    struct Case {
        bool appOpen;
        bool fill;
        bool started;
        int code;
        bool empty = false;  // answers with neither an ad nor an error
    } cases[] = {
        {false, true, true, 0},
        {true, true, true, 0},
        {false, false, true, 3},
        {true, false, true, 42},
        {false, true, false, SecondAdError::kNotInitialized},
        {false, true, true, 0, true},
        {true, false, true, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.appOpen) + std::to_string(c.fill) + std::to_string(c.started) +
                     std::to_string(c.empty));
        SecondWorld w;
        AdBehaviour b;
        // Both formats get the same settings, so the `appOpen` column changes only which load call
        // is made.
        for (AdFormatBehaviour* f : {&b.secondInterstitial, &b.secondAppOpen}) {
            f->fill = c.fill;
            f->latencySeconds = 1.0;
            f->failureCode = c.code;
            f->failureMessage = "nothing here";
            f->emptyAnswer = c.empty;
        }
        w.services.SetBehaviour(b);
        if (c.started) w.StartSecond();
        Loaded got;
        Load(w.net, c.appOpen, "u", got);
        EXPECT_EQ(got.calls, 0);
        // Without a start the error doesn't wait for the latency: that case steps 0.4 seconds in
        // total, against a latency of 1.0, and must have its answer by then.
        if (c.started) {
            w.StepFor(0.8);
            EXPECT_EQ(got.calls, 0);
        }
        w.StepFor(0.4);
        ASSERT_EQ(got.calls, 1);
        // For {false, false, true, 3} this is false, so the ad is null and an error with code 3 is
        // expected; for the two empty rows it is false as well, but no error may come.
        const bool succeeds = c.fill && c.started && !c.empty;
        EXPECT_EQ(got.ad != nullptr, succeeds);
        EXPECT_EQ(got.hadError, !succeeds && !c.empty);
        if (c.empty) {
            EXPECT_FALSE(got.ad);
        } else if (succeeds) {
            EXPECT_TRUE(got.ad->CanShowAd());
            EXPECT_EQ(got.ad->isAppOpen(), c.appOpen);
            EXPECT_EQ(got.ad->adUnitId(), "u");
        } else {
            EXPECT_EQ(got.error.code, c.code);
            // The configured message belongs to a load that found no ad; a network that hasn't
            // started needn't use it.
            if (c.started) {
                EXPECT_EQ(got.error.message, "nothing here");
            }
        }
    }
}

TEST(SecondAdNetworkTest, ShownAdsOpenRecordPayAndCloseThroughThePlaceholder) {
    for (bool appOpen : {false, true}) {
        SCOPED_TRACE(appOpen ? "app-open" : "interstitial");
        SecondWorld w;
        AdBehaviour b;
        // Shows up as the trailing 3 of the payment line; the test that leaves the precision alone
        // gets a 1 there.
        b.revenuePrecision = "exact";
        w.services.SetBehaviour(b);
        w.StartSecond();
        Loaded got;
        Load(w.net, appOpen, "u", got);
        w.StepFor(1.1);
        ASSERT_TRUE(got.ad);
        Lines log;
        Record(*got.ad, log);

        got.ad->Show();
        // The showing state changes inside Show, ahead of the events, so a caller can see at once
        // that the screen is taken.
        EXPECT_TRUE(w.services.isAdShowing());
        EXPECT_TRUE(got.ad->isShowing());
        EXPECT_FALSE(got.ad->CanShowAd());  // one show per ad
        EXPECT_TRUE(log.empty());           // events wait for the frame start
        w.Step();
        EXPECT_EQ(log, (Lines{"opened", "impression", "paid:USD:10000:3"}));

        log.clear();
        ASSERT_TRUE(w.services.ClickShowingAd());
        w.Step();
        // TapClose finds the button, queues a press and release at its centre and steps one frame
        // itself; the Step after it lets the close event arrive.
        ASSERT_TRUE(w.TapClose());
        w.Step();
        EXPECT_EQ(log, (Lines{"clicked", "closed"}));
        EXPECT_FALSE(w.services.isAdShowing());
        EXPECT_FALSE(got.ad->isShowing());

        // A second show of the same ad only fails.
        log.clear();
        // Being used up is reported through the failure event a frame later, not by Show itself,
        // and leaves the placeholder free.
        got.ad->Show();
        w.Step();
        EXPECT_EQ(log, (Lines{"failed:" + std::to_string(SecondAdError::kAdReused)}));
        EXPECT_FALSE(w.services.isAdShowing());
    }
}

TEST(SecondAdNetworkTest, AShowWhileAnotherAdIsUpFailsToOpenAndKeepsTheAd) {
    SecondWorld w;
    w.StartSecond();
    // The mediation network is started too, because the second half of the test uses its
    // interstitial to occupy the placeholder.
    w.StartAds();
    w.ads.LoadInterstitial("mediation");
    Loaded first, second;
    Load(w.net, false, "first", first);
    Load(w.net, true, "second", second);
    w.StepFor(1.1);
    ASSERT_TRUE(first.ad && second.ad);
    Lines log;
    Record(*second.ad, log);

    const std::string blocked = "failed:" + std::to_string(SecondAdError::kAnotherAdShowing);
    first.ad->Show();
    second.ad->Show();
    w.Step();
    EXPECT_EQ(log, (Lines{blocked}));
    // A show refused because the screen is taken doesn't use the ad up, unlike a show that opened;
    // the same object is tried three times here and succeeds on the third.
    EXPECT_TRUE(second.ad->CanShowAd());
    EXPECT_EQ(w.services.placeholder().label(), "Test ad: Interstitial\nfirst");
    w.services.CloseShowingAd();

    // The placeholder is shared: the other network's ad blocks it too.
    log.clear();
    ASSERT_TRUE(w.ads.IsInterstitialReady("mediation"));
    w.ads.ShowInterstitial("mediation");
    second.ad->Show();
    w.Step();
    EXPECT_EQ(log, (Lines{blocked}));
    w.services.CloseShowingAd();

    log.clear();
    second.ad->Show();
    w.Step();
    EXPECT_EQ(log, (Lines{"opened", "impression", "paid:USD:10000:1"}));
}

TEST(SecondAdNetworkTest, AppOpenAdsExpirePerTheFileAndInterstitialsDoNot) {
    SecondWorld w;
    AdBehaviour b;
    b.secondAppOpen.expirySeconds = 2.0;
    // Zero means no expiry: this ad can still be shown after the app-open ad has run out.
    b.secondInterstitial.expirySeconds = 0.0;
    w.services.SetBehaviour(b);
    w.StartSecond();
    Loaded open, inter;
    Load(w.net, true, "open", open);
    Load(w.net, false, "inter", inter);
    w.StepFor(1.1);
    ASSERT_TRUE(open.ad && inter.ad);
    // Now 2.6 seconds after the request, more than the expiry of 2.0, yet the ad can be shown: its
    // age counts from the answer, not from the load call. Another half second takes it past the
    // limit.
    w.StepFor(1.5);
    EXPECT_TRUE(open.ad->CanShowAd());
    w.StepFor(0.5);
    EXPECT_FALSE(open.ad->CanShowAd());
    EXPECT_TRUE(inter.ad->CanShowAd());

    Lines log;
    Record(*open.ad, log);
    open.ad->Show();
    w.Step();
    // An expired ad that was never shown fails as not ready, a different code from the one for a
    // reused ad.
    EXPECT_EQ(log, (Lines{"failed:" + std::to_string(SecondAdError::kAdNotReady)}));
    EXPECT_FALSE(w.services.isAdShowing());
}

TEST(SecondAdNetworkTest, DestroyedAdsCannotShowAndDeliverNothingMore) {
    SecondWorld w;
    w.StartSecond();
    Loaded idle, shown;
    Load(w.net, false, "idle", idle);
    Load(w.net, true, "shown", shown);
    w.StepFor(1.0);
    ASSERT_TRUE(idle.ad && shown.ad);
    Lines log;
    Record(*idle.ad, log);
    Record(*shown.ad, log);

    idle.ad->Destroy();
    EXPECT_FALSE(idle.ad->CanShowAd());
    LogCapture capture;
    // After Destroy a show leaves a warning in the log and raises no failure event, which the
    // empty log at the end confirms for both ads.
    idle.ad->Show();
    EXPECT_TRUE(capture.Contains("after Destroy", LogLevel::Warning));
    EXPECT_FALSE(w.services.isAdShowing());

    // Destroyed in the middle of its show: the opening already on its way is dropped, and so
    // is the close.
    shown.ad->Show();
    shown.ad->Destroy();
    w.Step();
    w.services.CloseShowingAd();
    w.Step();
    EXPECT_TRUE(log.empty());
}

TEST(SecondAdNetworkTest, AdObjectsOutlivingTheirWorldAnswerNothing) {
    // Declared outside the block, so these shared pointers keep the objects alive after the world
    // and its services are gone.
    std::shared_ptr<SecondFullscreenAd> ad;
    std::shared_ptr<SecondBannerView> view;
    {
        SecondWorld w;
        w.StartSecond();
        Loaded got;
        Load(w.net, false, "u", got);
        w.StepFor(1.0);
        ad = got.ad;
        view = w.net.CreateBannerView("b", SecondAdSize::Leaderboard(), SecondAdPosition::Center);
    }
    ASSERT_TRUE(ad);
    EXPECT_FALSE(ad->CanShowAd());
    // The calls without an expectation are checks as well: they have to return without reaching
    // into the destroyed services.
    ad->Show();
    ad->Destroy();
    view->LoadAd(SecondAdRequest{});
    view->Show();
    EXPECT_FALSE(view->Click());
    view->Destroy();
}

TEST(AdStandInSharedTest, RevenueBecomesWholeMicrosWithoutOverflow) {
    // 1.2345675 is 1234567.5 millionths and becomes 1234568, so the result is rounded, not cut
    // off. Negative and NaN revenue give 0. Infinity and 1e30 give the largest 64-bit value,
    // because converting a double beyond that range to an integer is undefined in C++.
    struct Case {
        double revenue;
        std::int64_t micros;
    } cases[] = {
        {0.0005, 500},
        {1.2345675, 1234568},
        {0.0, 0},
        {-2.0, 0},
        {std::nan(""), 0},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<std::int64_t>::max()},
        {1e30, std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.revenue);
        EXPECT_EQ(AdRevenueMicros(c.revenue), c.micros);
    }
}

}  // namespace
}  // namespace engine
