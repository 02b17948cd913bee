#pragma once
// Components a scene puts on a panel to ask for ads when the panel opens. Each acts only when
// the ad manager is alive and, for the calls that load or show an ad, the network is reachable;
// a failed gate is silent and not retried (the next opening tries again). Whether an ad really
// shows is the ad manager's business.
#include <string_view>

#include "engine/core/component.h"
#include "engine/services/ad_types.h"

// Moves both mediation banners when the panel opens, banner 1 first.
class ShowBannerAdmob : public engine::Component {
public:
    engine::AdScreenPosition _BannerPosition = engine::AdScreenPosition::TopCenter;
    engine::AdScreenPosition _Banner2Position = engine::AdScreenPosition::TopCenter;

    void OnEnable() override;
    void Inspect(engine::Inspector& in) override;
};

// Asks for the mediation interstitial at every opening.
class Show_Admob_InterstitialAd : public engine::Component {
public:
    void OnEnable() override;
};

// Shows the medium rectangle while the panel is open. Hiding needs no network: a panel closed
// while offline must not leave the rectangle over the next screen.
class ShowMediumRectangle : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

// A control's reward-type hook that shows nothing and pays nothing.
class ShowRewardedAd : public engine::Component {
public:
    void ShowAd(std::string_view RewardType);
};
