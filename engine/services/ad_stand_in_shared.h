#pragma once
// Pieces both ad stand-ins need in the same form: the full-screen placeholder's label and show
// call, the log tag of their own lines, the expiry clock of a loaded ad and the conversion of a dollar revenue into micros.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/services/ad_placeholder.h"

namespace engine {

class ServicesSystem;

// Begins every line the stand-ins write about what they did (not their warnings), so a reader
// of the log tells them from the game's own lines: "[sdk stand-in] Analytics: ...".
inline constexpr std::string_view kStandInLogTag = "[sdk stand-in] ";

// Shows the services' placeholder labelled "Test ad: <title>\n<unit>". False without a world or
// while another ad is on screen; the caller then reports a failure to show.
bool ShowAdPlaceholder(ServicesSystem& services, AdPlaceholderContent content,
                       std::function<void(bool watched)> onClose, std::function<void()> onClick);

// When an ad loaded at `now` stops being usable: 0 (never) for an expiry of 0 or less, or one
// that is not a number.
double AdExpiresAt(double now, double expirySeconds);
// Whether an ad with that expiry (from AdExpiresAt) is still usable at `now`; not at the very
// moment it expires.
bool AdStillFresh(double now, double expiresAt);

// US dollars to whole micros, rounded; negative or non-finite revenues pay 0 and huge ones stop
// at the largest amount.
std::int64_t AdRevenueMicros(double revenue);

}  // namespace engine
