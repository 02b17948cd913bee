#include "game/Scripts/menu_interstitial.h"

#include "game/AdsScripts/ads_manager.h"
#include "game/AdsScripts/remote_configuration_setting.h"

MenuInterstitial ChooseMenuInterstitial(MenuInterstitialSwitch placementSwitch) {
    const RemoteConfigurationSetting* remote = RemoteConfigurationSetting::instance.get();
    const Ads_Manager* ads = Ads_Manager::instance.get();
    // An object whose destruction is under way counts as gone already.
    if (remote == nullptr || ads == nullptr || remote->destroyRequested() || ads->destroyRequested())
        return MenuInterstitial::None;
    if (!remote->DisableAdmobAds && placementSwitch != nullptr && remote->*placementSwitch)
        return MenuInterstitial::SecondNetwork;
    return MenuInterstitial::Mediation;
}

MenuInterstitial RequestMenuInterstitial(MenuInterstitialSwitch placementSwitch) {
    const MenuInterstitial choice = ChooseMenuInterstitial(placementSwitch);
    Ads_Manager* ads = Ads_Manager::instance.get();
    if (choice == MenuInterstitial::SecondNetwork) ads->ShowAdmobInterstitial();
    else if (choice == MenuInterstitial::Mediation) ads->ShowInterstitial();
    return choice;
}
