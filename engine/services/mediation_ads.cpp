/*
 * Plays the part of an ad SDK by posting delayed answers to the services' queue, with the outcome
 * of each taken from the configured behaviour. Banners, MRecs and the full-screen formats each
 * have their own map keyed by ad unit. A request stamps its entry with a new generation, and the
 * queued answer acts only if the entry still carries that stamp. Full-screen ads are loaded, found
 * ready, shown through the shared placeholder and reset when it closes. Listeners are called from
 * queue entries, not directly by the methods that request or show ads.
 */
#include "engine/services/mediation_ads.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/services/ad_behaviour.h"
#include "engine/services/ad_stand_in_shared.h"
#include "engine/services/services_system.h"

namespace engine {

namespace {

const char* KindName(bool isMRec) { return isMRec ? "MRec" : "Banner"; }

}  // namespace

MediationAds::MediationAds(ServicesSystem& services) : services_(services) {}

// ---- start-up ----

void MediationAds::InitializeSdk() {
    // Counted ahead of the guard, so RequestCount also sees the repeated calls that start nothing.
    Count("init", "");
    // The SDK starts once and says so once: a listener added later does not hear it again.
    if (initializing_ || initialized_) return;
    initializing_ = true;
    const double delay = services_.behaviour().initLatencySeconds;
    // The queued callbacks in this class hold a bare this, so the object must still exist when the
    // queue runs them.
    services_.queue().Post(
        [this] {
            // Set before the listeners run, so one that loads an ad straight from its callback is
            // not turned away by Load.
            initialized_ = true;
            initializing_ = false;
            MediationSdkConfiguration config;
            config.countryCode = services_.behaviour().countryCode;
            onSdkInitialized.Invoke(config);
        },
        delay);
}

// Expects the behaviour with the unit's own keys already applied, as the revenue comes from it.
// The placement stays empty here; Show fills it in.
AdInfo MediationAds::MakeInfo(const std::string& unit, const char* format, const AdFormatBehaviour& b) const {
    const AdBehaviour& all = services_.behaviour();
    AdInfo info;
    info.adUnitIdentifier = unit;
    info.adFormat = format;
    info.networkName = all.networkName;
    info.networkPlacement = unit;
    info.creativeIdentifier = "placeholder";
    info.revenuePrecision = all.revenuePrecision;
    info.countryCode = all.countryCode;
    info.revenue = b.revenue;
    return info;
}

// The key joins kind and unit, as in "load:abc". The full-screen formats share the kinds load and
// show, so an interstitial and a rewarded load of the same unit add up in one count.
void MediationAds::Count(const char* kind, const std::string& unit) { ++requests_[std::string(kind) + ":" + unit]; }

int MediationAds::RequestCount(std::string_view kind, std::string_view unit) const {
    auto it = requests_.find(std::string(kind) + ":" + std::string(unit));
    return it == requests_.end() ? 0 : it->second;
}

// ---- ad views ----

void MediationAds::CreateView(bool isMRec, const std::string& unit, AdScreenPosition position) {
    Count(isMRec ? "create-mrec" : "create-banner", unit);
    // Only a warning: the view is still made and its load still posted, whereas Load gives up
    // before the start-up.
    if (!initialized_) Log::Warning(Log::Str("MediationAds: ", KindName(isMRec), " ", unit, " created before the SDK started"));
    auto& views = isMRec ? mrecs_ : banners_;
    View& v = views[unit];
    // Creating a unit again starts it afresh, so its visibility, extra parameters and paid mark
    // are lost.
    v = View{};
    v.state.position = position;
    // Views and full-screen slots draw from one counter, so a re-created view gets a stamp of its
    // own. If the first had 7 and its successor has 9, the late answer carrying 7 finds 9 and is
    // dropped.
    v.generation = nextGeneration_++;
    const AdFormatBehaviour b = BehaviourOf(isMRec ? services_.behaviour().mrec : services_.behaviour().banner, unit);
    const std::uint64_t generation = v.generation;
    // Info, error and fill are captured at the request, so a change of behaviour during the wait
    // does not alter this answer.
    services_.queue().Post(
        [this, isMRec, unit, generation, info = MakeInfo(unit, isMRec ? "MREC" : "BANNER", b),
         error = AdError{static_cast<AdErrorCode>(b.failureCode), b.failureMessage}, fill = b.fill] {
            auto& all = isMRec ? mrecs_ : banners_;
            auto it = all.find(unit);
            if (it == all.end() || it->second.generation != generation) return;  // destroyed or re-created
            AdViewEvents& events = isMRec ? mrec : banner;
            if (!fill) {
                it->second.state.loaded = false;
                events.onAdLoadFailed.Invoke(unit, error);
                return;
            }
            it->second.state.loaded = true;
            events.onAdLoaded.Invoke(unit, info);
            // The listener may have destroyed it.
            auto again = all.find(unit);
            // The generation is compared again because the listener may also have re-created the
            // view under the same name. If the listener showed it, ShowView has already paid and
            // the call below does nothing.
            if (again != all.end() && again->second.generation == generation && again->second.state.visible)
                PayViewRevenue(isMRec, unit, again->second);
        },
        b.latencySeconds);
}

// Returns null after a warning, so the setters below do nothing for an unknown unit; indexing the
// map would quietly create an entry.
MediationAds::View* MediationAds::FindView(bool isMRec, const std::string& unit, const char* call) {
    auto& views = isMRec ? mrecs_ : banners_;
    auto it = views.find(unit);
    if (it != views.end()) return &it->second;
    Log::Warning(Log::Str("MediationAds: ", call, " for ", KindName(isMRec), " ", unit, " that was never created"));
    return nullptr;
}

// Called by ShowView and by the load answer, because either can come last. Shown first, the view
// is not loaded yet and the answer pays; loaded first, the show pays. The paid mark lasts as long
// as the view, so hiding and showing it again pays nothing more.
void MediationAds::PayViewRevenue(bool isMRec, const std::string& unit, View& view) {
    if (view.revenuePaid || !view.state.loaded) return;
    // Marked before the event is posted, so a second show ahead of the queue's turn cannot post it
    // twice.
    view.revenuePaid = true;
    const AdFormatBehaviour b = BehaviourOf(isMRec ? services_.behaviour().mrec : services_.behaviour().banner, unit);
    services_.queue().Post([this, isMRec, unit, info = MakeInfo(unit, isMRec ? "MREC" : "BANNER", b)] {
        (isMRec ? mrec : banner).onAdRevenuePaid.Invoke(unit, info);
    });
}

void MediationAds::ShowView(bool isMRec, const std::string& unit) {
    View* v = FindView(isMRec, unit, "Show");
    if (!v) return;
    v->state.visible = true;
    PayViewRevenue(isMRec, unit, *v);
}

void MediationAds::DestroyView(bool isMRec, const std::string& unit) {
    auto& views = isMRec ? mrecs_ : banners_;
    // Nothing erased means the unit is unknown; FindView is called just for its warning.
    if (views.erase(unit) == 0) FindView(isMRec, unit, "Destroy");
}

void MediationAds::CreateBanner(const std::string& unit, AdScreenPosition position) { CreateView(false, unit, position); }
void MediationAds::SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) {
    if (View* v = FindView(false, unit, "SetExtraParameter")) v->state.extraParameters[key] = value;
}
void MediationAds::SetBannerBackgroundColor(const std::string& unit, const Color& color) {
    if (View* v = FindView(false, unit, "SetBackgroundColor")) {
        v->state.hasBackground = true;
        v->state.background = color;
    }
}
void MediationAds::SetBannerWidth(const std::string& unit, float width) {
    // The negated test refuses NaN along with negative widths; 0 is accepted.
    if (!(width >= 0.0f)) {
        Log::Warning(Log::Str("MediationAds: banner width ", width, " refused"));
        return;
    }
    if (View* v = FindView(false, unit, "SetWidth")) v->state.width = width;
}
void MediationAds::ShowBanner(const std::string& unit) { ShowView(false, unit); }
void MediationAds::HideBanner(const std::string& unit) {
    if (View* v = FindView(false, unit, "Hide")) v->state.visible = false;
}
void MediationAds::UpdateBannerPosition(const std::string& unit, AdScreenPosition position) {
    if (View* v = FindView(false, unit, "UpdatePosition")) v->state.position = position;
}
void MediationAds::DestroyBanner(const std::string& unit) { DestroyView(false, unit); }

void MediationAds::CreateMRec(const std::string& unit, AdScreenPosition position) { CreateView(true, unit, position); }
void MediationAds::ShowMRec(const std::string& unit) { ShowView(true, unit); }
void MediationAds::HideMRec(const std::string& unit) {
    if (View* v = FindView(true, unit, "Hide")) v->state.visible = false;
}
void MediationAds::UpdateMRecPosition(const std::string& unit, AdScreenPosition position) {
    if (View* v = FindView(true, unit, "UpdatePosition")) v->state.position = position;
}
void MediationAds::DestroyMRec(const std::string& unit) { DestroyView(true, unit); }

// Unlike FindView, this logs nothing for an unknown unit, so it can be used to ask whether a
// banner exists.
const AdViewState* MediationAds::FindBanner(const std::string& unit) const {
    auto it = banners_.find(unit);
    return it == banners_.end() ? nullptr : &it->second.state;
}
const AdViewState* MediationAds::FindMRec(const std::string& unit) const {
    auto it = mrecs_.find(unit);
    return it == mrecs_.end() ? nullptr : &it->second.state;
}

// ---- full-screen formats ----

FullscreenAdEvents& MediationAds::EventsOf(Kind kind) {
    switch (kind) {
        case Kind::Interstitial: return interstitial;
        case Kind::Rewarded: return rewarded;
        // App-open leaves the switch for the return below it, so each path returns a value;
        // BehaviourOf and SlotsOf do the same.
        case Kind::AppOpen: break;
    }
    return appOpen;
}

AdFormatBehaviour MediationAds::BehaviourOf(Kind kind, const std::string& unit) const {
    const AdBehaviour& b = services_.behaviour();
    switch (kind) {
        case Kind::Interstitial: return b.ForUnit(b.interstitial, unit);
        case Kind::Rewarded: return b.ForUnit(b.rewarded, unit);
        case Kind::AppOpen: break;
    }
    return b.ForUnit(b.appOpen, unit);
}

AdFormatBehaviour MediationAds::BehaviourOf(const AdFormatBehaviour& format, const std::string& unit) const {
    return services_.behaviour().ForUnit(format, unit);
}

std::unordered_map<std::string, MediationAds::Slot>& MediationAds::SlotsOf(Kind kind) {
    switch (kind) {
        case Kind::Interstitial: return interstitials_;
        case Kind::Rewarded: return rewardeds_;
        case Kind::AppOpen: break;
    }
    return appOpens_;
}

const std::unordered_map<std::string, MediationAds::Slot>& MediationAds::SlotsOf(Kind kind) const {
    // The cast reuses the lookup above, which only picks a map and changes nothing; the result
    // goes back as const.
    return const_cast<MediationAds*>(this)->SlotsOf(kind);
}

namespace {
// Load and Show pass the Kind as an int, so the enum's order matters here: 0 is the interstitial,
// 1 the rewarded ad and anything else app-open.
const char* FormatName(int kind) { return kind == 0 ? "INTER" : kind == 1 ? "REWARDED" : "APPOPEN"; }
const char* FormatTitle(int kind) { return kind == 0 ? "Interstitial" : kind == 1 ? "Rewarded ad" : "App-open ad"; }
}  // namespace

void MediationAds::Load(Kind kind, const std::string& unit) {
    Count("load", unit);
    const int k = static_cast<int>(kind);
    if (!initialized_) {
        Log::Warning(Log::Str("MediationAds: load of ", FormatTitle(k), " ", unit, " before the SDK started; ignored"));
        return;
    }
    Slot& slot = SlotsOf(kind)[unit];
    // A repeated load while one is under way or the ad is on screen is dropped without an event;
    // the listener hears only the first request's answer.
    if (slot.state == SlotState::Loading || slot.state == SlotState::Showing) return;
    // A Ready slot whose ad has expired passes this test and loads again. With an expiry of 14400
    // seconds, an ad loaded at 100 is stale from 14500 on.
    if (slot.state == SlotState::Ready && IsReady(kind, unit)) return;
    const AdFormatBehaviour b = BehaviourOf(kind, unit);
    slot.state = SlotState::Loading;
    slot.generation = nextGeneration_++;
    services_.queue().Post(
        [this, kind, unit, generation = slot.generation, info = MakeInfo(unit, FormatName(k), b),
         error = AdError{static_cast<AdErrorCode>(b.failureCode), b.failureMessage}, fill = b.fill,
         expiry = b.expirySeconds] {
            auto& slots = SlotsOf(kind);
            auto it = slots.find(unit);
            if (it == slots.end() || it->second.generation != generation) return;
            Slot& s = it->second;
            if (!fill) {
                // Set before the listeners run, so one that retries from its callback gets a new
                // request instead of being ignored as still loading.
                s.state = SlotState::Empty;
                EventsOf(kind).onAdLoadFailed.Invoke(unit, error);
                return;
            }
            s.state = SlotState::Ready;
            // The expiry counts from the answer, not from the request, so the latency takes
            // nothing off it.
            s.expiresAt = AdExpiresAt(services_.now(), expiry);
            s.info = info;
            EventsOf(kind).onAdLoaded.Invoke(unit, info);
        },
        b.latencySeconds);
}

// An expired ad keeps its Ready state and is just reported as not ready; the next Load replaces
// it.
bool MediationAds::IsReady(Kind kind, const std::string& unit) const {
    const auto& slots = SlotsOf(kind);
    auto it = slots.find(unit);
    if (it == slots.end() || it->second.state != SlotState::Ready) return false;
    return AdStillFresh(services_.now(), it->second.expiresAt);
}

void MediationAds::Show(Kind kind, const std::string& unit, const std::string& placement) {
    Count("show", unit);
    const int k = static_cast<int>(kind);
    // A show without a ready ad ends with the warning and posts no event. onAdDisplayFailed comes
    // only from the refusal by the placeholder further down.
    if (!IsReady(kind, unit)) {
        Log::Warning(Log::Str("MediationAds: show of ", FormatTitle(k), " ", unit, " while no ad is ready; nothing shown"));
        return;
    }
    Slot& slot = SlotsOf(kind)[unit];
    // Written before the info is copied into the callbacks, so the click, display, revenue and
    // close events all carry this placement.
    slot.info.placement = placement;
    const AdFormatBehaviour b = BehaviourOf(kind, unit);
    const bool rewardedFormat = kind == Kind::Rewarded;
    const bool shown = ShowAdPlaceholder(
        services_, {FormatTitle(k), unit, b.countdownSeconds, rewardedFormat},
        [this, kind, unit](bool watched) { Close(kind, unit, watched); },
        [this, kind, unit, info = slot.info] {
            services_.queue().Post([this, kind, unit, info] { EventsOf(kind).onAdClicked.Invoke(unit, info); });
        });
    // A refusal leaves the slot Ready, so the same ad can be shown later without another load, as
    // long as it has not expired.
    if (!shown) {
        Log::Warning(Log::Str("MediationAds: ", FormatTitle(k), " ", unit, " cannot show while another ad is on screen"));
        services_.queue().Post([this, kind, unit, info = slot.info] {
            EventsOf(kind).onAdDisplayFailed.Invoke(
                unit, AdError{AdErrorCode::FullscreenAdAlreadyShowing, "Another ad is showing"}, info);
        });
        return;
    }
    slot.state = SlotState::Showing;
    // Both events share one queue entry, which keeps the display ahead of its revenue.
    services_.queue().Post([this, kind, unit, info = slot.info] {
        EventsOf(kind).onAdDisplayed.Invoke(unit, info);
        EventsOf(kind).onAdRevenuePaid.Invoke(unit, info);
    });
}

void MediationAds::Close(Kind kind, const std::string& unit, bool watched) {
    auto& slots = SlotsOf(kind);
    auto it = slots.find(unit);
    if (it == slots.end()) return;
    // The info is copied out because the reset on the next line clears it. Resetting before the
    // events are posted lets a listener load the next ad from its onAdHidden callback.
    AdInfo info = it->second.info;
    it->second = Slot{};
    // A rewarded ad closed before its countdown ran out pays nothing, as a skipped one would.
    const bool pays = kind == Kind::Rewarded && watched && BehaviourOf(kind, unit).rewardGranted;
    // Label and amount are those configured at the moment of closing, not at the load.
    AdReward reward{services_.behaviour().rewardLabel, services_.behaviour().rewardAmount};
    // The reward comes before onAdHidden, so a listener already knows the outcome when the ad goes
    // away. With a 5 second countdown, a close after 3 seconds sends onAdHidden alone; after 5 the
    // reward goes first, if the behaviour grants it.
    services_.queue().Post([this, kind, unit, info, pays, reward] {
        if (pays) rewarded.onAdReceivedReward.Invoke(unit, reward, info);
        EventsOf(kind).onAdHidden.Invoke(unit, info);
    });
}

void MediationAds::LoadInterstitial(const std::string& unit) { Load(Kind::Interstitial, unit); }
bool MediationAds::IsInterstitialReady(const std::string& unit) const { return IsReady(Kind::Interstitial, unit); }
// The last argument is accepted and ignored, here and in the other two show calls; only the
// placement reaches the events.
void MediationAds::ShowInterstitial(const std::string& unit, const std::string& placement, const std::string&) {
    Show(Kind::Interstitial, unit, placement);
}
void MediationAds::LoadRewardedAd(const std::string& unit) { Load(Kind::Rewarded, unit); }
bool MediationAds::IsRewardedAdReady(const std::string& unit) const { return IsReady(Kind::Rewarded, unit); }
void MediationAds::ShowRewardedAd(const std::string& unit, const std::string& placement, const std::string&) {
    Show(Kind::Rewarded, unit, placement);
}
void MediationAds::LoadAppOpenAd(const std::string& unit) { Load(Kind::AppOpen, unit); }
bool MediationAds::IsAppOpenAdReady(const std::string& unit) const { return IsReady(Kind::AppOpen, unit); }
void MediationAds::ShowAppOpenAd(const std::string& unit, const std::string& placement, const std::string&) {
    Show(Kind::AppOpen, unit, placement);
}

}  // namespace engine
