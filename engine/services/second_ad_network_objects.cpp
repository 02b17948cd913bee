// The ad objects' own calls and the records' helpers; the network does the work.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/services/ad_stand_in_shared.h"
#include "engine/services/second_ad_network.h"
#include "engine/services/services_system.h"

namespace engine {

// ---- records ----

const SecondAdapterStatus* SecondInitializationStatus::Find(const std::string& className) const {
    // With duplicate names the first entry wins. The pointer leads into adapters, so it lasts no
    // longer than this status; the one handed to a start-up completion is gone once the
    // completions have run.
    for (const SecondAdapterEntry& e : adapters)
        if (e.className == className) return &e.status;
    return nullptr;
}

// Case matters: "Exact" gives Unknown.
SecondAdPrecision SecondAdPrecisionFromText(const std::string& text) {
    if (text == "exact") return SecondAdPrecision::Precise;
    if (text == "estimated") return SecondAdPrecision::Estimated;
    if (text == "publisher_defined") return SecondAdPrecision::PublisherProvided;
    return SecondAdPrecision::Unknown;
}

const char* SecondAdPositionName(SecondAdPosition position) {
    // Indexed by the enum's number, so the names must keep its order and the 7 below must match
    // their count.
    static const char* const kNames[] = {"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
    const int i = static_cast<int>(position);
    return i >= 0 && i < 7 ? kNames[i] : "Unknown";
}

SecondAdSize SecondAdSize::AnchoredAdaptive(int width) {
    if (width <= 0) return {kFullWidth, 50, Kind::AnchoredAdaptive};
    // Keeps the 320x50 proportion within the limits: a width of 400 gives 62.5, rounded to 63; 728
    // gives 114, cut to 90; 300 gives 47, raised to 50.
    const int height = std::clamp(static_cast<int>(std::lround(width * 50.0 / 320.0)), 50, 90);
    return {width, height, Kind::AnchoredAdaptive};
}

// ---- banner views ----

SecondBannerView::SecondBannerView(SecondAdNetwork::Token, std::weak_ptr<SecondAdNetwork*> network, std::string unit,
                                   SecondAdSize size, SecondAdPosition position)
    : network_(std::move(network)), unit_(std::move(unit)), size_(size), position_(position) {}

// The gate for the view's calls: a warning and null after Destroy, a silent null once the network
// is gone. Destroy itself does not pass through it.
SecondAdNetwork* SecondBannerView::Network(const char* call) const {
    if (destroyed_) {
        Log::Warning(Log::Str("SecondAdNetwork: ", call, " on banner ", unit_, " after Destroy; ignored"));
        return nullptr;
    }
    auto n = network_.lock();
    return n ? *n : nullptr;
}

void SecondBannerView::LoadAd(const SecondAdRequest&) {
    if (SecondAdNetwork* n = Network("LoadAd")) n->LoadBanner(*this);
}

void SecondBannerView::Show() {
    SecondAdNetwork* n = Network("Show");
    if (!n) return;
    visible_ = true;
    // Does nothing until an ad is loaded; a view shown earlier gets its impression from the load's
    // answer.
    n->RecordBannerImpression(*this);
}

void SecondBannerView::Hide() {
    if (Network("Hide")) visible_ = false;
}

void SecondBannerView::SetPosition(SecondAdPosition position) {
    if (!Network("SetPosition")) return;
    const int p = static_cast<int>(position);
    if (p < 0 || p > static_cast<int>(SecondAdPosition::Center)) {
        Log::Warning(Log::Str("SecondAdNetwork: banner ", unit_, " position ", p, " is not one of the seven; ignored"));
        return;
    }
    position_ = position;
}

void SecondBannerView::Destroy() {
    destroyed_ = true;
    loaded_ = false;
    visible_ = false;
}

bool SecondBannerView::Click() {
    SecondAdNetwork* n = Network("Click");
    if (!n || !loaded_ || !visible_) return false;
    n->ClickBanner(*this);
    // True means the events are queued, not that listeners have heard them.
    return true;
}

// ---- full-screen ads ----

SecondFullscreenAd::SecondFullscreenAd(SecondAdNetwork::Token, std::weak_ptr<SecondAdNetwork*> network, bool appOpen,
                                       std::string unit, double expiresAt, SecondAdValue value)
    : network_(std::move(network)), appOpen_(appOpen), unit_(std::move(unit)), expiresAt_(expiresAt),
      value_(std::move(value)) {}

// Looks at the ad and the network alone: Show can still fail after a true, when another ad is on
// screen.
bool SecondFullscreenAd::CanShowAd() const {
    if (destroyed_ || shown_) return false;
    auto n = network_.lock();
    return n && *n && AdStillFresh((*n)->services_.now(), expiresAt_);
}

void SecondFullscreenAd::Show() {
    if (destroyed_) {
        Log::Warning(Log::Str("SecondAdNetwork: Show on ", unit_, " after Destroy; ignored"));
        return;
    }
    auto n = network_.lock();
    // CanShowAd is not asked first, so that a reused or expired ad reaches ShowFullscreen and gets
    // its failure event.
    if (n && *n) (*n)->ShowFullscreen(*this);
}

// showing_ is left as it is; the placeholder's close callback still clears it.
void SecondFullscreenAd::Destroy() { destroyed_ = true; }

}  // namespace engine
