#pragma once
// The two gates callers outside the ad manager test before asking it for an ad: the ad manager
// is alive (a copy being destroyed counts as gone), and the device reports a network through
// carrier data or a local network.
#include "engine/core/application.h"
#include "game/AdsScripts/ads_manager.h"

// The ad manager when it exists and is not being destroyed, else null.
inline Ads_Manager* LiveAdsManager() {
    Ads_Manager* ads = Ads_Manager::instance.get();
    return ads != nullptr && !ads->destroyRequested() ? ads : nullptr;
}

inline bool NetworkReachable() {
    const engine::NetworkReachability r = engine::Application::internetReachability();
    return r == engine::NetworkReachability::ReachableViaCarrierDataNetwork ||
           r == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}
