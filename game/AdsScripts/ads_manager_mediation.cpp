// The ad manager's side of the mediation SDK: set-up when the SDK reports ready, each format's
// loads, shows and event handlers, the interstitial and rewarded retries, and the revenue report
// of every paid impression to analytics and attribution.
#include <algorithm>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/services/analytics.h"
#include "engine/services/attribution.h"
#include "engine/services/mediation_ads.h"
#include "engine/services/services_system.h"
#include "game/AdsScripts/ads_manager.h"
#include "game/AdsScripts/remote_configuration_setting.h"

using engine::Log::Info;
using engine::Log::Str;

namespace {

// Painted behind banner 1 in its adaptive form and behind banner 2. The fixed-width form of banner
// 1 sets no background.
const engine::Color kOpaqueBlack{0, 0, 0, 1};
constexpr float kFixedBannerWidth = 300;
// Caps the exponent in RetryDelay: 1 << 6 is 64 seconds. The attempt counters keep growing until a
// load succeeds, so without the cap a long offline spell would end in an oversized shift.
constexpr int kMaxRetryExponent = 6;
// Shortest gap that isDealayCompleteForInterAds accepts between two interstitials.
constexpr auto kInterSpacing = std::chrono::seconds{15};

// 2, 4, 8, 16, 32, then 64 s for every later failure.
float RetryDelay(int attempt) { return static_cast<float>(1 << std::clamp(attempt, 0, kMaxRetryExponent)); }

}  // namespace

// ---- SDK ready ----

void Ads_Manager::OnMediationSdkInitialized(const engine::MediationSdkConfiguration&) {
    Info("InitSuccess");
    // Handlers stay attached for the process; an SDK that reports ready again sets up nothing twice.
    if (mediationSetUp_) return;
    // Set ahead of the network test, so an offline start also counts as set up and a second ready
    // event stops at the check above.
    mediationSetUp_ = true;
    if (!Reachable()) {
        // Banners and the medium rectangle wait for another run, as before. The interstitial and
        // the rewarded video still get their handlers (their loads test the network and come
        // later from the show calls): an ad shown without them would pay no reward and leave
        // the game paused.
        InitializeInterstitialAds();
        InitializeRewardedAds();
        return;
    }
    // Banner 2 sits inside this test because it depends on the revenue listener that banner 1
    // attaches. Initializing it alone would leave its impressions unreported.
    if (!isAdmobBanner) {
        InitializeSmallBanner();
        if (isDoubleBannerBanner) InitializeSmallBanner2();
    }
    // When the second network supplies app-open ads, no mediation app-open listener is attached,
    // so OnAppOpenLoadedEvent does not run and cannot clear firstOpen.
    if (!isAdmobAppOpen) InitializeAppOppen();
    InitializeMediumBanner();
    InitializeInterstitialAds();
    InitializeRewardedAds();
}

// ---- banner 1 and banner 2 ----

void Ads_Manager::InitializeSmallBanner() {
    engine::AdViewEvents& events = Mediation().banner;
    events.onAdLoaded.AddListener(this, &Ads_Manager::OnBannerAdLoadedEvent);
    events.onAdLoadFailed.AddListener(this, &Ads_Manager::OnBannerAdFailedEvent);
    events.onAdClicked.AddListener(this, &Ads_Manager::OnBannerAdClickedEvent);
    events.onAdRevenuePaid.AddListener(this, &Ads_Manager::OnAdRevenuePaidEvent);
    // The request follows the listeners, so that its result finds them attached. The other
    // Initialize methods here keep the same order.
    LoadSmallBanner();
}

void Ads_Manager::LoadSmallBanner() {
    if (!Switch(&RemoteConfigurationSetting::AdBanner)) return;
    Info("Initialized Banner");
    engine::MediationAds& mediation = Mediation();
    // The adaptive form ignores _BannerPosition and sits at the top centre on black. The fixed
    // form uses the scene's position and is held to a width of 300.
    if (Switch(&RemoteConfigurationSetting::AdBannerAdaptive)) {
        mediation.CreateBanner(LovinBanner, engine::AdScreenPosition::TopCenter);
        mediation.SetBannerExtraParameter(LovinBanner, "adaptive_banner", "true");
        mediation.SetBannerBackgroundColor(LovinBanner, kOpaqueBlack);
    } else {
        mediation.CreateBanner(LovinBanner, _BannerPosition);
        mediation.SetBannerExtraParameter(LovinBanner, "adaptive_banner", "false");
        mediation.SetBannerWidth(LovinBanner, kFixedBannerWidth);
    }
}

void Ads_Manager::InitializeSmallBanner2() {
    // No revenue handler of its own: banner 1's attachment hears every banner's revenue.
    engine::AdViewEvents& events = Mediation().banner;
    events.onAdLoaded.AddListener(this, &Ads_Manager::OnBannerAdLoadedEvent2);
    events.onAdLoadFailed.AddListener(this, &Ads_Manager::OnBannerAdFailedEvent2);
    events.onAdClicked.AddListener(this, &Ads_Manager::OnBannerAdClickedEvent2);
    LoadSmallBanner2();
}

// Unlike banner 1, this one is adaptive in every case, yet it still takes its position from the
// scene through _BannerPosition2.
void Ads_Manager::LoadSmallBanner2() {
    if (!Switch(&RemoteConfigurationSetting::AdBanner2)) return;
    Info("Initialized Banner2");
    engine::MediationAds& mediation = Mediation();
    mediation.CreateBanner(LovinBanner2, _BannerPosition2);
    mediation.SetBannerExtraParameter(LovinBanner2, "adaptive_banner", "true");
    mediation.SetBannerBackgroundColor(LovinBanner2, kOpaqueBlack);
}

// Banner events reach every banner handler, whichever unit they are about.
void Ads_Manager::OnBannerAdLoadedEvent(const std::string&, const engine::AdInfo&) {
    Info("Banner ad loaded");
    // The flag means that a banner has loaded, not that it is on screen. It has to be set before
    // the call below, because ShowSmallBanner returns early while it is false. isShowBanner
    // carries the wish to see a banner, so one that loads late still appears by itself.
    isBannerShowing = true;
    if (isShowBanner) ShowSmallBanner();
}

void Ads_Manager::OnBannerAdFailedEvent(const std::string&, const engine::AdError& error) {
    Info(Str("Banner ad failed to load with error code: ", engine::AdErrorCodeName(error.code)));
    // From here ShowSmallBanner does nothing until a later load event sets the flag again. No
    // retry is scheduled here, unlike for the interstitial and the rewarded video.
    isBannerShowing = false;
}

void Ads_Manager::OnBannerAdClickedEvent(const std::string&, const engine::AdInfo&) {
    Info("Banner ad clicked");
    // A click usually takes the player out of the game. OnApplicationFocus uses this flag up on
    // the return and skips one app-open ad, so the player does not meet another ad straight after
    // the one they tapped.
    OppenApp_Not_Shown = true;
}

void Ads_Manager::OnBannerAdLoadedEvent2(const std::string&, const engine::AdInfo&) {
    Info("Banner ad loaded");
    // Must come before ShowSmallBanner2, which tests it.
    isBanner2Showing = true;
    if (isShowBanner) ShowSmallBanner2();
}

void Ads_Manager::OnBannerAdFailedEvent2(const std::string&, const engine::AdError& error) {
    Info(Str("Banner ad failed to load with error code: ", engine::AdErrorCodeName(error.code)));
    isBanner2Showing = false;
}

void Ads_Manager::OnBannerAdClickedEvent2(const std::string&, const engine::AdInfo&) {
    Info("Banner ad clicked");
    OppenApp_Not_Shown = true;
}

// Needs a network, the remote switch and a loaded banner. If one is missing the call does nothing
// and is not remembered; a later load event shows the banner only if isShowBanner is set.
void Ads_Manager::ShowSmallBanner() {
    if (!(Reachable() && Switch(&RemoteConfigurationSetting::AdBanner) && isBannerShowing)) return;
    Mediation().ShowBanner(LovinBanner);
    Info("Show Banner");
}

void Ads_Manager::ShowSmallBanner2() {
    if (!(Reachable() && isBanner2Showing && Switch(&RemoteConfigurationSetting::AdBanner2))) return;
    Mediation().ShowBanner(LovinBanner2);
    Info("Show Banner2");
}

// Hiding has no gates, so a banner can still be taken down after the network or its switch has
// gone. isBannerShowing stays as it was, which lets ShowSmallBanner bring the banner back without
// a new load.
void Ads_Manager::HideSmallBanner() {
    Mediation().HideBanner(LovinBanner);
    Info("Hide Banner");
}

void Ads_Manager::HideSmallBanner2() {
    Mediation().HideBanner(LovinBanner2);
    Info("Hide Banner2");
}

// ---- medium rectangle ----

void Ads_Manager::InitializeMediumBanner() {
    engine::AdViewEvents& events = Mediation().mrec;
    events.onAdLoaded.AddListener(this, &Ads_Manager::OnMRecAdLoadedEvent);
    events.onAdLoadFailed.AddListener(this, &Ads_Manager::OnMRecAdFailedEvent);
    events.onAdClicked.AddListener(this, &Ads_Manager::OnMRecAdClickedEvent);
    // The rectangle has its own event set, separate from the banners', so it needs its own revenue
    // listener.
    events.onAdRevenuePaid.AddListener(this, &Ads_Manager::OnAdRevenuePaidEvent);
    LoadMediumBanner();
}

void Ads_Manager::LoadMediumBanner() {
    if (!Switch(&RemoteConfigurationSetting::AdMrec)) return;
    Info("Initial MRec AppLovin");
    Mediation().CreateMRec(LovinMRec, _MRecPosition);
}

void Ads_Manager::OnMRecAdLoadedEvent(const std::string&, const engine::AdInfo&) {
    Info("MRec ad loaded");
    // Only records the load. The rectangle is not shown from here, whereas a banner may be shown
    // by its load handler.
    isMRecShowing = true;
}

void Ads_Manager::OnMRecAdFailedEvent(const std::string&, const engine::AdError& error) {
    Info(Str("MRec ad failed to load with error code: ", engine::AdErrorCodeName(error.code)));
    isMRecShowing = false;
}

void Ads_Manager::OnMRecAdClickedEvent(const std::string&, const engine::AdInfo&) {
    Info("MRec ad clicked");
    OppenApp_Not_Shown = true;
}

// Hides the rectangle first so that the move is not seen. It ends with a show call, so a rectangle
// that was hidden before the call is asked to appear.
void Ads_Manager::ResetMediumBannerPos(engine::AdScreenPosition position) {
    engine::MediationAds& mediation = Mediation();
    mediation.HideMRec(LovinMRec);
    mediation.UpdateMRecPosition(LovinMRec, position);
    mediation.ShowMRec(LovinMRec);
    Info("Show MRec on New Position");
}

// ---- interstitial ----

void Ads_Manager::InitializeInterstitialAds() {
    Info("Initial Inters AppLovin");
    engine::FullscreenAdEvents& events = Mediation().interstitial;
    events.onAdLoaded.AddListener(this, &Ads_Manager::OnInterstitialLoadedEvent);
    events.onAdLoadFailed.AddListener(this, &Ads_Manager::OnInterstitialFailedEvent);
    events.onAdDisplayFailed.AddListener(this, &Ads_Manager::InterstitialFailedToDisplayEvent);
    events.onAdHidden.AddListener(this, &Ads_Manager::OnInterstitialDismissedEvent);
    events.onAdRevenuePaid.AddListener(this, &Ads_Manager::OnAdRevenuePaidEvent);
    events.onAdClicked.AddListener(this, &Ads_Manager::OnInterstitialAdClickedEvent);
    LoadInterstitial();
}

// Also the target of the delayed retry, so the switch and the network are tested afresh each time.
// A return here sends no request, hence no failure event and no further retry; loading resumes
// with the next call from elsewhere.
void Ads_Manager::LoadInterstitial() {
    if (!(Switch(&RemoteConfigurationSetting::AdInter) && Reachable())) return;
    Info("Load Inters AppLovin");
    Mediation().LoadInterstitial(LovinInterstitial);
}

void Ads_Manager::OnInterstitialLoadedEvent(const std::string&, const engine::AdInfo&) {
    Info("Interstitial loaded");
    // The next run of failures starts again from the shortest wait.
    interstitialRetryAttempt = 0;
}

void Ads_Manager::OnInterstitialFailedEvent(const std::string&, const engine::AdError& error) {
    // Counted before the delay is worked out, so the first failure gives attempt 1 and a wait of 2
    // seconds, the third 8 seconds, and the sixth and later ones 64.
    interstitialRetryAttempt += 1;
    const float delay = RetryDelay(interstitialRetryAttempt);
    Info(Str("Interstitial failed to load with error code: ", engine::AdErrorCodeName(error.code)));
    RR_INVOKE(LoadInterstitial, delay);
}

void Ads_Manager::InterstitialFailedToDisplayEvent(const std::string&, const engine::AdError& error,
                                                   const engine::AdInfo&) {
    Info(Str("Interstitial failed to display with error code: ", engine::AdErrorCodeName(error.code)));
    // The rewarded request behind it is void: left set, the next plain interstitial's close
    // would pay a reward nobody watched for.
    interReward = false;
    // Asks for a replacement at once, without the retry delay, which applies to failed loads.
    LoadInterstitial();
}

void Ads_Manager::OnInterstitialDismissedEvent(const std::string&, const engine::AdInfo&) {
    // Set when the interstitial stands in for a rewarded video, so its closing is what pays the
    // reward.
    if (interReward) {
        Info("Give Reward On Inter Dismissed");
        // Cleared before the callback runs. If the callback asks for another rewarded
        // interstitial, the flag it sets then survives.
        interReward = false;
        RunRewardOnce("interstitial dismissed");
    }
    Info("Interstitial dismissed");
    // Ends the pause held during the ad. It runs after the reward callback, so a time scale set by
    // that callback is replaced by 1.
    engine::Time::setTimeScale(1);
    LoadInterstitial();
    // Starts the half-second wait after which an app-open ad may be shown. That routine does not
    // look at OppenApp_Not_Shown, so the flag set below does not stop it.
    BeginAppOpenLoadDelay();
    IsInterstitialClosed = true;
    // Makes the next focus return skip its app-open ad, which would otherwise come on top of the
    // one from the delayed routine.
    OppenApp_Not_Shown = true;
}

void Ads_Manager::OnInterstitialAdClickedEvent(const std::string&, const engine::AdInfo&) {
    Info("Interstitial Ad is Clicked");
    OppenApp_Not_Shown = true;
}

// ---- rewarded video ----

void Ads_Manager::InitializeRewardedAds() {
    Info("Initial Reward AppLovin");
    engine::RewardedAdEvents& events = Mediation().rewarded;
    events.onAdLoaded.AddListener(this, &Ads_Manager::OnRewardedAdLoadedEvent);
    events.onAdLoadFailed.AddListener(this, &Ads_Manager::OnRewardedAdFailedEvent);
    events.onAdDisplayFailed.AddListener(this, &Ads_Manager::OnRewardedAdFailedToDisplayEvent);
    events.onAdClicked.AddListener(this, &Ads_Manager::OnRewardedAdClickedEvent);
    events.onAdHidden.AddListener(this, &Ads_Manager::OnRewardedAdDismissedEvent);
    events.onAdReceivedReward.AddListener(this, &Ads_Manager::OnRewardedAdReceivedRewardEvent);
    events.onAdRevenuePaid.AddListener(this, &Ads_Manager::OnAdRevenuePaidEvent);
    LoadRewardedVideo();
}

// Tests the network but no remote switch, unlike the interstitial and app-open loads.
void Ads_Manager::LoadRewardedVideo() {
    if (!Reachable()) return;
    Info("Load Reward AppLovin");
    Mediation().LoadRewardedAd(LovinRewarded);
}

void Ads_Manager::OnRewardedAdLoadedEvent(const std::string&, const engine::AdInfo&) {
    Info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void Ads_Manager::OnRewardedAdFailedEvent(const std::string&, const engine::AdError& error) {
    // Follows the same 2 to 64 second steps as the interstitial, with a separate counter, so
    // failures of one format do not lengthen the waits of the other.
    rewardedRetryAttempt += 1;
    const float delay = RetryDelay(rewardedRetryAttempt);
    Info(Str("Rewarded ad failed to load with error code: ", engine::AdErrorCodeName(error.code)));
    RR_INVOKE(LoadRewardedVideo, delay);
}

void Ads_Manager::OnRewardedAdFailedToDisplayEvent(const std::string&, const engine::AdError& error,
                                                   const engine::AdInfo&) {
    Info(Str("Rewarded ad failed to display with error code: ", engine::AdErrorCodeName(error.code)));
    LoadRewardedVideo();
}

void Ads_Manager::OnRewardedAdClickedEvent(const std::string&, const engine::AdInfo&) {
    Info("Rewarded ad clicked");
    OppenApp_Not_Shown = true;
}

// Closing the video pays nothing; payment comes from OnRewardedAdReceivedRewardEvent. This handler
// covers the focus return and requests the next video.
void Ads_Manager::OnRewardedAdDismissedEvent(const std::string&, const engine::AdInfo&) {
    Info("Rewarded ad dismissed");
    OppenApp_Not_Shown = true;
    LoadRewardedVideo();
}

void Ads_Manager::OnRewardedAdReceivedRewardEvent(const std::string&, const engine::AdReward&, const engine::AdInfo&) {
    Info("Rewarded ad received reward");
    // Restored before the reward here, so the callback runs at normal speed and a time scale it
    // sets is kept.
    engine::Time::setTimeScale(1);
    RunRewardOnce("rewarded ad");
}

// Shared end of both reward paths, the rewarded video and the interstitial standing in for one.
// The argument is used only in the warning text.
void Ads_Manager::RunRewardOnce(const char* why) {
    // Taken out before it runs: one grant pays one caller once, and a later grant with no new
    // request behind it pays nobody.
    RewardUserDelegate reward = std::exchange(NotifyReward, RewardUserDelegate{});
    if (!reward) {
        engine::Log::Warning(Str("Ads_Manager: a reward (", why, ") arrived with no request waiting for it"));
        return;
    }
    // NotifyReward is already empty, so the callback may store a new request there without losing
    // it. If its owner has been destroyed, the call does nothing.
    reward();
}

// ---- app-open ad ----

void Ads_Manager::InitializeAppOppen() {
    Info("Initial AppOpen AppLovin");
    engine::FullscreenAdEvents& events = Mediation().appOpen;
    // No load-failure listener is attached, so a failed load is not retried on a timer. The next
    // ShowAppOpen that finds no ad ready requests one.
    events.onAdHidden.AddListener(this, &Ads_Manager::OnAppOpenDismissedEvent);
    events.onAdClicked.AddListener(this, &Ads_Manager::OnAppOpenClickedEvent);
    events.onAdRevenuePaid.AddListener(this, &Ads_Manager::OnAdRevenuePaidEvent);
    events.onAdLoaded.AddListener(this, &Ads_Manager::OnAppOpenLoadedEvent);
    LoadAppOpen();
}

void Ads_Manager::LoadAppOpen() {
    if (!(Switch(&RemoteConfigurationSetting::AdAppopen) && Reachable())) return;
    Info("Load AppOpen AppLovin");
    Mediation().LoadAppOpenAd(LovinAppOpen);
}

// A shown ad is used up, so the next one is requested as soon as it closes.
void Ads_Manager::OnAppOpenDismissedEvent(const std::string&, const engine::AdInfo&) { LoadAppOpen(); }

void Ads_Manager::OnAppOpenClickedEvent(const std::string&, const engine::AdInfo&) { Info("AppOpen AD is Clicked"); }

void Ads_Manager::OnAppOpenLoadedEvent(const std::string&, const engine::AdInfo&) {
    // firstOpen belongs to the class, so this path runs at most once per process, and later loads
    // just wait for a show call.
    if (!firstOpen) return;
    // Cleared before the switch is read, so the first-open chance is spent even when FirstAppOpen
    // is off. OnApplicationFocus shows no app-open ad until this flag is false.
    firstOpen = false;
    Info("FirstOpen AppOpen Ad");
    if (Switch(&RemoteConfigurationSetting::FirstAppOpen)) ShowAppOpen();
}

void Ads_Manager::ShowAppOpen() {
    if (!(Reachable() && Switch(&RemoteConfigurationSetting::AdAppopen))) return;
    Info("AppOpen AppLovin Show Call");
    // With no ad ready, this occasion passes without one and the load serves a later call. The ad
    // is not shown when it arrives, unless it is the first-open one.
    if (!Mediation().IsAppOpenAdReady(LovinAppOpen)) {
        LoadAppOpen();
        return;
    }
    Info("Ready To Show AppOpen AppLovin");
    Mediation().ShowAppOpenAd(LovinAppOpen);
}

// ---- revenue ----

void Ads_Manager::OnAdRevenuePaidEvent(const std::string&, const engine::AdInfo& info) {
    // One handler serves the banner, rectangle, interstitial, rewarded and app-open events;
    // adFormat tells them apart. Each paid impression goes to both analytics and attribution with
    // the same revenue figure.
    engine::ServicesSystem& services = Services();
    services.analytics().LogEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                                    {"ad_source", info.networkName},
                                                    {"ad_unit_name", info.adUnitIdentifier},
                                                    {"ad_format", info.adFormat},
                                                    {"value", info.revenue},
                                                    {"currency", "USD"}});
    engine::AdRevenueRecord record;
    record.monetizationNetwork = info.networkName;
    record.mediationNetwork = engine::AdRevenueRecord::kMediationAdsNetwork;
    record.revenue = info.revenue;
    record.currency = "USD";
    record.additionalParameters = {{"ad_unit", info.adUnitIdentifier}, {"ad_type", info.adFormat}};
    // The record is moved away here, so it must not be read afterwards.
    services.attribution().LogAdRevenue(std::move(record));
}

// ---- interstitial spacing (no caller in the game) ----

bool Ads_Manager::isDealayCompleteForInterAds() {
    // A stored value of 1 waives the spacing. This path leaves the time stamp untouched.
    if (engine::Prefs().GetInt("InterInterval", 0) == 1) return true;
    Info("In Interval");
    // Added to the stamp rather than subtracted from now: the stamp starts at the earliest time.
    if (engine::Application::utcNow() > TimeForInterAds + kInterSpacing) {
        // A true answer also starts the next interval, so ask once per ad. With a stamp of
        // 12:00:00, a call at 12:00:15 exactly is still refused, while one at 12:00:16 passes and
        // moves the stamp there.
        setTime1ForInterAds();
        return true;
    }
    return false;
}

void Ads_Manager::setTime1ForInterAds() { TimeForInterAds = engine::Application::utcNow(); }
