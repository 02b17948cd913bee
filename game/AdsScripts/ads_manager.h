#pragma once
// The game's one ad service. It lives in the first scene beside the remote configuration, keeps
// its object across every scene load and is reached everywhere through Ads_Manager::instance.
// It drives two SDKs: the mediation SDK (banners 1 and 2, the medium rectangle, interstitial,
// rewarded video, app-open ad; ads_manager_mediation.cpp) and the second ad network (a small
// banner, an interstitial, two app-open ads; ads_manager_second_network*.cpp). When app-open ads
// appear is in ads_manager_app_open.cpp; creation, the memory gate and the calls the rest of the
// game makes are in ads_manager.cpp.
//
// Neither SDK starts by itself: the remote configuration calls InitializeMaxlovin once its fetch
// has answered, so every switch the formats read is the fetched one.
//
// Calls from other components, always through the instance, which may be missing:
//
//   if (Ads_Manager* ads = Ads_Manager::instance.get())
//       ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, [this] { AddCoins(250); }));
//
// Consent (for the first scene's consent splash):
//   - Set `waitForConsent` true on the ad manager in the first scene. The SDKs then start only
//     once the preference "ConsentAd" holds 1; a fetch that answers before that only records
//     that it has answered.
//   - After writing "ConsentAd" = 1, the splash calls OnConsentAccepted() on the instance. If
//     the fetch has answered already the SDKs start then; if not, they start when it answers.
//     A run where consent was stored before needs no call: the stored value is read when the
//     fetch answers (calling it anyway is harmless).
//   - With `waitForConsent` set, the mediation SDK is told the stored consent; without it (no
//     splash in the scene) it is told the user consents, as before the splash existed.
//   - The SDKs start at most once per ad manager, whichever of the two moments comes last.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/wall_clock.h"
#include "engine/services/ad_types.h"
#include "engine/services/second_ad_network_types.h"

namespace engine {
class Analytics;
class Attribution;
class MediationAds;
class SecondAdNetwork;
class SecondBannerView;
class SecondInterstitialAd;
class SecondAppOpenAd;
class ServicesSystem;
struct MediationSdkConfiguration;
struct SecondInitializationStatus;
}  // namespace engine

class RemoteConfigurationSetting;

enum class AdLoadingStatus : std::int32_t { NotLoaded = 0, Loading = 1, Loaded = 2, NoInventory = 3 };
enum class AdType : std::int32_t { NoAds = 0, Ads = 1 };
enum class BannerSize : std::int32_t { Small = 0, Smart = 1, LeaderBoard = 2, Adaptive = 3 };
enum class BannerPos : std::int32_t { Top = 0, TopLeft = 1, TopRight = 2, Bottom = 3, BottomLeft = 4, BottomRight = 5 };
const char* EnumName(AdLoadingStatus value);
const char* EnumName(AdType value);
const char* EnumName(BannerSize value);
const char* EnumName(BannerPos value);

// The second network's ad units, set in the scene.
struct AdmobId {
    std::string ADMOB_APP_ID;  // nothing in the code reads it
    std::string ADMOB_BANNER_AD_ID;
    std::string ADMOB_INTERTITIAL_AD_ID;
    std::string ADMOB_AppOpen_AD_ID;
    std::string ADMOB_AppOpen_AD_ID2;

    void Inspect(engine::Inspector& inspector) const;
};

// The reward callback a caller hands to Ads_Manager::ShowRewardedVideo. Bound to an owner it
// does nothing once the owner is gone, so a reward that arrives after its panel's scene has
// unloaded touches nothing that was destroyed.
class AdsRewardCallback {
public:
    AdsRewardCallback() = default;
    AdsRewardCallback(const engine::Object* owner, std::function<void()> reward)
        : owner_(const_cast<engine::Object*>(owner)), hasOwner_(owner != nullptr), reward_(std::move(reward)) {}
    template <class T>
    AdsRewardCallback(T* owner, void (T::*method)())
        : AdsRewardCallback(owner, [owner, method] { (owner->*method)(); }) {}
    // Without an owner: the callback must not outlive what it captures.
    explicit AdsRewardCallback(std::function<void()> reward) : reward_(std::move(reward)) {}

    explicit operator bool() const { return static_cast<bool>(reward_); }
    void operator()() const {
        if (hasOwner_ && !owner_.get()) return;
        if (reward_) reward_();
    }

private:
    engine::Ref<engine::Object> owner_;
    bool hasOwner_ = false;
    std::function<void()> reward_;
};

class Ads_Manager : public engine::Component {
public:
    // The reward callback a caller hands to ShowRewardedVideo (see AdsRewardCallback).
    using RewardUserDelegate = AdsRewardCallback;

    // ---- scene settings and state ----
    engine::Ref<RemoteConfigurationSetting> remoteSetting;
    static inline engine::Ref<Ads_Manager> instance;

    bool isShowBanner = false;
    bool isDoubleBannerBanner = false;
    static inline bool OppenApp_Not_Shown = false;
    static inline RewardUserDelegate NotifyReward;
    static inline engine::WallTime TimeForAppOpenAds = engine::WallTime::min();
    static inline engine::WallTime TimeForInterAds = engine::WallTime::min();
    static inline bool firstOpen = true;
    static inline bool firstOpen2 = true;
    static inline bool interReward = false;

    std::string MaxSdkKey;
    std::string LovinBanner = "3f9c2a7d5e81b046";
    std::string LovinBanner2 = "8b41e6d0c2f7a935";
    std::string LovinMRec = "c7d05a9e3b1f6284";
    std::string LovinInterstitial = "1e6b8f4c0a2d9573";
    std::string LovinRewarded = "5a2f9d1b7e3c0846";
    std::string LovinAppOpen = "d94e07b2a6c8f153";
    engine::AdScreenPosition _BannerPosition = engine::AdScreenPosition::TopCenter;
    engine::AdScreenPosition _BannerPosition2 = engine::AdScreenPosition::TopCenter;
    engine::AdScreenPosition _MRecPosition = engine::AdScreenPosition::BottomLeft;
    bool isBannerShowing = false;
    bool isBanner2Showing = false;
    bool isMRecShowing = false;
    std::int32_t interstitialRetryAttempt = 0;
    std::int32_t rewardedRetryAttempt = 0;
    engine::Ref<engine::GameObject> NoAdLoaded;

    bool isAdmobBanner = false;
    // App-open ads come from the second network; written from the remote switches before the
    // SDKs start, so the choice is made before any SDK reports ready.
    bool isAdmobAppOpen = false;
    static inline AdType adsStatus = AdType::NoAds;
    static inline AdLoadingStatus smallBannerStatus = AdLoadingStatus::NotLoaded;
    static inline AdLoadingStatus iAdStatus = AdLoadingStatus::NotLoaded;
    static inline AdLoadingStatus rAdStatus = AdLoadingStatus::NotLoaded;  // nothing reads it
    engine::SecondAdPosition AdmobBannerPos = engine::SecondAdPosition::Top;
    BannerPos _AdmobBannerPos = BannerPos::Top;
    BannerSize _AdmobBannerSize = BannerSize::Small;
    std::optional<engine::SecondAdSize> bannerSize;
    AdmobId ADMOB_ID;
    bool isAdmobInitialized = false;
    bool isAdmobBannerInitialized = false;
    std::shared_ptr<engine::SecondBannerView> banner;
    static inline bool isSmallBannerLoaded = false;
    std::shared_ptr<engine::SecondInterstitialAd> interstitialAd;
    std::shared_ptr<engine::SecondAppOpenAd> appOpenAd;
    const std::chrono::hours APPOPEN_TIMEOUT{4};
    engine::WallTime appOpenExpireTime{};
    std::shared_ptr<engine::SecondAppOpenAd> appOpenAd2;
    const std::chrono::hours APPOPEN_TIMEOUT2{4};
    engine::WallTime appOpenExpireTime2{};
    bool IsInterstitialClosed = false;  // nothing reads it

    // Consent seam (see the top of this file): when set, the SDKs wait for "ConsentAd" = 1.
    bool waitForConsent = false;

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;
    void Inspect(engine::Inspector& inspector) override;

    // ---- calls the game makes (gates in ads_manager.cpp) ----
    void ShowInterstitial();
    void ShowInterstitial(RewardUserDelegate reward);
    void ShowAdmobInterstitial();
    void ShowRewardedVideo(RewardUserDelegate reward);
    void ResetBannerPos(engine::AdScreenPosition position);
    void ResetBanner2Pos(engine::AdScreenPosition position);
    void ShowMediumBanner();
    void HideMediumBanner();

    // Starts both SDKs, once; called by the remote configuration when its fetch has answered.
    // Virtual so that tests of the remote configuration can watch the moment it is called.
    virtual void InitializeMaxlovin();
    // Consent seam: the splash calls this after storing "ConsentAd" = 1.
    void OnConsentAccepted();
    // "ConsentAd" holds 1.
    static bool HasStoredConsent();
    bool adSdksStarted() const { return adSdksStarted_; }

    // ---- the no-ad pop-up ----
    void EnableNoAdLoaded();
    void DisanleNoAd();

    // ---- mediation formats (ads_manager_mediation.cpp) ----
    void InitializeSmallBanner();
    void LoadSmallBanner();
    void ShowSmallBanner();
    void HideSmallBanner();
    void InitializeSmallBanner2();
    void LoadSmallBanner2();
    void ShowSmallBanner2();
    void HideSmallBanner2();
    void InitializeMediumBanner();
    void LoadMediumBanner();
    void ResetMediumBannerPos(engine::AdScreenPosition position);
    void LoadInterstitial();
    void LoadRewardedVideo();
    void LoadAppOpen();
    void ShowAppOpen();
    bool isDealayCompleteForInterAds();
    void setTime1ForInterAds();

    // ---- second network formats (ads_manager_second_network*.cpp) ----
    void LoadAdmobSmallBanner();
    void LoadAdmobBannerAd(const std::string& unit);
    void DestroyBannerAd();
    void ShowAdmobSmallBanner();
    void ShowAdmobSmallBanner(BannerPos position);
    void HideAdmobSmallBanner();
    void SetBannerPos(BannerPos position);
    bool IsBannerAdAvailable() const { return banner != nullptr; }
    bool IsAdmobSmallBannerReady() const { return isSmallBannerLoaded; }
    void LoadAdmobInterstitial();
    void LoadInterAd(const std::string& unit);
    void DestroyInterstitialAd();
    bool IsInterstitialAdAvailable() const;
    bool IsInterstitialAdReady() const { return IsInterstitialAdAvailable(); }
    void LoadAdmobAppOpenAd();
    void LoadAdmobOpenAd(const std::string& unit);
    void DestroyAppOpenAd();
    bool IsAppOpenAdAvailable() const;
    void ShowAdmobAppOpenAd();
    void LoadAdmobAppOpenAd2();
    void LoadAdmobOpenAd2(const std::string& unit);
    void DestroyAppOpenAd2();
    bool IsAppOpenAdAvailable2() const;
    void ShowAdmobAppOpenAd2();

    // ---- app-open policy (ads_manager_app_open.cpp) ----
    bool isDealayCompleteForAppOpenAds();
    void setTime1ForAds();

    // Puts the class-level values back to their process start, for tests that run many worlds.
    static void ResetClassStateForTests();

private:
    bool Reachable() const;
    // The device's local time as a moment on the same scale as UTC (what app-open expiry reads).
    static engine::WallTime LocalNow();
    bool Switch(bool RemoteConfigurationSetting::*field) const;
    engine::ServicesSystem& Services() const;
    engine::MediationAds& Mediation() const;
    engine::SecondAdNetwork& SecondNetwork() const;
    void StartAdSdks();
    void ApplyMemoryGate();
    void ApplyAdmobBannerChoices();

    // Mediation set-up and events.
    void OnMediationSdkInitialized(const engine::MediationSdkConfiguration& configuration);
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeAppOppen();
    void OnBannerAdLoadedEvent(const std::string& unit, const engine::AdInfo& info);
    void OnBannerAdFailedEvent(const std::string& unit, const engine::AdError& error);
    void OnBannerAdClickedEvent(const std::string& unit, const engine::AdInfo& info);
    void OnBannerAdLoadedEvent2(const std::string& unit, const engine::AdInfo& info);
    void OnBannerAdFailedEvent2(const std::string& unit, const engine::AdError& error);
    void OnBannerAdClickedEvent2(const std::string& unit, const engine::AdInfo& info);
    void OnMRecAdLoadedEvent(const std::string& unit, const engine::AdInfo& info);
    void OnMRecAdFailedEvent(const std::string& unit, const engine::AdError& error);
    void OnMRecAdClickedEvent(const std::string& unit, const engine::AdInfo& info);
    void OnInterstitialLoadedEvent(const std::string& unit, const engine::AdInfo& info);
    void OnInterstitialFailedEvent(const std::string& unit, const engine::AdError& error);
    void InterstitialFailedToDisplayEvent(const std::string& unit, const engine::AdError& error, const engine::AdInfo& info);
    void OnInterstitialDismissedEvent(const std::string& unit, const engine::AdInfo& info);
    void OnInterstitialAdClickedEvent(const std::string& unit, const engine::AdInfo& info);
    void OnRewardedAdLoadedEvent(const std::string& unit, const engine::AdInfo& info);
    void OnRewardedAdFailedEvent(const std::string& unit, const engine::AdError& error);
    void OnRewardedAdFailedToDisplayEvent(const std::string& unit, const engine::AdError& error, const engine::AdInfo& info);
    void OnRewardedAdClickedEvent(const std::string& unit, const engine::AdInfo& info);
    void OnRewardedAdDismissedEvent(const std::string& unit, const engine::AdInfo& info);
    void OnRewardedAdReceivedRewardEvent(const std::string& unit, const engine::AdReward& reward, const engine::AdInfo& info);
    void OnAppOpenLoadedEvent(const std::string& unit, const engine::AdInfo& info);
    void OnAppOpenDismissedEvent(const std::string& unit, const engine::AdInfo& info);
    void OnAppOpenClickedEvent(const std::string& unit, const engine::AdInfo& info);
    void OnAdRevenuePaidEvent(const std::string& unit, const engine::AdInfo& info);
    static void RunRewardOnce(const char* why);

    // Second network set-up and events.
    void InitializeAdmob();
    void OnAdmobInitialized(const engine::SecondInitializationStatus& status);
    void MediationAdapterConsent(const std::string& adapterClassName);
    engine::SecondAdRequest CreateAdRequest() const { return {}; }
    void OnAdmobInterstitialLoaded(std::shared_ptr<engine::SecondInterstitialAd> ad, const engine::SecondAdError* error);
    struct AppOpenSlot;
    AppOpenSlot Slot(int index);
    void LoadAppOpenSlot(int index);
    void LoadOpenAdForSlot(int index, const std::string& unit);
    void OnAppOpenSlotLoaded(int index, std::shared_ptr<engine::SecondAppOpenAd> ad, const engine::SecondAdError* error);
    bool IsSlotAvailable(int index) const;
    void ShowAppOpenSlot(int index);

    // App-open policy.
    engine::Routine AppOpenLoadDelay();
    void BeginAppOpenLoadDelay();

    bool fetchAnswered_ = false;
    bool adSdksStarted_ = false;
    bool mediationSetUp_ = false;
};
