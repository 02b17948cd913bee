#pragma once
// The two gates callers outside the ad manager test before asking it for an ad: the ad manager
// is alive (a copy being destroyed counts as gone), and the device reports a network through
// carrier data or a local network.
#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/AdsScripts/ads_manager.h"

// A component whose own or whose object's destruction is under way (it is gone at the end of
// the frame) counts as gone already.
inline bool BeingDestroyed(const engine::Component& c) {
    return c.destroyRequested() || (c.gameObject() != nullptr && c.gameObject()->destroyRequested());
}

// The ad manager when it exists and is not being destroyed, else null.
inline Ads_Manager* LiveAdsManager() {
    Ads_Manager* ads = Ads_Manager::instance.get();
    return ads != nullptr && !BeingDestroyed(*ads) ? ads : nullptr;
}

inline bool NetworkReachable() {
    const engine::NetworkReachability r = engine::Application::internetReachability();
    return r == engine::NetworkReachability::ReachableViaCarrierDataNetwork ||
           r == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}
