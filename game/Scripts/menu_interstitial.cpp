/*
 * Keeps the decision apart from the request: ChooseMenuInterstitial works out which kind applies,
 * and RequestMenuInterstitial acts on it and returns it, so the caller can tell what was asked
 * for.
 */
#include "game/Scripts/menu_interstitial.h"

#include "engine/core/log.h"
#include "game/AdsScripts/ad_gates.h"
#include "game/AdsScripts/remote_configuration_setting.h"

MenuInterstitial ChooseMenuInterstitial(MenuInterstitialSwitch placementSwitch) {
    const RemoteConfigurationSetting* remote = RemoteConfigurationSetting::instance.get();
    if (remote == nullptr || BeingDestroyed(*remote) || LiveAdsManager() == nullptr) return MenuInterstitial::None;
    // A null switch falls through to mediation, and so does a switch that is on while
    // DisableAdmobAds is set.
    if (!remote->DisableAdmobAds && placementSwitch != nullptr && remote->*placementSwitch)
        return MenuInterstitial::SecondNetwork;
    return MenuInterstitial::Mediation;
}

MenuInterstitial RequestMenuInterstitial(MenuInterstitialSwitch placementSwitch) {
    const MenuInterstitial choice = ChooseMenuInterstitial(placementSwitch);
    // Used only when the choice is not None, which requires that LiveAdsManager() was non-null
    // just before.
    Ads_Manager* ads = Ads_Manager::instance.get();
    if (choice == MenuInterstitial::SecondNetwork) {
        engine::Log::Info("Menu interstitial: second network");
        ads->ShowAdmobInterstitial();
    } else if (choice == MenuInterstitial::Mediation) {
        engine::Log::Info("Menu interstitial: mediation");
        ads->ShowInterstitial();
    }
    return choice;
}
