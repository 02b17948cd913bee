/*
 * Simulates an ad network whose ads are objects owned by the caller, with outcomes drawn from the
 * configured behaviour. Requests are counted, then answered through the services queue, so
 * listeners and completions run at a later drain and not inside the call that caused them.
 * Start-up has to be answered before loads can succeed; earlier ones fail with an error. Banners
 * can be reloaded, and generation numbers discard outdated answers, while a full-screen ad is made
 * by its load and shows once. Ads and callbacks reach the network through a shared cell that is
 * emptied when the network dies.
 */
#include "engine/services/second_ad_network.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/services/ad_behaviour.h"
#include "engine/services/ad_stand_in_shared.h"
#include "engine/services/services_system.h"

namespace engine {

namespace {

// Runs `f` on the object at a later drain, unless by then it is gone or destroyed: a destroyed
// ad hears nothing more, whatever was already on its way.
template <class T, class F>
void PostTo(ServiceQueue& queue, T& target, F f, double delay = 0.0) {
    // The target must be owned by a shared_ptr, otherwise the weak pointer is empty and `f` never
    // runs. The strong reference keeps the object alive through `f` even if a listener drops the
    // last outside one.
    queue.Post(
        [weak = target.weak_from_this(), f = std::move(f)] {
            auto strong = weak.lock();
            if (!strong) return;
            T& t = static_cast<T&>(*strong);
            if (!t.isDestroyed()) f(t);
        },
        delay);
}

const char* Title(bool appOpen) { return appOpen ? "App-open ad" : "Interstitial"; }

}  // namespace

// The cell holds this network's address. Whoever keeps it must check the pointer inside as well as
// the cell, because the cell can outlive the network.
SecondAdNetwork::SecondAdNetwork(ServicesSystem& services)
    : services_(services), self_(std::make_shared<SecondAdNetwork*>(this)) {}

SecondAdNetwork::~SecondAdNetwork() { *self_ = nullptr; }

// Keys join kind and unit, as in "load:a", with no format in them: a banner load and an
// interstitial load of unit "a" together count 2. Callers count before their checks, so refused
// requests are included.
void SecondAdNetwork::Count(const char* kind, const std::string& unit) { ++requests_[std::string(kind) + ":" + unit]; }

int SecondAdNetwork::RequestCount(std::string_view kind, std::string_view unit) const {
    auto it = requests_.find(std::string(kind) + ":" + std::string(unit));
    return it == requests_.end() ? 0 : it->second;
}

SecondAdValue SecondAdNetwork::ValueOf(double revenue) const {
    SecondAdValue value;
    value.valueMicros = AdRevenueMicros(revenue);
    value.precision = SecondAdPrecisionFromText(services_.behaviour().revenuePrecision);
    return value;
}

// ---- start-up ----

void SecondAdNetwork::Initialize(InitCompletion done) {
    Count("init", "");
    if (done) waitingForInit_.push_back(std::move(done));
    if (initializing_) return;  // the pending answer covers this call too
    initializing_ = true;
    const double delay = initialized_ ? 0.0 : services_.behaviour().initLatencySeconds;
    services_.queue().Post(
        [this] {
            // Both flags change before the completions run, so a completion can load ads at once,
            // and one that initialises again queues a fresh answer.
            initialized_ = true;
            initializing_ = false;
            SecondInitializationStatus status;
            for (const AdapterBehaviour& a : services_.behaviour().secondAdapters)
                status.adapters.push_back(
                    {a.name, {a.ready ? SecondAdapterState::Ready : SecondAdapterState::NotReady, a.description}});
            // Moved out first: a completion may initialise again.
            std::vector<InitCompletion> calls = std::move(waitingForInit_);
            waitingForInit_.clear();
            for (InitCompletion& call : calls) call(status);
        },
        delay);
}

// ---- banners ----

std::shared_ptr<SecondBannerView> SecondAdNetwork::CreateBannerView(const std::string& unit, SecondAdSize size,
                                                                    SecondAdPosition position) {
    // An enum can carry a number outside its named values through a cast, so the range is checked
    // here. Bad arguments are replaced and not refused: a 320x0 banner becomes the standard size,
    // and the caller still gets a view.
    const int p = static_cast<int>(position);
    if (p < 0 || p > static_cast<int>(SecondAdPosition::Center)) {
        Log::Warning(Log::Str("SecondAdNetwork: banner ", unit, " position ", p, " is not one of the seven; using Top"));
        position = SecondAdPosition::Top;
    }
    if (size.height <= 0 || (size.width <= 0 && size.width != SecondAdSize::kFullWidth)) {
        Log::Warning(Log::Str("SecondAdNetwork: banner ", unit, " size ", size.width, "x", size.height,
                              " refused; using the standard banner"));
        size = SecondAdSize::Banner();
    }
    return std::make_shared<SecondBannerView>(Token{}, self_, unit, size, position);
}

void SecondAdNetwork::LoadBanner(SecondBannerView& view) {
    Count("load", view.unit_);
    // Each load stamps the view with a new number, and the answer keeps a copy. If load 5 is
    // followed by load 6, the answer to 5 finds 6 on the view and does nothing, so only the latest
    // request is reported.
    const std::uint64_t generation = view.generation_ = nextGeneration_++;
    if (!initialized_) {
        Log::Warning(Log::Str("SecondAdNetwork: banner ", view.unit_, " loaded before the start-up; it fails"));
        PostTo(services_.queue(), view, [generation](SecondBannerView& v) {
            if (v.generation_ != generation) return;
            v.loaded_ = false;
            v.onBannerAdLoadFailed.Invoke(SecondAdError{SecondAdError::kNotInitialized, "The SDK has not started"});
        });
        return;
    }
    const AdFormatBehaviour b = services_.behaviour().ForUnit(services_.behaviour().secondBanner, view.unit_);
    PostTo(
        services_.queue(), view,
        [net = std::weak_ptr<SecondAdNetwork*>(self_), generation, fill = b.fill,
         error = SecondAdError{b.failureCode, b.failureMessage}](SecondBannerView& v) {
            if (v.generation_ != generation) return;  // a newer request replaces this answer
            if (!fill) {
                v.loaded_ = false;
                v.onBannerAdLoadFailed.Invoke(error);
                return;
            }
            // The previous ad stays loaded until this answer. Clearing the impression flag lets
            // the new ad record and pay once of its own.
            v.loaded_ = true;
            v.impressionRecorded_ = false;
            v.onBannerAdLoaded.Invoke();
            // The listener may have hidden, destroyed or reloaded it.
            auto n = net.lock();
            if (n && *n && !v.destroyed_ && v.visible_ && v.generation_ == generation) (*n)->RecordBannerImpression(v);
        },
        b.latencySeconds);
}

void SecondAdNetwork::RecordBannerImpression(SecondBannerView& view) {
    if (view.impressionRecorded_ || !view.loaded_) return;
    // Set before the events are queued, so a second call ahead of the next drain cannot pay for
    // the same ad twice.
    view.impressionRecorded_ = true;
    const double revenue = services_.behaviour().ForUnit(services_.behaviour().secondBanner, view.unit_).revenue;
    PostTo(services_.queue(), view, [value = ValueOf(revenue)](SecondBannerView& v) {
        v.onAdImpressionRecorded.Invoke();
        // The impression listener may destroy the view, and a destroyed view must hear nothing
        // further.
        if (!v.destroyed_) v.onAdPaid.Invoke(value);
    });
}

void SecondAdNetwork::ClickBanner(SecondBannerView& view) {
    // All three events run in one queued step, in this order. The check is repeated because each
    // listener may destroy the view.
    PostTo(services_.queue(), view, [](SecondBannerView& v) {
        v.onAdClicked.Invoke();
        if (!v.destroyed_) v.onAdFullScreenContentOpened.Invoke();
        if (!v.destroyed_) v.onAdFullScreenContentClosed.Invoke();
    });
}

// ---- full-screen formats ----

template <class Ad>
void SecondAdNetwork::LoadFullscreen(bool appOpen, const std::string& unit,
                                     std::function<void(std::shared_ptr<Ad>, const SecondAdError*)> done) {
    // The completion gets one of three answers: an ad and no error, no ad and an error, or null
    // for both when the behaviour asks for an empty answer, which wins over fill. The error lives
    // only during the call, so a completion that needs it later must copy it. The ad is not kept
    // here either: it dies unless the completion holds on to it.
    Count("load", unit);
    if (!done) {
        Log::Warning(Log::Str("SecondAdNetwork: load of ", Title(appOpen), " ", unit, " without a completion; ignored"));
        return;
    }
    if (!initialized_) {
        Log::Warning(Log::Str("SecondAdNetwork: ", Title(appOpen), " ", unit, " loaded before the start-up; it fails"));
        services_.queue().Post([done] {
            const SecondAdError error{SecondAdError::kNotInitialized, "The SDK has not started"};
            done(nullptr, &error);
        });
        return;
    }
    const AdBehaviour& all = services_.behaviour();
    const AdFormatBehaviour b = all.ForUnit(appOpen ? all.secondAppOpen : all.secondInterstitial, unit);
    services_.queue().Post(
        [this, appOpen, unit, done, fill = b.fill, empty = b.emptyAnswer,
         error = SecondAdError{b.failureCode, b.failureMessage}, expiry = b.expirySeconds, value = ValueOf(b.revenue)] {
            if (empty) {
                done(nullptr, nullptr);
                return;
            }
            if (!fill) {
                done(nullptr, &error);
                return;
            }
            // The expiry counts from the answer, when the ad is in hand.
            done(std::make_shared<Ad>(Token{}, self_, appOpen, unit, AdExpiresAt(services_.now(), expiry), value),
                 nullptr);
        },
        b.latencySeconds);
}

void SecondAdNetwork::LoadInterstitial(const std::string& unit, const SecondAdRequest&, InterstitialCompletion done) {
    // The type argument and the flag must agree, since the flag picks the behaviour and the title
    // while the type picks the object built.
    LoadFullscreen<SecondInterstitialAd>(false, unit, std::move(done));
}

void SecondAdNetwork::LoadAppOpenAd(const std::string& unit, const SecondAdRequest&, AppOpenCompletion done) {
    LoadFullscreen<SecondAppOpenAd>(true, unit, std::move(done));
}

// Leaves the ad's own state alone, so an ad refused because another was showing can be shown later
// if it is still fresh.
void SecondAdNetwork::ReportShowFailure(SecondFullscreenAd& ad, int code, const char* message) {
    Log::Warning(Log::Str("SecondAdNetwork: ", Title(ad.appOpen_), " ", ad.unit_, " not shown: ", message));
    PostTo(services_.queue(), ad, [error = SecondAdError{code, message}](SecondFullscreenAd& a) {
        a.onAdFullScreenContentFailed.Invoke(error);
    });
}

void SecondAdNetwork::ShowFullscreen(SecondFullscreenAd& ad) {
    Count("show", ad.unit_);
    // Tested before the expiry, so an ad that was shown and has since expired reports reuse.
    if (ad.shown_) return ReportShowFailure(ad, SecondAdError::kAdReused, "The ad has already been shown");
    if (!AdStillFresh(services_.now(), ad.expiresAt_))
        return ReportShowFailure(ad, SecondAdError::kAdNotReady, "The ad has expired");

    const std::weak_ptr<SecondFullscreenAd> weak = ad.weak_from_this();
    const std::weak_ptr<SecondAdNetwork*> net = self_;
    const AdBehaviour& all = services_.behaviour();
    const AdFormatBehaviour b = all.ForUnit(ad.appOpen_ ? all.secondAppOpen : all.secondInterstitial, ad.unit_);
    // The placeholder's callbacks hold weak references, so closing or clicking it after the ad or
    // the network is gone does nothing.
    const bool shown = ShowAdPlaceholder(
        services_, {Title(ad.appOpen_), ad.unit_, b.countdownSeconds, false},
        [weak, net](bool) {
            auto a = weak.lock();
            auto n = net.lock();
            if (!a || !n || !*n) return;
            // Cleared at once, while the closed event waits for the queue; a listener of that
            // event already finds the ad no longer showing.
            a->showing_ = false;
            PostTo((*n)->services_.queue(), *a, [](SecondFullscreenAd& x) { x.onAdFullScreenContentClosed.Invoke(); });
        },
        [weak, net] {
            auto a = weak.lock();
            auto n = net.lock();
            if (!a || !n || !*n) return;
            PostTo((*n)->services_.queue(), *a, [](SecondFullscreenAd& x) { x.onAdClicked.Invoke(); });
        });
    if (!shown) return ReportShowFailure(ad, SecondAdError::kAnotherAdShowing, "Another ad is showing");

    // Marked only once the placeholder has accepted the ad, so a failed attempt does not use up
    // its single showing.
    ad.shown_ = true;
    ad.showing_ = true;
    PostTo(services_.queue(), ad, [](SecondFullscreenAd& a) {
        a.onAdFullScreenContentOpened.Invoke();
        if (!a.destroyed_) a.onAdImpressionRecorded.Invoke();
        if (!a.destroyed_) a.onAdPaid.Invoke(a.value_);
    });
}

}  // namespace engine
