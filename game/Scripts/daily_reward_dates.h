#pragma once
// The daily reward's stored claim date. It is written as ISO 8601 UTC text, which reads back to
// the same moment whatever language or zone the phone is set to. Dates that older builds wrote
// in the phone's regional form ("3/5/2024 7:08:09 PM": short date, a space, long time with
// seconds, as the default US format gives it, or the same with a 24-hour clock) are still read,
// as the local time they were written in.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/wall_clock.h"

std::string ClaimDateText(engine::WallTime moment);
// ISO 8601 first, then the regional form read at `utcOffsetMinutes`; nullopt when neither fits.
std::optional<engine::WallTime> ReadClaimDate(std::string_view text, int utcOffsetMinutes);
// "M/d/yyyy h:mm:ss AM" / "PM", or "M/d/yyyy H:mm:ss", local time at `utcOffsetMinutes`.
std::optional<engine::WallTime> ParseRegionalDateTime(std::string_view text, int utcOffsetMinutes);
