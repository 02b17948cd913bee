// When app-open ads appear: on a return to the game (by their 10 s spacing, the skip-once flag
// and the switches) and half a second of real time after every interstitial closes. The
// first-open rule sits in the load handlers of the formats.
#include "engine/audio/audio_listener.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/AdsScripts/ads_manager.h"
#include "game/AdsScripts/remote_configuration_setting.h"

namespace {

constexpr auto kAppOpenSpacing = std::chrono::seconds{10};
constexpr float kAfterInterstitialSeconds = 0.5f;

}  // namespace

void Ads_Manager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    engine::AudioListener::setPause(false);
    if (firstOpen) return;
    if (OppenApp_Not_Shown) {
        OppenApp_Not_Shown = false;
        return;
    }
    if (!isDealayCompleteForAppOpenAds()) return;
    if (!Switch(&RemoteConfigurationSetting::InGameAppOpen)) return;  // the stamp stays
    if (!Switch(&RemoteConfigurationSetting::DisableAdmobAds) && isAdmobAppOpen)
        ShowAdmobAppOpenAd();
    else
        ShowAppOpen();
}

bool Ads_Manager::isDealayCompleteForAppOpenAds() {
    // Added to the stamp rather than subtracted from now: the stamp starts at the earliest time.
    if (engine::Application::utcNow() > TimeForAppOpenAds + kAppOpenSpacing) {
        setTime1ForAds();
        return true;
    }
    return false;
}

void Ads_Manager::setTime1ForAds() { TimeForAppOpenAds = engine::Application::utcNow(); }

void Ads_Manager::BeginAppOpenLoadDelay() { StartRoutine(AppOpenLoadDelay()); }

engine::Routine Ads_Manager::AppOpenLoadDelay() {
    co_await engine::WaitForSecondsRealtime{kAfterInterstitialSeconds};
    if (Switch(&RemoteConfigurationSetting::DisableAdmobAds)) {
        ShowAppOpen();
        co_return;
    }
    if (Switch(&RemoteConfigurationSetting::doubleAppOpen)) ShowAdmobAppOpenAd();
    if (Switch(&RemoteConfigurationSetting::thirdAppOpen)) ShowAdmobAppOpenAd2();
}
