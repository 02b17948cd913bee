#pragma once
// Stand-in for the ad mediation SDK: banners and medium rectangles placed at nine screen
// positions, interstitials, rewarded ads and app-open ads addressed by ad-unit identifier.
// Nothing goes to a network. Requests are answered after the configured latency (AdBehaviour)
// and every answer arrives as an event through the services queue, at a frame start on the main
// thread. Full-screen formats show as the AdPlaceholder; closing it hides the ad (and pays a
// rewarded ad when the behaviour grants rewards and its countdown has run out). Fill, latency,
// failures, rewards, expiry and revenue come from the behaviour file, per format and per unit.
//
// Events are class-wide per format, as listeners of the real kind expect: every listener of a
// format hears about every unit of that format.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/event.h"
#include "engine/math/color.h"
#include "engine/services/ad_types.h"

namespace engine {

class ServicesSystem;
struct AdFormatBehaviour;

struct MediationSdkConfiguration {
    bool isSuccessfullyInitialized = true;
    std::string countryCode;
};

using AdInfoEvent = Event<const std::string&, const AdInfo&>;
using AdErrorEvent = Event<const std::string&, const AdError&>;

struct AdViewEvents {
    AdInfoEvent onAdLoaded;
    AdErrorEvent onAdLoadFailed;
    AdInfoEvent onAdClicked;
    AdInfoEvent onAdRevenuePaid;
};

struct FullscreenAdEvents {
    AdInfoEvent onAdLoaded;
    AdErrorEvent onAdLoadFailed;
    AdInfoEvent onAdDisplayed;
    Event<const std::string&, const AdError&, const AdInfo&> onAdDisplayFailed;
    AdInfoEvent onAdHidden;
    AdInfoEvent onAdClicked;
    AdInfoEvent onAdRevenuePaid;
};

struct RewardedAdEvents : FullscreenAdEvents {
    // Before onAdHidden, when the closed ad pays.
    Event<const std::string&, const AdReward&, const AdInfo&> onAdReceivedReward;
};

// What the stand-in knows about one banner or medium rectangle, for tests and the inspector.
struct AdViewState {
    bool loaded = false;
    bool visible = false;  // shown by request; a new view starts hidden
    AdScreenPosition position = AdScreenPosition::TopCenter;
    float width = 0;       // 0: the format's own width
    bool hasBackground = false;
    Color background;
    std::unordered_map<std::string, std::string> extraParameters;
};

class MediationAds {
public:
    explicit MediationAds(ServicesSystem& services);
    MediationAds(const MediationAds&) = delete;
    MediationAds& operator=(const MediationAds&) = delete;

    // ---- start-up and consent ----
    void SetHasUserConsent(bool consent) { hasUserConsent_ = consent; }
    bool hasUserConsent() const { return hasUserConsent_; }
    void SetDoNotSell(bool doNotSell) { doNotSell_ = doNotSell; }
    bool doNotSell() const { return doNotSell_; }
    void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
    const std::string& sdkKey() const { return sdkKey_; }
    // Reports onSdkInitialized once, after the behaviour's start-up latency. Later calls, while
    // starting or once started, report nothing more.
    void InitializeSdk();
    bool isInitialized() const { return initialized_; }
    Event<const MediationSdkConfiguration&> onSdkInitialized;

    // ---- banners (ad views) ----
    // Creating a view requests its ad; the view starts hidden. Calls for a unit without a view
    // log a warning and do nothing.
    void CreateBanner(const std::string& unit, AdScreenPosition position);
    void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value);
    void SetBannerBackgroundColor(const std::string& unit, const Color& color);
    void SetBannerWidth(const std::string& unit, float width);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    void UpdateBannerPosition(const std::string& unit, AdScreenPosition position);
    void DestroyBanner(const std::string& unit);
    AdViewEvents banner;

    // ---- medium rectangles ----
    void CreateMRec(const std::string& unit, AdScreenPosition position);
    void ShowMRec(const std::string& unit);
    void HideMRec(const std::string& unit);
    void UpdateMRecPosition(const std::string& unit, AdScreenPosition position);
    void DestroyMRec(const std::string& unit);
    AdViewEvents mrec;

    // The state of a banner or medium rectangle, null when the unit has none.
    const AdViewState* FindBanner(const std::string& unit) const;
    const AdViewState* FindMRec(const std::string& unit) const;

    // ---- full-screen formats ----
    // Load: answered by onAdLoaded or onAdLoadFailed after the latency. A load while one is
    // under way, or while a ready ad is held, is ignored. Show: only a ready ad shows; otherwise
    // a warning is logged and nothing happens (IsReady first is the caller's job).
    void LoadInterstitial(const std::string& unit);
    bool IsInterstitialReady(const std::string& unit) const;
    void ShowInterstitial(const std::string& unit, const std::string& placement = "", const std::string& customData = "");
    FullscreenAdEvents interstitial;

    void LoadRewardedAd(const std::string& unit);
    bool IsRewardedAdReady(const std::string& unit) const;
    void ShowRewardedAd(const std::string& unit, const std::string& placement = "", const std::string& customData = "");
    RewardedAdEvents rewarded;

    // App-open ads stop being ready expirySeconds after their load.
    void LoadAppOpenAd(const std::string& unit);
    bool IsAppOpenAdReady(const std::string& unit) const;
    void ShowAppOpenAd(const std::string& unit, const std::string& placement = "", const std::string& customData = "");
    FullscreenAdEvents appOpen;

    // Requests made so far, by kind ("load", "show") and unit, for tests that count calls.
    int RequestCount(std::string_view kind, std::string_view unit) const;

private:
    enum class Kind { Interstitial, Rewarded, AppOpen };
    enum class SlotState { Empty, Loading, Ready, Showing };
    struct Slot {
        SlotState state = SlotState::Empty;
        double expiresAt = 0;     // real time; 0 never
        std::uint64_t generation = 0;
        AdInfo info;
    };
    struct View {
        AdViewState state;
        std::uint64_t generation = 0;
        bool revenuePaid = false;  // once per loaded ad that has been on screen
    };

    void Load(Kind kind, const std::string& unit);
    bool IsReady(Kind kind, const std::string& unit) const;
    void Show(Kind kind, const std::string& unit, const std::string& placement);
    void Close(Kind kind, const std::string& unit, bool watched);
    FullscreenAdEvents& EventsOf(Kind kind);
    // The behaviour file's answer for that unit: its format's keys under the unit's own.
    AdFormatBehaviour BehaviourOf(Kind kind, const std::string& unit) const;
    AdFormatBehaviour BehaviourOf(const AdFormatBehaviour& format, const std::string& unit) const;
    std::unordered_map<std::string, Slot>& SlotsOf(Kind kind);
    const std::unordered_map<std::string, Slot>& SlotsOf(Kind kind) const;

    void CreateView(bool isMRec, const std::string& unit, AdScreenPosition position);
    View* FindView(bool isMRec, const std::string& unit, const char* call);
    void ShowView(bool isMRec, const std::string& unit);
    void PayViewRevenue(bool isMRec, const std::string& unit, View& view);
    void DestroyView(bool isMRec, const std::string& unit);

    AdInfo MakeInfo(const std::string& unit, const char* format, const AdFormatBehaviour& b) const;
    void Count(const char* kind, const std::string& unit);

    ServicesSystem& services_;
    bool hasUserConsent_ = false;
    bool doNotSell_ = false;
    std::string sdkKey_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::uint64_t nextGeneration_ = 1;
    std::unordered_map<std::string, View> banners_;
    std::unordered_map<std::string, View> mrecs_;
    std::unordered_map<std::string, Slot> interstitials_;
    std::unordered_map<std::string, Slot> rewardeds_;
    std::unordered_map<std::string, Slot> appOpens_;
    std::unordered_map<std::string, int> requests_;
};

}  // namespace engine
