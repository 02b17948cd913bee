/*
 * Stateless helpers that pass a show request on to the placeholder held by the services and do the
 * arithmetic for expiry times and revenue amounts.
 */
#include "engine/services/ad_stand_in_shared.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/log.h"
#include "engine/services/services_system.h"

namespace engine {

bool ShowAdPlaceholder(ServicesSystem& services, AdPlaceholderContent content,
                       std::function<void(bool watched)> onClose, std::function<void()> onClick) {
    World* world = services.world();
    if (!world) return false;
    return services.placeholder().Show(*world, std::move(content), std::move(onClose), std::move(onClick));
}

double AdExpiresAt(double now, double expirySeconds) {
    // Loaded at 10 with an expiry of 30 gives 40; 0 is kept as the mark for never.
    return expirySeconds > 0.0 && std::isfinite(expirySeconds) ? now + expirySeconds : 0.0;
}

bool AdStillFresh(double now, double expiresAt) { return expiresAt == 0.0 || now < expiresAt; }

std::int64_t AdRevenueMicros(double revenue) {
    if (!(revenue > 0.0)) return 0;  // NaN too
    // 0.01 dollars becomes 10000; rounding first keeps a product just below a whole number from
    // losing a micro in the cast.
    const double micros = std::round(revenue * 1e6);
    // 2^63 as a double; anything at or past it does not fit.
    if (!(micros < 9223372036854775808.0)) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(micros);
}

}  // namespace engine
