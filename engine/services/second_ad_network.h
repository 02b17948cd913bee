#pragma once
// Stand-in for the second ad network SDK: a start-up that reports its adapters, banner views
// created for a unit with a size and a position, and interstitial and app-open ads that a load
// hands back through a completion. Nothing goes to a network: answers come after the behaviour
// file's latency (AdBehaviour's second* formats and secondAdapters) and every completion and
// event arrives through the services queue, at a frame start on the main thread, never inside
// the call that caused it. Full-screen ads show as the AdPlaceholder.
//
// Unlike the mediation stand-in, events belong to the ad objects: each banner view and each
// loaded ad carries its own. The game holds the objects; once destroyed (or once the network
// itself is gone) an object answers every call with nothing and delivers no more events.
//
//   net.Initialize([](const SecondInitializationStatus& s) { ... });
//   net.LoadInterstitial(unit, SecondAdRequest{}, [](std::shared_ptr<SecondInterstitialAd> ad,
//                                                  const SecondAdError* error) { ... });
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/services/second_ad_network_types.h"

namespace engine {

class ServicesSystem;
class SecondBannerView;
class SecondFullscreenAd;
class SecondInterstitialAd;
class SecondAppOpenAd;

class SecondAdNetwork {
public:
    // Only the network makes its ad objects.
    class Token {
        friend class SecondAdNetwork;
        Token() = default;
    };

    explicit SecondAdNetwork(ServicesSystem& services);
    ~SecondAdNetwork();
    SecondAdNetwork(const SecondAdNetwork&) = delete;
    SecondAdNetwork& operator=(const SecondAdNetwork&) = delete;

    // ---- start-up ----
    using InitCompletion = std::function<void(const SecondInitializationStatus&)>;
    // The completion receives the adapters after the behaviour's start-up latency. Calls while
    // starting share that answer; calls after it get theirs at the next frame start.
    void Initialize(InitCompletion done);
    bool isInitialized() const { return initialized_; }

    // ---- formats ----
    // A new banner view, shown (visible) and not yet loaded: LoadAd requests its ad.
    std::shared_ptr<SecondBannerView> CreateBannerView(const std::string& unit, SecondAdSize size,
                                                       SecondAdPosition position);

    // Usually exactly one of `ad` and `error` is set. A failed load reports the behaviour's
    // failure code and message; a load before the start-up fails with kNotInitialized; with the
    // behaviour's emptyAnswer both are null, as the real network sometimes answers. Every load
    // is answered, even while another for the same unit is under way.
    using InterstitialCompletion = std::function<void(std::shared_ptr<SecondInterstitialAd> ad, const SecondAdError* error)>;
    void LoadInterstitial(const std::string& unit, const SecondAdRequest& request, InterstitialCompletion done);
    // The same for app-open ads, which stop being showable expirySeconds after their load.
    using AppOpenCompletion = std::function<void(std::shared_ptr<SecondAppOpenAd> ad, const SecondAdError* error)>;
    void LoadAppOpenAd(const std::string& unit, const SecondAdRequest& request, AppOpenCompletion done);

    // Requests made so far, by kind ("init", "load", "show") and unit ("" for the start-up),
    // for tests that count calls.
    int RequestCount(std::string_view kind, std::string_view unit) const;

private:
    friend class SecondBannerView;
    friend class SecondFullscreenAd;

    template <class Ad>
    void LoadFullscreen(bool appOpen, const std::string& unit,
                        std::function<void(std::shared_ptr<Ad>, const SecondAdError*)> done);
    void LoadBanner(SecondBannerView& view);
    void RecordBannerImpression(SecondBannerView& view);
    void ClickBanner(SecondBannerView& view);
    void ShowFullscreen(SecondFullscreenAd& ad);
    void ReportShowFailure(SecondFullscreenAd& ad, int code, const char* message);
    SecondAdValue ValueOf(double revenue) const;
    void Count(const char* kind, const std::string& unit);

    ServicesSystem& services_;
    // The objects' way back here: it reads null once the network is gone.
    std::shared_ptr<SecondAdNetwork*> self_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::vector<InitCompletion> waitingForInit_;
    std::uint64_t nextGeneration_ = 1;
    std::unordered_map<std::string, int> requests_;
};

class SecondBannerView : public std::enable_shared_from_this<SecondBannerView> {
public:
    SecondBannerView(SecondAdNetwork::Token, std::weak_ptr<SecondAdNetwork*> network, std::string unit,
                     SecondAdSize size, SecondAdPosition position);

    // Requests an ad for the view; a new request drops the answer of the one before. A loaded
    // view on screen records its impression and pays once per loaded ad.
    void LoadAd(const SecondAdRequest& request);
    void Show();
    void Hide();
    void SetPosition(SecondAdPosition position);
    void Destroy();
    // Test hook for a tap on the banner: clicked, then the landing page opens and closes.
    // False unless the view is loaded and on screen.
    bool Click();

    const std::string& adUnitId() const { return unit_; }
    SecondAdSize size() const { return size_; }
    SecondAdPosition position() const { return position_; }
    bool isLoaded() const { return loaded_; }
    bool isVisible() const { return visible_; }
    bool isDestroyed() const { return destroyed_; }

    Event<> onBannerAdLoaded;
    Event<const SecondAdError&> onBannerAdLoadFailed;
    Event<> onAdImpressionRecorded;
    Event<> onAdClicked;
    Event<> onAdFullScreenContentOpened;
    Event<> onAdFullScreenContentClosed;
    Event<const SecondAdValue&> onAdPaid;

private:
    friend class SecondAdNetwork;
    SecondAdNetwork* Network(const char* call) const;

    std::weak_ptr<SecondAdNetwork*> network_;
    std::string unit_;
    SecondAdSize size_;
    SecondAdPosition position_;
    bool loaded_ = false;
    bool visible_ = true;
    bool destroyed_ = false;
    bool impressionRecorded_ = false;  // for the ad loaded now
    std::uint64_t generation_ = 0;     // of the latest load request
};

// A loaded interstitial or app-open ad. It shows once: CanShowAd is false after Show, after
// Destroy and, for an ad with an expiry, from that moment on.
class SecondFullscreenAd : public std::enable_shared_from_this<SecondFullscreenAd> {
public:
    SecondFullscreenAd(SecondAdNetwork::Token, std::weak_ptr<SecondAdNetwork*> network, bool appOpen,
                       std::string unit, double expiresAt, SecondAdValue value);
    virtual ~SecondFullscreenAd() = default;

    bool CanShowAd() const;
    // Shows the placeholder: opened, impression and paid follow; closing it reports closed and
    // a tap on it clicked. An ad that cannot show, or one shown while another ad is on screen,
    // reports onAdFullScreenContentFailed instead.
    void Show();
    // Drops the ad: no more events, even from a placeholder still on screen.
    void Destroy();

    const std::string& adUnitId() const { return unit_; }
    bool isAppOpen() const { return appOpen_; }
    bool isShowing() const { return showing_; }
    bool isDestroyed() const { return destroyed_; }
    // Real time at which it stops being showable; 0 never.
    double expiresAt() const { return expiresAt_; }

    Event<> onAdFullScreenContentOpened;
    Event<> onAdFullScreenContentClosed;
    Event<> onAdImpressionRecorded;
    Event<> onAdClicked;
    Event<const SecondAdError&> onAdFullScreenContentFailed;
    Event<const SecondAdValue&> onAdPaid;

private:
    friend class SecondAdNetwork;

    std::weak_ptr<SecondAdNetwork*> network_;
    bool appOpen_;
    std::string unit_;
    double expiresAt_;
    SecondAdValue value_;
    bool shown_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
};

class SecondInterstitialAd final : public SecondFullscreenAd {
public:
    using SecondFullscreenAd::SecondFullscreenAd;
};

class SecondAppOpenAd final : public SecondFullscreenAd {
public:
    using SecondFullscreenAd::SecondFullscreenAd;
};

}  // namespace engine
