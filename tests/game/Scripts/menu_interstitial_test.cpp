// The menu's interstitial choice: nothing without both the remote configuration and the ad
// manager (one being destroyed counts as gone), the second network when it is not disabled and
// the placement's switch is on, the mediation interstitial otherwise.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/sim/simulation.h"
#include "game/AdsScripts/ads_manager.h"
#include "game/AdsScripts/remote_configuration_setting.h"
#include "game/Scripts/menu_interstitial.h"

using namespace engine;

namespace {

TEST(MenuInterstitial, TheSwitchesAndTheLiveServicesChooseTheNetwork) {
    Ads_Manager::ResetClassStateForTests();
    Simulation sim;
    GameObject* go = sim.world().CreateGameObject("Ads");
    go->SetActive(false);  // no SDK start: only the instances and the switches matter here
    Ads_Manager* ads = go->AddComponent<Ads_Manager>();
    RemoteConfigurationSetting* remote = go->AddComponent<RemoteConfigurationSetting>();

    struct Case {
        const char* what;
        bool adsAlive, remoteAlive, disableAdmob, placement;
        MenuInterstitial expected;
    };
    const Case cases[] = {
        {"both off the switches' way", true, true, false, true, MenuInterstitial::SecondNetwork},
        {"the second network disabled", true, true, true, true, MenuInterstitial::Mediation},
        {"the placement switched off", true, true, false, false, MenuInterstitial::Mediation},
        {"no ad manager", false, true, false, true, MenuInterstitial::None},
        {"no remote configuration", true, false, false, true, MenuInterstitial::None},
    };
    for (const Case& c : cases) {
        Ads_Manager::instance = c.adsAlive ? ads : nullptr;
        RemoteConfigurationSetting::instance = c.remoteAlive ? remote : nullptr;
        remote->DisableAdmobAds = c.disableAdmob;
        remote->AdmobIntertital3 = c.placement;
        EXPECT_EQ(ChooseMenuInterstitial(&RemoteConfigurationSetting::AdmobIntertital3), c.expected) << c.what;
    }
    Ads_Manager::instance = ads;
    RemoteConfigurationSetting::instance = remote;
    Destroy(go);
    EXPECT_EQ(ChooseMenuInterstitial(&RemoteConfigurationSetting::AdmobIntertital3), MenuInterstitial::None)
        << "being destroyed counts as gone";
    sim.Frame();
    EXPECT_EQ(ChooseMenuInterstitial(&RemoteConfigurationSetting::AdmobIntertital3), MenuInterstitial::None);
    Ads_Manager::ResetClassStateForTests();
    RemoteConfigurationSetting::instance = nullptr;
}

}  // namespace
