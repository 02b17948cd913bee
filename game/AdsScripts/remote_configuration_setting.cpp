/*
 * Start-up runs as one chain: Start publishes the instance and launches a routine that waits for
 * the services, subscribes to the fetch result and requests it. The result handler copies each
 * config key into the field of the same name, hands the app-open choice to the ad manager and then
 * starts the SDKs. Other code reads the fields through the static instance, so the order inside
 * the handler matters: the ad callbacks must find the switches already filled in.
 */
#include "game/AdsScripts/remote_configuration_setting.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/remote_config.h"
#include "engine/services/services_system.h"
#include "game/AdsScripts/ads_manager.h"

using engine::Log::Str;

// Looked up through the world on each call, so no reference to the service is stored in the
// component.
engine::RemoteConfig& RemoteConfigurationSetting::Service() const {
    return world().GetSystem<engine::ServicesSystem>().remoteConfig();
}

void RemoteConfigurationSetting::Start() {
    // Before the first wait, so readers find the instance from this component's first frame.
    instance = this;
    // The waiting happens in a routine, so Start returns without holding up the frame.
    StartRoutine(StartUp());
}

engine::Routine RemoteConfigurationSetting::StartUp() {
    co_await InitializeServices();
    // A failed initialisation still fetches: the ad SDKs start only from the fetch's answer,
    // which the service gives offline too (cached or default values).
    engine::RemoteConfig& service = Service();
    // Subscribed before the fetch is requested, so even an answer given at once reaches the
    // handler.
    service.onFetchCompleted.AddListener(this, &RemoteConfigurationSetting::OnRemoteConfigFetched);
    service.FetchConfigs(engine::RemoteConfig::UserAttributes{}, engine::RemoteConfig::AppAttributes{});
}

// Turns the service's callback into something StartUp can await, by testing a shared flag once per
// frame. The flag is set on failure as well as success, so only the log tells them apart. There is
// no time limit: the fetch waits for as long as the callback does.
engine::Routine RemoteConfigurationSetting::InitializeServices() {
    // Shared with the service's callback, which may outlive this component.
    auto finished = std::make_shared<bool>(false);
    Service().InitializeServices([finished](bool ok, const std::string& error) {
        if (ok)
            engine::Log::Info("Services initialized successfully.");
        else
            engine::Log::Error(Str("Services failed to initialize: ", error));
        *finished = true;
    });
    while (!*finished) co_await engine::NextFrame{};
}

// Fills all the switches from one answer and then starts the ads. Nothing in between waits, so
// code on the same thread does not see a half-filled set.
void RemoteConfigurationSetting::OnRemoteConfigFetched(const engine::ConfigResponse& response) {
    // The origin only chooses the log line; the values below are read the same way for each
    // origin, and an unlisted one logs nothing.
    switch (static_cast<int>(response.requestOrigin)) {
        case 2: engine::Log::Info("Using remote configuration values."); break;
        case 1: engine::Log::Info("Using cached configuration values."); break;
        case 0: engine::Log::Info("Using default configuration values."); break;
        default: break;
    }

    const engine::RemoteConfig& config = Service();
    // The fallback of 0 replaces the field's initial 80 once a fetch has answered without this
    // key.
    GameplayAdsDealy = config.GetInt("GameplayAdsDealy", 0);
    // The flags fall back to false, so a key missing from the configuration switches its feature
    // off instead of keeping an earlier value.
    AdmobAppOpen = config.GetBool("AdmobAppOpen", false);
    DisableAdmobAds = config.GetBool("DisableAdmobAds", false);
    AdBanner = config.GetBool("AdBanner", false);
    AdBannerAdaptive = config.GetBool("AdBannerAdaptive", false);
    AdBanner2 = config.GetBool("AdBanner2", false);
    AdMrec = config.GetBool("AdMrec", false);
    AdInter = config.GetBool("AdInter", false);
    AdAppopen = config.GetBool("AdAppopen", false);
    InGameAppOpen = config.GetBool("InGameAppOpen", false);
    FirstAppOpen = config.GetBool("FirstAppOpen", false);
    showappopen = config.GetBool("showappopen", false);
    doubleAppOpen = config.GetBool("doubleAppOpen", false);
    thirdAppOpen = config.GetBool("thirdAppOpen", false);
    AdmobIntertital = config.GetBool("AdmobIntertital", false);
    AdmobIntertital1 = config.GetBool("AdmobIntertital1", false);
    AdmobIntertital2 = config.GetBool("AdmobIntertital2", false);
    AdmobIntertital3 = config.GetBool("AdmobIntertital3", false);
    AdmobIntertital4 = config.GetBool("AdmobIntertital4", false);
    AdmobIntertital5 = config.GetBool("AdmobIntertital5", false);
    secondInterstitial = config.GetBool("secondInterstitial", false);
    manyPanel = config.GetBool("manyPanel", false);
    privacyLink = config.GetString("privacyLink", "");
    moreGamesLink = config.GetString("moreGamesLink", "");
    rateUsLink = config.GetString("rateUsLink", "");

    // DisableAdmobAds wins over AdmobAppOpen: with both true the manager gets false, and it gets
    // true only for AdmobAppOpen on and DisableAdmobAds off. An unset or destroyed manager reads
    // null and takes the error branch.
    if (Ads_Manager* ads = adsManager.get()) {
        // The app-open choice must stand before either SDK can report ready.
        ads->isAdmobAppOpen = DisableAdmobAds ? false : AdmobAppOpen;
        ads->InitializeMaxlovin();
    } else {
        engine::Log::Error("RemoteConfigurationSetting: no ad manager is set; the ad SDKs are not started");
    }

    // Read for the log alone; the value is not stored.
    engine::Log::Info(Str("Fetched value for 'someKey': ", config.GetString("someKey", "defaultValue")));
}

// Apart from adsManager, every field listed here is overwritten when the fetch answers, so a value
// set through the inspector lasts only until then.
void RemoteConfigurationSetting::Inspect(engine::Inspector& inspector) {
    inspector.Field("adsManager", adsManager, engine::Required);
    inspector.Field("GameplayAdsDealy", GameplayAdsDealy);
    inspector.Field("DisableAdmobAds", DisableAdmobAds);
    inspector.Field("AdmobAppOpen", AdmobAppOpen);
    inspector.Field("AdBanner", AdBanner);
    inspector.Field("AdBannerAdaptive", AdBannerAdaptive);
    inspector.Field("AdBanner2", AdBanner2);
    inspector.Field("AdMrec", AdMrec);
    inspector.Field("AdInter", AdInter);
    inspector.Field("AdAppopen", AdAppopen);
    inspector.Field("InGameAppOpen", InGameAppOpen);
    inspector.Field("FirstAppOpen", FirstAppOpen);
    inspector.Field("showappopen", showappopen);
    inspector.Field("doubleAppOpen", doubleAppOpen);
    inspector.Field("thirdAppOpen", thirdAppOpen);
    inspector.Field("AdmobIntertital", AdmobIntertital);
    inspector.Field("AdmobIntertital1", AdmobIntertital1);
    inspector.Field("AdmobIntertital2", AdmobIntertital2);
    inspector.Field("AdmobIntertital3", AdmobIntertital3);
    inspector.Field("AdmobIntertital4", AdmobIntertital4);
    inspector.Field("AdmobIntertital5", AdmobIntertital5);
    inspector.Field("privacyLink", privacyLink);
    inspector.Field("moreGamesLink", moreGamesLink);
    inspector.Field("rateUsLink", rateUsLink);
    inspector.Field("secondInterstitial", secondInterstitial);
    inspector.Field("manyPanel", manyPanel);
}
