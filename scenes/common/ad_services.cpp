/*
 * Assembles one object tree that starts switched off: the ad manager on the root, a canvas with
 * the hidden pop-up under it, and a child with the remote configuration. The two components are
 * given pointers to each other while everything is inactive. Activating the root comes last and
 * lets the whole tree wake together.
 */
#include "scenes/common/ad_services.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/AdsScripts/ads_manager.h"
#include "game/AdsScripts/remote_configuration_setting.h"
#include "scenes/common/ui_elements.h"
#include "scenes/common/ui_layout.h"

namespace scenes::kit {

using namespace engine;

namespace {

// Above every scene's own canvases: the pop-up answers a button of whatever scene is open.
constexpr int kPopupSortingOrder = 90;

// Returns the box, not the canvas: only the box is switched off here, so showing the message takes
// one SetActive on the returned object.
GameObject* NoAdPopup(World& world, Transform* parent) {
    GameObject* canvas = ScreenCanvas(world, "NoAdCanvas", {kReferenceResolution, kPopupSortingOrder});
    canvas->transform()->SetParent(parent, false);
    Image* box = Panel(world, "NoAdLoaded", canvas->transform(), Pinned(anchor::kBottom, 0, 140, 520, 76),
                       {0.1f, 0.1f, 0.14f, 0.92f});
    Label(world, "Message", box->transform(), Inset(8), "No video available right now. Try again soon.", {24});
    box->gameObject()->SetActive(false);
    return box->gameObject();
}

}  // namespace

Ads_Manager* AddAdServices(World& world, const AdServiceOptions& options) {
    GameObject* root = world.CreateGameObject(kAdServicesName);
    // The scene's values go in before the components wake, as a scene file would set them.
    root->SetActive(false);
    auto* ads = root->AddComponent<Ads_Manager>();
    ads->waitForConsent = options.waitForConsent;
    ads->ADMOB_ID = {"rider-rush-app", "rider-rush-banner", "rider-rush-interstitial", "rider-rush-app-open-1",
                     "rider-rush-app-open-2"};
    ads->NoAdLoaded = NoAdPopup(world, root->transform());

    // A child of the still inactive root, so this component waits for the same activation and
    // finds adsManager already set.
    GameObject* remoteObject = world.CreateGameObject("RemoteConfiguration", root->transform());
    auto* remote = remoteObject->AddComponent<RemoteConfigurationSetting>();
    remote->adsManager = ads;
    ads->remoteSetting = remote;
    root->SetActive(true);
    return ads;
}

}  // namespace scenes::kit
