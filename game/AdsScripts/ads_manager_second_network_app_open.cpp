// The second network's two app-open ads. They are twins: each has its own unit, held ad, expiry
// and first-open flag, and the same lines with "Ad" or "Ad2"; only a show with nothing available
// differs (ad 1 asks for a load, ad 2 only logs).
#include <utility>

#include "engine/core/log.h"
#include "engine/services/second_ad_network.h"
#include "engine/services/services_system.h"
#include "game/AdsScripts/ads_manager.h"
#include "game/AdsScripts/ads_manager_second_network.h"
#include "game/AdsScripts/remote_configuration_setting.h"

using engine::Log::Info;
using engine::Log::Str;

// A view onto one ad's fields in the manager. The ad, expiry and first-open flag are references,
// so writing through a slot changes the manager itself, and even a const slot can do so. Build it
// with Slot for the length of one call; callbacks capture the index and build a fresh one, as a
// stored slot would dangle once the manager is gone.
struct Ads_Manager::AppOpenSlot {
    std::shared_ptr<engine::SecondAppOpenAd>& ad;
    engine::WallTime& expireTime;
    std::chrono::hours timeout;
    bool& first;
    const std::string& unit;
    const char* tag;         // "AppOpen Ad" / "AppOpen Ad2"
    const char* eventTag;    // "App open ad" / "App open ad2"
    bool loadWhenMissing;
};

// Index 0 is the first ad and any other value the second. The initialisers follow the field order
// of AppOpenSlot, so a field added there needs its place in both lists.
Ads_Manager::AppOpenSlot Ads_Manager::Slot(int index) {
    if (index == 0)
        return {appOpenAd, appOpenExpireTime, APPOPEN_TIMEOUT, firstOpen, ADMOB_ID.ADMOB_AppOpen_AD_ID,
                "AppOpen Ad", "App open ad", true};
    return {appOpenAd2, appOpenExpireTime2, APPOPEN_TIMEOUT2, firstOpen2, ADMOB_ID.ADMOB_AppOpen_AD_ID2,
            "AppOpen Ad2", "App open ad2", false};
}

// Slot hands out mutable references and cannot be called from a const method, so the fields are
// picked by hand here. Keep the choice by index the same in both.
bool Ads_Manager::IsSlotAvailable(int index) const {
    const std::shared_ptr<engine::SecondAppOpenAd>& ad = index == 0 ? appOpenAd : appOpenAd2;
    const engine::WallTime expiry = index == 0 ? appOpenExpireTime : appOpenExpireTime2;
    // Not at the very moment of expiry: an ad loaded exactly four hours ago is gone.
    return ad && ad->CanShowAd() && LocalNow() < expiry;
}

// There is no Loading status for these ads, so a second call before the first answer sends another
// request; OnAppOpenSlotLoaded settles which ad stays. An expired ad counts as unavailable and is
// replaced.
void Ads_Manager::LoadAppOpenSlot(int index) {
    if (!isAdmobInitialized || IsSlotAvailable(index) || adsStatus == AdType::NoAds) return;
    if (!Reachable() || !Switch(&RemoteConfigurationSetting::AdAppopen)) return;
    const AppOpenSlot slot = Slot(index);
    Info(Str("Tavo >> Admob: ", slot.tag, " : LoadRequest"));
    LoadOpenAdForSlot(index, slot.unit);
    Info(slot.unit);
}

// Makes no checks, since LoadAdmobOpenAd and LoadAdmobOpenAd2 also come here with a unit of the
// caller's choice. The held ad is destroyed first, leaving the slot empty until the answer.
void Ads_Manager::LoadOpenAdForSlot(int index, const std::string& unit) {
    AppOpenSlot slot = Slot(index);
    if (slot.ad) {
        slot.ad->Destroy();
        slot.ad.reset();
    }
    engine::Ref<Ads_Manager> self = this;
    SecondNetwork().LoadAppOpenAd(
        unit, CreateAdRequest(),
        [self, index](std::shared_ptr<engine::SecondAppOpenAd> ad, const engine::SecondAdError* error) {
            if (Ads_Manager* ads = self.get()) ads->OnAppOpenSlotLoaded(index, std::move(ad), error);
        });
}

// Stores the ad with its expiry, attaches the listeners and applies the first-open rule. A failed
// load returns before all of that, so the first-open flag survives and the next ad that does load
// still counts as the first.
void Ads_Manager::OnAppOpenSlotLoaded(int index, std::shared_ptr<engine::SecondAppOpenAd> ad,
                                      const engine::SecondAdError* error) {
    AppOpenSlot slot = Slot(index);
    if (error != nullptr) {
        Info(Str("Tavo >> Admob: ", slot.tag, " : failed to load with error: ", error->message));
        return;
    }
    if (!ad) {
        Info(Str("Tavo >> Admob: ", slot.tag, " : failed to load : "));
        return;
    }
    Info(Str("Tavo >> Admob: ", slot.tag, " : loaded. Please background the app and return."));
    // A load still under way when another starts lands here too: the older ad goes first.
    if (slot.ad && slot.ad != ad) slot.ad->Destroy();
    slot.ad = std::move(ad);
    // Counted from the arrival of the ad, not from the request, and on the same clock
    // IsSlotAvailable reads. With a four-hour timeout an ad that arrives at 10:00 gets 14:00, and
    // at 14:00 it is no longer available.
    slot.expireTime = LocalNow() + slot.timeout;
    engine::SecondAppOpenAd& held = *slot.ad;
    // The listeners outlive this local slot, so they take their own copies of the texts.
    const std::string tag = slot.tag;
    const std::string eventTag = slot.eventTag;
    held.onAdFullScreenContentOpened.AddListener(this, [tag] { Info(Str("Tavo >> Admob: ", tag, " : opened : ")); });
    // Asks for the successor by index, so each slot refills itself. The request is skipped while
    // the closed ad still counts as available.
    held.onAdFullScreenContentClosed.AddListener(this, [this, tag, index] {
        Info(Str("Tavo >> Admob: ", tag, " : closed : "));
        LoadAppOpenSlot(index);
    });
    held.onAdImpressionRecorded.AddListener(this, [eventTag] {
        Info(Str("Tavo >> Admob: ", eventTag, " recorded an impression : "));
    });
    held.onAdClicked.AddListener(this, [eventTag] { Info(Str("Tavo >> Admob: ", eventTag, " recorded a click : ")); });
    held.onAdFullScreenContentFailed.AddListener(this, [eventTag](const engine::SecondAdError& e) {
        Info(Str("Tavo >> Admob: ", eventTag, " failed to show with error: ", e.message));
    });
    held.onAdPaid.AddListener(this, [](const engine::SecondAdValue& value) {
        Info(ads_detail::PaidLine("App open ad received a paid event.", value));
    });
    // The first-open rule: the first ad of the slot may show at once.
    if (slot.first) {
        // Cleared before the switch is read, so the one chance is used up even when FirstAppOpen
        // is off or the show is refused.
        slot.first = false;
        Info(index == 0 ? "FirstOpen AppOpen Ad" : "FirstOpen AppOpen Ad2");
        if (Switch(&RemoteConfigurationSetting::FirstAppOpen)) ShowAppOpenSlot(index);
    }
}

// Repeats the checks of the load, because the ad state, the connection or the switch may have
// changed since the ad arrived.
void Ads_Manager::ShowAppOpenSlot(int index) {
    if (!isAdmobInitialized || adsStatus == AdType::NoAds) return;
    if (!Reachable() || !Switch(&RemoteConfigurationSetting::AdAppopen)) return;
    const AppOpenSlot slot = Slot(index);
    Info(Str("Tavo >> Admob: ", slot.tag, ":ShowCall"));
    if (IsSlotAvailable(index)) {
        Info(Str("Tavo >> Admob: ", slot.tag, ":WillDisplay"));
        slot.ad->Show();
        return;
    }
    Info(Str("Tavo >> Admob: ", slot.tag, ": No Ad Loaded"));
    // The ad requested here is not shown on arrival unless the slot's first-open flag is still
    // set; otherwise it waits for the next show call.
    if (slot.loadWhenMissing) LoadAppOpenSlot(index);
}

void Ads_Manager::LoadAdmobAppOpenAd() { LoadAppOpenSlot(0); }
// Goes past the checks LoadAdmobAppOpenAd makes and replaces a held ad even if it is still usable.
void Ads_Manager::LoadAdmobOpenAd(const std::string& unit) { LoadOpenAdForSlot(0, unit); }
// The expiry stays as it was; the null pointer alone makes the slot unavailable.
void Ads_Manager::DestroyAppOpenAd() {
    if (appOpenAd) appOpenAd->Destroy();
    appOpenAd.reset();
}
bool Ads_Manager::IsAppOpenAdAvailable() const { return IsSlotAvailable(0); }
void Ads_Manager::ShowAdmobAppOpenAd() { ShowAppOpenSlot(0); }

void Ads_Manager::LoadAdmobAppOpenAd2() { LoadAppOpenSlot(1); }
void Ads_Manager::LoadAdmobOpenAd2(const std::string& unit) { LoadOpenAdForSlot(1, unit); }
void Ads_Manager::DestroyAppOpenAd2() {
    if (appOpenAd2) appOpenAd2->Destroy();
    appOpenAd2.reset();
}
bool Ads_Manager::IsAppOpenAdAvailable2() const { return IsSlotAvailable(1); }
void Ads_Manager::ShowAdmobAppOpenAd2() { ShowAppOpenSlot(1); }
