// The ad service for a "Gameplay" started on its own (a test or a developer opening the scene
// directly): the first scene's services, without the wait for consent that only the first
// scene's splash can answer. Without it every rewarded video of the scene, the refill of an
// empty tank among them, would do nothing. When the first scene's ad manager lives on from an
// earlier load, it serves the scene and nothing is built.
#include "game/AdsScripts/ads_manager.h"
#include "scenes/common/ad_services.h"
#include "scenes/gameplay/gameplay_extras.h"

namespace scenes::gameplay {

void BuildAdsWhenAlone(engine::World& world) {
    if (Ads_Manager::instance.get()) return;
    kit::AddAdServices(world, {.waitForConsent = false});
}

}  // namespace scenes::gameplay
