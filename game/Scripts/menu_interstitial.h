#pragma once
// The menu's interstitial choice, shared by the panel chain and the shovel panel: nothing
// without both the remote configuration and the ad manager alive; the second network's
// interstitial when it is not disabled remotely and the placement's own switch is on; the
// mediation interstitial otherwise. Whether an ad really shows is the ad manager's business.
class RemoteConfigurationSetting;

using MenuInterstitialSwitch = bool RemoteConfigurationSetting::*;

enum class MenuInterstitial { None, SecondNetwork, Mediation };

// What RequestMenuInterstitial would ask for now.
MenuInterstitial ChooseMenuInterstitial(MenuInterstitialSwitch placementSwitch);
// Asks the ad manager for the chosen interstitial (nothing when the choice is None).
MenuInterstitial RequestMenuInterstitial(MenuInterstitialSwitch placementSwitch);
