// The ad manager's side of the second ad network: its start-up and the adapter hook that
// switches it on, the small banner and the interstitial. The two app-open ads are in
// ads_manager_second_network_app_open.cpp. Every operation here also needs the memory gate's
// Ads and the adapter hook's isAdmobInitialized.
#include <utility>

#include "engine/core/log.h"
#include "engine/services/second_ad_network.h"
#include "engine/services/services_system.h"
#include "game/AdsScripts/ads_manager.h"
#include "game/AdsScripts/ads_manager_second_network.h"
#include "game/AdsScripts/remote_configuration_setting.h"

using engine::Log::Info;
using engine::Log::Str;

namespace ads_detail {

// The amount stays in micros, millionths of a currency unit, so a value of 2500 in USD ends the
// line with "(currency: USD, value: 2500".
std::string PaidLine(const char* message, const engine::SecondAdValue& value) {
    // The closing parenthesis is left out on purpose: dashboards match the line as it is.
    return Str(message, " (currency: ", value.currencyCode, ", value: ", static_cast<long long>(value.valueMicros));
}

// Writes `to` on a match and nowhere else. The callers here ignore the result and pass the stored
// AdmobBannerPos as `to`, so an unknown position keeps the one chosen before.
bool MapBannerPos(BannerPos from, engine::SecondAdPosition& to) {
    switch (from) {
        case BannerPos::Top: to = engine::SecondAdPosition::Top; return true;
        case BannerPos::TopLeft: to = engine::SecondAdPosition::TopLeft; return true;
        case BannerPos::TopRight: to = engine::SecondAdPosition::TopRight; return true;
        case BannerPos::Bottom: to = engine::SecondAdPosition::Bottom; return true;
        case BannerPos::BottomLeft: to = engine::SecondAdPosition::BottomLeft; return true;
        case BannerPos::BottomRight: to = engine::SecondAdPosition::BottomRight; return true;
    }
    return false;  // values above 5 leave the position as it is
}

}  // namespace ads_detail

// ---- creation-time choices ----

void Ads_Manager::ApplyAdmobBannerChoices() {
    // An unlisted size leaves bannerSize without a new value; if it was never set,
    // LoadAdmobBannerAd falls back to the standard banner. Size is read when a view is created, so
    // a change made here does not reach a view that already exists.
    switch (_AdmobBannerSize) {
        case BannerSize::Small: bannerSize = engine::SecondAdSize::Banner(); break;
        case BannerSize::Smart: bannerSize = engine::SecondAdSize::SmartBanner(); break;
        case BannerSize::LeaderBoard: bannerSize = engine::SecondAdSize::Leaderboard(); break;
        case BannerSize::Adaptive: bannerSize = engine::SecondAdSize::AnchoredAdaptive(engine::SecondAdSize::kFullWidth); break;
    }
    ads_detail::MapBannerPos(_AdmobBannerPos, AdmobBannerPos);
}

// ---- start-up and the adapter hook ----

void Ads_Manager::InitializeAdmob() {
    // The answer can arrive after this component is gone, so the callback holds a Ref and resolves
    // it on arrival instead of capturing a raw `this`.
    engine::Ref<Ads_Manager> self = this;
    SecondNetwork().Initialize([self](const engine::SecondInitializationStatus& status) {
        if (Ads_Manager* ads = self.get()) ads->OnAdmobInitialized(status);
    });
}

// Walks the adapters in the SDK's answer and passes the ready ones to MediationAdapterConsent. If
// none of them matches there, isAdmobInitialized is not set and the guarded loads in both network
// files keep returning early.
void Ads_Manager::OnAdmobInitialized(const engine::SecondInitializationStatus& status) {
    Info("Tavo >> Admob:Initialized");
    for (const engine::SecondAdapterEntry& entry : status.adapterStatusMap()) {
        if (entry.status.initializationState == engine::SecondAdapterState::NotReady) {
            Info(Str("Tavo >> Adapter: ", entry.status.description, " not ready.Name=", entry.className));
        } else {
            Info(Str("Tavo >> Adapter: ", entry.className, " is initialized."));
            MediationAdapterConsent(entry.className);
        }
    }
}

// The hook that opens the network for use: it reacts to an adapter whose class name contains
// "MobileAds" and ignores the rest. The match is case-sensitive and may sit anywhere in the name.
void Ads_Manager::MediationAdapterConsent(const std::string& adapterClassName) {
    if (adapterClassName.find("MobileAds") == std::string::npos) return;
    Info("Tavo >> Admob consent is send");
    // Both flags must be set before the loads below, since each of those loads returns at once
    // while isAdmobInitialized is false.
    isAdmobInitialized = true;
    isAdmobBannerInitialized = true;
    if (isAdmobBanner) LoadAdmobSmallBanner();
    // RemoteConfigurationSetting writes this choice before it starts the SDKs, so it is settled by
    // now. The two loads check the AdAppopen switch as well.
    if (isAdmobAppOpen) {
        LoadAdmobAppOpenAd();
        LoadAdmobAppOpenAd2();
    }
    // The switch is tested here and not inside LoadAdmobInterstitial, so the reload that follows a
    // closed interstitial does not consult it.
    if (Switch(&RemoteConfigurationSetting::AdmobIntertital)) LoadAdmobInterstitial();
}

// ---- small banner ----

void Ads_Manager::LoadAdmobSmallBanner() {
    // Refuses while a banner is loaded or on its way. After a failure the status is NoInventory
    // and the loaded flag is false, so another call may try again.
    if (!(isAdmobInitialized && !isSmallBannerLoaded && smallBannerStatus != AdLoadingStatus::Loading &&
          adsStatus == AdType::Ads)) {
        Info("Tavo >> Admob:smallBanner: No Request Generated");
        return;
    }
    if (!Reachable() || !Switch(&RemoteConfigurationSetting::AdBanner)) return;
    Info("Tavo >> Admob:smallBanner:LoadRequest");
    // Set only once every check has passed: an early return after this point would leave the
    // status at Loading and block all later requests. The load listeners move it on.
    smallBannerStatus = AdLoadingStatus::Loading;
    LoadAdmobBannerAd(ADMOB_ID.ADMOB_BANNER_AD_ID);
}

// Replaces any held view with a new one for the given unit. It makes no checks of its own;
// LoadAdmobSmallBanner does them before calling.
void Ads_Manager::LoadAdmobBannerAd(const std::string& unit) {
    if (banner) DestroyBannerAd();
    // Size and position are fixed into the view here. The position can still be moved later
    // through SetPosition, the size only by creating another view.
    banner = SecondNetwork().CreateBannerView(unit, bannerSize.value_or(engine::SecondAdSize::Banner()), AdmobBannerPos);
    engine::SecondBannerView& view = *banner;
    // The listeners are attached before LoadAd so that no event is missed. Their lambdas capture
    // nothing, so the status and flag they write are static and shared, not held per manager
    // instance.
    view.onBannerAdLoaded.AddListener(this, [] {
        Info("Tavo >> Admob:smallBanner:Loaded.");
        smallBannerStatus = AdLoadingStatus::Loaded;
        isSmallBannerLoaded = true;
    });
    view.onBannerAdLoadFailed.AddListener(this, [](const engine::SecondAdError& error) {
        Info(Str("Tavo >> Admob:smallBanner:NoInventory :: ", error.message));
        smallBannerStatus = AdLoadingStatus::NoInventory;
        isSmallBannerLoaded = false;
    });
    view.onAdImpressionRecorded.AddListener(this, [] {
        Info("Tavo >> Admob:smallBanner:Displayed");
        Info("Tavo >> Admob:smallBanner:Displayed recorded an impression");
    });
    view.onAdClicked.AddListener(this, [] { Info("Tavo >> Admob:smallBanner : Click."); });
    view.onAdFullScreenContentOpened.AddListener(this, [] { Info("Tavo >> Admob:smallBanner : Opening."); });
    view.onAdFullScreenContentClosed.AddListener(this, [] { Info("Tavo >> Admob:smallBanner : Closed."); });
    view.onAdPaid.AddListener(this, [](const engine::SecondAdValue& value) {
        Info(ads_detail::PaidLine("Banner ad received a paid event.", value));
    });
    view.LoadAd(CreateAdRequest());
    // Unless isShowBanner is set, the view is loaded hidden and waits for ShowAdmobSmallBanner to
    // call Show.
    if (!isShowBanner) view.Hide();
}

// Takes the new position only when a show is allowed at all: a refused call leaves the stored
// position as it was. The overload it ends in repeats the same checks, because it can also be
// called directly.
void Ads_Manager::ShowAdmobSmallBanner(BannerPos position) {
    if (!(isAdmobBannerInitialized && isAdmobInitialized && adsStatus == AdType::Ads && Reachable() &&
          Switch(&RemoteConfigurationSetting::AdBanner)))
        return;
    ads_detail::MapBannerPos(position, AdmobBannerPos);
    ShowAdmobSmallBanner();
}

// Works on whatever view is held, even one whose load has not finished. Without a view it asks for
// a load instead, and nothing is shown by this call itself.
void Ads_Manager::ShowAdmobSmallBanner() {
    if (!(isAdmobBannerInitialized && isAdmobInitialized && adsStatus == AdType::Ads && Reachable() &&
          Switch(&RemoteConfigurationSetting::AdBanner)))
        return;
    Info("Tavo >> Admob:smallBanner:ShowCall");
    if (banner) {
        Info("Tavo >> Admob:smallBanner:Hide Previous");
        banner->Hide();
        Info("Tavo >> Admob:smallBanner:WillDisplay");
        banner->Show();
        // The view got its position at creation, so one chosen since then through SetBannerPos or
        // the other overload has to be passed on here.
        banner->SetPosition(AdmobBannerPos);
    } else {
        Info("Tavo >> Admob:smallBanner: No Ad Loaded");
        LoadAdmobSmallBanner();
    }
}

// Keeps the view and its ad, so a later show needs no new request.
void Ads_Manager::HideAdmobSmallBanner() {
    if (!banner) return;
    Info("Tavo >> Admob:smallBanner:Hide");
    banner->Hide();
}

void Ads_Manager::DestroyBannerAd() {
    if (!banner) return;
    Info("Tavo >> Admob:smallBanner : Destroyed");
    banner->Destroy();
    // The null pointer is what the other banner methods test; a destroyed view left in place would
    // still be shown or hidden by them.
    banner.reset();
}

// Only stores the position; a view already on screen moves at the next show.
void Ads_Manager::SetBannerPos(BannerPos position) { ads_detail::MapBannerPos(position, AdmobBannerPos); }

// ---- interstitial ----

bool Ads_Manager::IsInterstitialAdAvailable() const { return interstitialAd && interstitialAd->CanShowAd(); }

// Requests an interstitial unless one can already be shown or is on its way. Unlike the banner,
// which needs adsStatus to be exactly Ads, this refuses only NoAds.
void Ads_Manager::LoadAdmobInterstitial() {
    if (!isAdmobInitialized) return;
    if (IsInterstitialAdAvailable()) return;
    if (iAdStatus == AdLoadingStatus::Loading || adsStatus == AdType::NoAds) return;
    if (!Reachable()) return;
    Info("Tavo >> Admob: inter ad :LoadRequest");
    // Blocks a second request until OnAdmobInterstitialLoaded answers. Both of its failure
    // branches set NoInventory, which lets the next call through.
    iAdStatus = AdLoadingStatus::Loading;
    LoadInterAd(ADMOB_ID.ADMOB_INTERTITIAL_AD_ID);
}

void Ads_Manager::DestroyInterstitialAd() {
    if (!interstitialAd) return;
    Info("Tavo >> Admob:Interstitial Ad Destroyed.");
    interstitialAd->Destroy();
    interstitialAd.reset();
}

// The old ad is destroyed before the request goes out, so no interstitial is available until the
// answer comes.
void Ads_Manager::LoadInterAd(const std::string& unit) {
    if (interstitialAd) DestroyInterstitialAd();
    engine::Ref<Ads_Manager> self = this;
    SecondNetwork().LoadInterstitial(
        unit, CreateAdRequest(),
        [self](std::shared_ptr<engine::SecondInterstitialAd> ad, const engine::SecondAdError* error) {
            if (Ads_Manager* ads = self.get()) ads->OnAdmobInterstitialLoaded(std::move(ad), error);
        });
}

// Success needs both no error and a non-null ad, so the two are tested apart. Either failure
// returns before the listeners are attached.
void Ads_Manager::OnAdmobInterstitialLoaded(std::shared_ptr<engine::SecondInterstitialAd> ad,
                                            const engine::SecondAdError* error) {
    if (error != nullptr) {
        iAdStatus = AdLoadingStatus::NoInventory;
        Info(Str("Tavo >> Admob:Interstitial Ad failed to load with error: ", error->message));
        return;
    }
    if (!ad) {
        iAdStatus = AdLoadingStatus::NoInventory;
        Info("Tavo >> Admob:Interstitial Ad failed to load.");
        return;
    }
    iAdStatus = AdLoadingStatus::Loaded;
    Info("Tavo >> Admob:Interstitial Ad loaded.");
    interstitialAd = std::move(ad);
    // `ad` is empty after the move, so the listeners are attached through the member.
    engine::SecondInterstitialAd& held = *interstitialAd;
    // An interstitial can be shown once, so opening it already takes the status back to NotLoaded.
    held.onAdFullScreenContentOpened.AddListener(this, [] {
        iAdStatus = AdLoadingStatus::NotLoaded;
        Info("Tavo >> Admob:Interstitial Ad open.");
    });
    // Closing chains straight into the next request. That request still passes the checks of
    // LoadAdmobInterstitial, so it goes out only if the ad just shown no longer reports CanShowAd.
    held.onAdFullScreenContentClosed.AddListener(this, [this] {
        iAdStatus = AdLoadingStatus::NotLoaded;
        LoadAdmobInterstitial();
        IsInterstitialClosed = true;
        Info("Tavo >> Admob: Interstitial Ad closed.");
        OppenApp_Not_Shown = true;
        BeginAppOpenLoadDelay();
    });
    held.onAdImpressionRecorded.AddListener(this, [] { Info("Tavo >> Admob:Interstitial Ad recorded an impression."); });
    held.onAdClicked.AddListener(this, [] {
        Info("Tavo >> Admob:Interstitial Ad recorded a click.");
        OppenApp_Not_Shown = true;
    });
    held.onAdFullScreenContentFailed.AddListener(this, [](const engine::SecondAdError& e) {
        Info(Str("Tavo >> Admob:Interstitial Ad failed to show with error: ", e.message));
    });
    held.onAdPaid.AddListener(this, [](const engine::SecondAdValue& value) {
        Info(ads_detail::PaidLine("Interstitial ad received a paid event.", value));
    });
}
