#pragma once
// Helpers the ad manager's second-network files share: the paid-event line and the mapping of
// the scene's banner positions onto the network's own.
#include <string>

#include "engine/services/second_ad_network_types.h"
#include "game/AdsScripts/ads_manager.h"

namespace ads_detail {

// "<message> (currency: <code>, value: <amount>" with the amount in micros.
std::string PaidLine(const char* message, const engine::SecondAdValue& value);
// False (and `to` untouched) for a value outside the six positions.
bool MapBannerPos(BannerPos from, engine::SecondAdPosition& to);

}  // namespace ads_detail
