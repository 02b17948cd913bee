#pragma once
// Fetches the remote switches once at start-up, folds them into the ad manager's app-open choice
// and then starts the ad SDKs: the only place they are started. Until the first fetch has
// answered every switch reads false and the links are empty, so ad and menu code stays quiet.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
struct ConfigResponse;
class RemoteConfig;
}  // namespace engine

class Ads_Manager;

class RemoteConfigurationSetting : public engine::Component {
public:
    // Sent with the fetch; the game has no attributes to report.
    struct UserAttributes {};
    struct AppAttributes {};

    // Scene reference: receives the app-open choice and starts the SDKs after the fetch.
    engine::Ref<Ads_Manager> adsManager;

    // Set when the component starts and never cleared; reads null once the component is gone,
    // which is how readers in later scenes tell that it is still alive.
    static inline engine::Ref<RemoteConfigurationSetting> instance;

    int GameplayAdsDealy = 80;  // nothing reads it
    bool DisableAdmobAds = false;
    bool AdmobAppOpen = false;
    bool AdBanner = false;
    bool AdBannerAdaptive = false;
    bool AdBanner2 = false;
    bool AdMrec = false;
    bool AdInter = false;
    bool AdAppopen = false;
    bool InGameAppOpen = false;
    bool FirstAppOpen = false;
    bool showappopen = false;  // nothing reads it
    bool doubleAppOpen = false;
    bool thirdAppOpen = false;
    bool AdmobIntertital = false;
    bool AdmobIntertital1 = false;
    bool AdmobIntertital2 = false;
    bool AdmobIntertital3 = false;
    bool AdmobIntertital4 = false;  // nothing reads it
    bool AdmobIntertital5 = false;  // nothing reads it
    std::string privacyLink = "";
    std::string moreGamesLink = "";
    std::string rateUsLink = "";
    bool secondInterstitial = false;  // nothing reads it
    bool manyPanel = false;           // nothing reads it

    void Start() override;
    void Inspect(engine::Inspector& inspector) override;

private:
    engine::Routine StartUp();
    engine::Routine InitializeServices();
    void OnRemoteConfigFetched(const engine::ConfigResponse& response);
    engine::RemoteConfig& Service() const;
};
