// The ad service for a "Gameplay" started on its own (the desktop game opens it directly while
// there is no first scene before it): the first scene's pair, the ad manager with its remote
// configuration and its no-ad pop-up. Without it every rewarded video of the scene, the
// refill of an empty tank among them, would do nothing. When the first scene's ad manager
// lives on from an earlier load, it serves the scene and nothing is built.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/AdsScripts/ads_manager.h"
#include "game/AdsScripts/remote_configuration_setting.h"
#include "scenes/common/kit.h"
#include "scenes/gameplay/gameplay_extras.h"

namespace scenes::gameplay {

using namespace engine;

void BuildAdsWhenAlone(World& world) {
    if (Ads_Manager::instance.get()) return;
    GameObject* root = kit::Make(world, "Ads_Manager");
    auto* ads = root->AddComponent<Ads_Manager>();

    // Its own canvas, above the HUD: the manager keeps its object across scene loads.
    GameObject* canvas = kit::ScreenCanvas(world, "NoAdCanvas", {.sortingOrder = 500});
    canvas->transform()->SetParent(root->transform(), false);
    Image* popup = kit::Panel(world, "NoAdLoaded", canvas->transform(), kit::Pinned(kit::anchor::kTop, 0, -240, 520, 80),
                              {0.1f, 0.1f, 0.12f, 0.95f});
    kit::Label(world, "Text", popup->transform(), kit::Inset(8), "No video right now. Try again in a moment.", {22});
    popup->gameObject()->SetActive(false);
    ads->NoAdLoaded = popup->gameObject();

    auto* remote = kit::Make(world, "RemoteConfiguration", root->transform()).go()->AddComponent<RemoteConfigurationSetting>();
    remote->adsManager = ads;
    ads->remoteSetting = remote;
}

}  // namespace scenes::gameplay
