/*
 * Turns panel openings and closings into ad manager calls. An opening passes both gates through
 * GatedAds and otherwise does nothing, while closing the medium rectangle needs only a live
 * manager.
 */
#include "game/AdsScripts/ad_placement_components.h"

#include "game/AdsScripts/ad_gates.h"

namespace {

// Both gates, in order: a live ad manager, then a network.
Ads_Manager* GatedAds() {
    // Null means that either gate failed; callers cannot tell which, and they skip their request
    // in both cases.
    Ads_Manager* ads = LiveAdsManager();
    return ads != nullptr && NetworkReachable() ? ads : nullptr;
}

}  // namespace

void ShowBannerAdmob::OnEnable() {
    if (Ads_Manager* ads = GatedAds()) {
        ads->ResetBannerPos(_BannerPosition);
        ads->ResetBanner2Pos(_Banner2Position);
    }
}

void ShowBannerAdmob::Inspect(engine::Inspector& in) {
    in.Field("_BannerPosition", _BannerPosition);
    in.Field("_Banner2Position", _Banner2Position);
}

void Show_Admob_InterstitialAd::OnEnable() {
    if (Ads_Manager* ads = GatedAds()) ads->ShowInterstitial();
}

void ShowMediumRectangle::OnEnable() {
    if (Ads_Manager* ads = GatedAds()) ads->ShowMediumBanner();
}

void ShowMediumRectangle::OnDisable() {
    if (Ads_Manager* ads = LiveAdsManager()) ads->HideMediumBanner();
}

void ShowRewardedAd::ShowAd(std::string_view /*RewardType*/) {}
