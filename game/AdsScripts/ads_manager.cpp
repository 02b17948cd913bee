// The ad manager's creation, start and disable steps, the memory gate, the SDK start and the
// calls the rest of the game makes, each behind its chain of gates.
#include "game/AdsScripts/ads_manager.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/services/mediation_ads.h"
#include "engine/services/second_ad_network.h"
#include "engine/services/services_system.h"
#include "game/AdsScripts/remote_configuration_setting.h"

using engine::Log::Info;

namespace {

// The comparison in ApplyMemoryGate is strict: a device reporting exactly 1024 gets NoAds, one
// reporting 1025 gets Ads. ShowAdmobInterstitial stops at once on NoAds.
constexpr int kMemoryGateMB = 1024;
// Counted from the latest EnableNoAdLoaded call, not from the first one.
constexpr float kNoAdPopupSeconds = 1.0f;

}  // namespace

// ---- helpers ----

bool Ads_Manager::Reachable() const {
    const engine::NetworkReachability r = engine::Application::internetReachability();
    return r == engine::NetworkReachability::ReachableViaCarrierDataNetwork ||
           r == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

// Takes a pointer to one of the remote bool fields, so each caller names its own switch. Without a
// remote settings object every switch reads as off, which keeps the calls gated by it from
// running.
bool Ads_Manager::Switch(bool RemoteConfigurationSetting::*field) const {
    const RemoteConfigurationSetting* remote = remoteSetting.get();
    return remote != nullptr && remote->*field;
}

// Builds a moment from the local calendar fields as they stand, so it runs ahead of or behind
// utcNow by the machine's offset: at UTC+3, 12:00 UTC comes back as 15:00. Compare it only with
// moments made the same way. If the fields form no valid moment, plain UTC is returned.
engine::WallTime Ads_Manager::LocalNow() {
    const engine::CalendarTime local = engine::Application::localNow();
    const std::optional<engine::WallTime> moment = engine::FromCalendar(
        local.year, local.month, local.day, local.hour, local.minute, local.second, local.millisecond);
    return moment.value_or(engine::Application::utcNow());
}

// Looked up through the world on each call and not stored; Mediation and SecondNetwork both go
// through here, so all three need the component to belong to a world.
engine::ServicesSystem& Ads_Manager::Services() const { return world().GetSystem<engine::ServicesSystem>(); }
engine::MediationAds& Ads_Manager::Mediation() const { return Services().mediationAds(); }
engine::SecondAdNetwork& Ads_Manager::SecondNetwork() const { return Services().secondAdNetwork(); }

// Puts the listed state back to its starting values so that one test does not see what another
// left. Members not listed, such as fetchAnswered_ and adSdksStarted_, stay as they are.
void Ads_Manager::ResetClassStateForTests() {
    instance = nullptr;
    OppenApp_Not_Shown = false;
    NotifyReward = RewardUserDelegate{};
    TimeForAppOpenAds = engine::WallTime::min();
    TimeForInterAds = engine::WallTime::min();
    firstOpen = true;
    firstOpen2 = true;
    interReward = false;
    adsStatus = AdType::NoAds;
    smallBannerStatus = AdLoadingStatus::NotLoaded;
    iAdStatus = AdLoadingStatus::NotLoaded;
    rAdStatus = AdLoadingStatus::NotLoaded;
    isSmallBannerLoaded = false;
}

// ---- lifecycle ----

void Ads_Manager::Awake() {
    engine::Application::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    // Keeps one manager across scene loads. A later copy destroys its own object while the first
    // is alive, but takes over when the first is already marked for destruction, since that one
    // will soon be gone.
    Ads_Manager* first = instance.get();
    if (first != nullptr && first != this && !first->destroyRequested()) {
        world().Destroy(gameObject());
    } else {
        instance = this;
        world().DontDestroyOnLoad(gameObject());
    }
    // Both branches arrive here: Destroy does not end this method, so a surplus copy also runs the
    // two steps below.
    ApplyMemoryGate();
    ApplyAdmobBannerChoices();
}

void Ads_Manager::ApplyMemoryGate() {
    // Only the second network honours it; the mediation SDK runs on any device.
    if (engine::Application::systemMemorySize() > kMemoryGateMB) {
        adsStatus = AdType::Ads;
        Info("Tavo >> System Memory is greater than 1024, Showing Ads");
    } else {
        adsStatus = AdType::NoAds;
        Info("Tavo >> System Memory is less than or equal to 1024, Not Showing Ads");
    }
}

void Ads_Manager::Start() {
    OppenApp_Not_Shown = false;
    interReward = false;
}

// The banner is destroyed first and its status cleared afterwards, so the fields do not go on
// reporting a loaded banner that no longer exists.
void Ads_Manager::OnDisable() {
    DestroyBannerAd();
    smallBannerStatus = AdLoadingStatus::NotLoaded;
    isSmallBannerLoaded = false;
}

// ---- SDK start and consent ----

bool Ads_Manager::HasStoredConsent() { return engine::Prefs().GetInt("ConsentAd", 0) == 1; }

// Called when the remote fetch has answered. With waitForConsent on, the SDKs need both this
// answer and stored consent, and whichever comes second starts them: here if consent was already
// stored, in OnConsentAccepted if not.
void Ads_Manager::InitializeMaxlovin() {
    // Must be set before the early return below; otherwise a consent given later would find it
    // false and OnConsentAccepted would never start the SDKs.
    fetchAnswered_ = true;
    if (waitForConsent && !HasStoredConsent()) {
        Info("Ad SDKs wait for consent");
        return;
    }
    StartAdSdks();
}

// Consent is read back from the preferences, so the caller has to store it before calling. If the
// fetch has not answered yet this does nothing, and InitializeMaxlovin picks the stored consent up
// later.
void Ads_Manager::OnConsentAccepted() {
    if (fetchAnswered_ && HasStoredConsent()) StartAdSdks();
}

void Ads_Manager::StartAdSdks() {
    // A second answer of the fetch (or a consent that comes after it) must not attach every
    // handler twice: each reward would then be paid twice.
    if (adSdksStarted_) return;
    // Set before any SDK call, so a call that comes back into this method during the start returns
    // at the guard.
    adSdksStarted_ = true;
    engine::MediationAds& mediation = Mediation();
    mediation.SetHasUserConsent(waitForConsent ? HasStoredConsent() : true);
    Info("Initial Max AppLovin");
    // The listener and the key go in before InitializeSdk, so the initialized event cannot fire
    // before someone listens.
    mediation.onSdkInitialized.AddListener(this, &Ads_Manager::OnMediationSdkInitialized);
    mediation.SetSdkKey(MaxSdkKey);
    mediation.InitializeSdk();
    // Started straight away, without waiting for the mediation SDK to report that it is
    // initialized.
    InitializeAdmob();
}

// ---- interstitials and the rewarded video ----

void Ads_Manager::ShowInterstitial() {
    // The network is tested first, then the remote switch. Either failure returns silently,
    // without even a load request.
    if (!Reachable()) return;
    if (!Switch(&RemoteConfigurationSetting::AdInter)) return;
    Info("Inters AppLovin Show Call");
    if (Mediation().IsInterstitialReady(LovinInterstitial)) {
        // Raised before the show call, so whatever that call sets off already sees the flag.
        OppenApp_Not_Shown = true;
        Info("Inters AppLovin Will Display");
        Mediation().ShowInterstitial(LovinInterstitial);
    } else {
        Info("Inters AppLovin Not Loaded");
        // Nothing is shown this time; the load is for a later call, and the request itself is not
        // remembered.
        LoadInterstitial();
    }
}

// Shows the same ad unit as the plain overload but with a reward attached, and does not consult
// the AdInter switch.
void Ads_Manager::ShowInterstitial(RewardUserDelegate reward) {
    if (!Reachable()) return;
    Info("Rewarded Inters AppLovin Show Call");
    if (Mediation().IsInterstitialReady(LovinInterstitial)) {
        Info("Rewarded Inters AppLovin Will Display");
        // The reward and its marker are in place before the ad is shown, so they are ready for
        // anything the show call triggers. NotifyReward is a single slot shared with
        // ShowRewardedVideo, so a new request replaces the previous delegate. When no ad is ready
        // the delegate is dropped and the slot keeps its old content.
        NotifyReward = std::move(reward);
        interReward = true;
        Mediation().ShowInterstitial(LovinInterstitial);
    } else {
        Info("Rewarded Inters AppLovin Not Loaded");
        LoadInterstitial();
    }
}

void Ads_Manager::ShowAdmobInterstitial() {
    // Four gates in order: SDK ready, memory gate, remote switch, network. Only the last one
    // leaves a log line when it stops the call.
    if (!isAdmobInitialized) return;
    if (adsStatus == AdType::NoAds) return;
    if (!Switch(&RemoteConfigurationSetting::AdmobIntertital)) return;
    if (!Reachable()) {
        Info("Tavo >> Admob:iad:ShowCall:Offline");
        return;
    }
    Info("Tavo >> Admob:iad:ShowCall");
    // Has to come before the dereference of interstitialAd below; without an available ad the call
    // only requests a load.
    if (IsInterstitialAdAvailable()) {
        OppenApp_Not_Shown = true;
        Info("Tavo >> Admob:iad:WillDisplay");
        interstitialAd->Show();
    } else {
        Info("Tavo >> Admob:Interstitial Ad No Inventory.");
        LoadAdmobInterstitial();
    }
}

// Unlike the interstitials, a failure here is made visible: both the offline path and the
// not-loaded path raise the no-ad pop-up. Only the second also requests a load, so a later attempt
// can succeed.
void Ads_Manager::ShowRewardedVideo(RewardUserDelegate reward) {
    if (!Reachable()) {
        EnableNoAdLoaded();
        return;
    }
    Info("Reward AppLovin Show Call");
    if (Mediation().IsRewardedAdReady(LovinRewarded)) {
        OppenApp_Not_Shown = true;
        Info("Reward AppLovin Will Display");
        NotifyReward = std::move(reward);
        Mediation().ShowRewardedAd(LovinRewarded);
    } else {
        Info("Reward AppLovin Not Loaded");
        EnableNoAdLoaded();
        LoadRewardedVideo();
    }
}

// ---- banners and the medium rectangle ----

void Ads_Manager::ResetBannerPos(engine::AdScreenPosition position) {
    if (Switch(&RemoteConfigurationSetting::AdBannerAdaptive)) return;  // the adaptive banner stays top-centre
    Info("Show Banner on New Position");
    // The banner is hidden while its position changes and shown again afterwards, so this call
    // ends with a show request even if the banner was hidden before.
    engine::MediationAds& mediation = Mediation();
    mediation.HideBanner(LovinBanner);
    mediation.UpdateBannerPosition(LovinBanner, position);
    mediation.ShowBanner(LovinBanner);
}

void Ads_Manager::ResetBanner2Pos(engine::AdScreenPosition position) {
    // All three conditions must hold: network, banner 2 marked as showing, and its remote switch
    // on. The hide, move and show order is the same as for banner 1.
    if (!(Reachable() && isBanner2Showing && Switch(&RemoteConfigurationSetting::AdBanner2))) return;
    engine::MediationAds& mediation = Mediation();
    mediation.HideBanner(LovinBanner2);
    mediation.UpdateBannerPosition(LovinBanner2, position);
    mediation.ShowBanner(LovinBanner2);
    Info("Show Banner2 on New Position");
}

void Ads_Manager::ShowMediumBanner() {
    // The isMRecShowing flag is a precondition here and is not set by this method, so something
    // else must have raised it first.
    if (!(Reachable() && Switch(&RemoteConfigurationSetting::AdMrec) && isMRecShowing)) return;
    Info("Show MRec AppLovin");
    ResetMediumBannerPos(_MRecPosition);
}

// Has no gates, so it may run without an earlier show: ShowMediumRectangle calls it on closing
// even when its opening was stopped by a gate.
void Ads_Manager::HideMediumBanner() {
    Info("Hide MRec AppLovin");
    Mediation().HideMRec(LovinMRec);
}

// ---- the no-ad pop-up ----

void Ads_Manager::EnableNoAdLoaded() {
    engine::GameObject* popup = NoAdLoaded.get();
    if (popup == nullptr) return;
    // A pop-up still on screen is closed and reopened with a fresh timer. If the old timer were
    // kept, a second request at 0.6 s would be hidden at 1.0 s; with the cancel it stays until 1.6
    // s.
    if (popup->activeSelf()) {
        // The string names the method that RR_INVOKE schedules below, so renaming that method
        // means changing both cancel calls too.
        CancelInvoke("DisanleNoAd");
        popup->SetActive(false);
    }
    popup->SetActive(true);
    RR_INVOKE(DisanleNoAd, kNoAdPopupSeconds);
}

void Ads_Manager::DisanleNoAd() {
    // The pop-up is looked up again because it may have been destroyed since the hide was
    // scheduled.
    if (engine::GameObject* popup = NoAdLoaded.get()) popup->SetActive(false);
    // Drops a hide that is still pending when this is called ahead of the timer.
    CancelInvoke("DisanleNoAd");
}

// ---- inspection ----

const char* EnumName(AdLoadingStatus value) {
    // There is no default case; a value outside the enumerators, such as one cast from an integer,
    // falls out of the switch and reads as Unknown.
    switch (value) {
        case AdLoadingStatus::NotLoaded: return "NotLoaded";
        case AdLoadingStatus::Loading: return "Loading";
        case AdLoadingStatus::Loaded: return "Loaded";
        case AdLoadingStatus::NoInventory: return "NoInventory";
    }
    return "Unknown";
}

const char* EnumName(AdType value) { return value == AdType::Ads ? "Ads" : value == AdType::NoAds ? "NoAds" : "Unknown"; }

const char* EnumName(BannerSize value) {
    switch (value) {
        case BannerSize::Small: return "Small";
        case BannerSize::Smart: return "Smart";
        case BannerSize::LeaderBoard: return "LeaderBoard";
        case BannerSize::Adaptive: return "Adaptive";
    }
    return "Unknown";
}

const char* EnumName(BannerPos value) {
    switch (value) {
        case BannerPos::Top: return "Top";
        case BannerPos::TopLeft: return "TopLeft";
        case BannerPos::TopRight: return "TopRight";
        case BannerPos::Bottom: return "Bottom";
        case BannerPos::BottomLeft: return "BottomLeft";
        case BannerPos::BottomRight: return "BottomRight";
    }
    return "Unknown";
}

// Ads_Manager::Inspect lists these ids as the group ADMOB_ID.
void AdmobId::Inspect(engine::Inspector& inspector) const {
    inspector.Field("ADMOB_APP_ID", ADMOB_APP_ID);
    inspector.Field("ADMOB_BANNER_AD_ID", ADMOB_BANNER_AD_ID);
    inspector.Field("ADMOB_INTERTITIAL_AD_ID", ADMOB_INTERTITIAL_AD_ID);
    inspector.Field("ADMOB_AppOpen_AD_ID", ADMOB_AppOpen_AD_ID);
    inspector.Field("ADMOB_AppOpen_AD_ID2", ADMOB_AppOpen_AD_ID2);
}

void Ads_Manager::Inspect(engine::Inspector& inspector) {
    // Marked as required, as is NoAdLoaded below, yet the code copes with either being null:
    // Switch then reads as off and EnableNoAdLoaded returns.
    inspector.Field("remoteSetting", remoteSetting, engine::Required);
    inspector.Field("isShowBanner", isShowBanner);
    inspector.Field("isDoubleBannerBanner", isDoubleBannerBanner);
    inspector.Field("OppenApp_Not_Shown", OppenApp_Not_Shown);
    inspector.Field("firstOpen", firstOpen);
    inspector.Field("firstOpen2", firstOpen2);
    inspector.Field("interReward", interReward);
    inspector.Field("MaxSdkKey", MaxSdkKey);
    inspector.Field("LovinBanner", LovinBanner);
    inspector.Field("LovinBanner2", LovinBanner2);
    inspector.Field("LovinMRec", LovinMRec);
    inspector.Field("LovinInterstitial", LovinInterstitial);
    inspector.Field("LovinRewarded", LovinRewarded);
    inspector.Field("LovinAppOpen", LovinAppOpen);
    // The screen positions are passed as names made from the values, not as the members
    // themselves.
    inspector.Field("_BannerPosition", engine::AdScreenPositionName(_BannerPosition));
    inspector.Field("_BannerPosition2", engine::AdScreenPositionName(_BannerPosition2));
    inspector.Field("_MRecPosition", engine::AdScreenPositionName(_MRecPosition));
    inspector.Field("isBannerShowing", isBannerShowing);
    inspector.Field("isBanner2Showing", isBanner2Showing);
    inspector.Field("isMRecShowing", isMRecShowing);
    inspector.Field("interstitialRetryAttempt", interstitialRetryAttempt);
    inspector.Field("rewardedRetryAttempt", rewardedRetryAttempt);
    inspector.Field("NoAdLoaded", NoAdLoaded, engine::Required);
    inspector.Field("isAdmobBanner", isAdmobBanner);
    inspector.Field("isAdmobAppOpen", isAdmobAppOpen);
    inspector.Field("adsStatus", adsStatus);
    inspector.Field("smallBannerStatus", smallBannerStatus);
    inspector.Field("iAdStatus", iAdStatus);
    inspector.Field("AdmobBannerPos", engine::SecondAdPositionName(AdmobBannerPos));
    inspector.Field("_AdmobBannerPos", _AdmobBannerPos);
    inspector.Field("_AdmobBannerSize", _AdmobBannerSize);
    inspector.Group("ADMOB_ID", ADMOB_ID);
    inspector.Field("isAdmobInitialized", isAdmobInitialized);
    inspector.Field("isAdmobBannerInitialized", isAdmobBannerInitialized);
    inspector.Field("isSmallBannerLoaded", isSmallBannerLoaded);
    inspector.Field("IsInterstitialClosed", IsInterstitialClosed);
    inspector.Field("waitForConsent", waitForConsent);
    inspector.Field("adSdksStarted", adSdksStarted_);
}
