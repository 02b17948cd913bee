/*
 * Writes claim dates in one fixed format and reads them back in two. ReadClaimDate falls back to
 * ParseRegionalDateTime, which consumes the text from the front and gives up at the first part
 * that does not fit.
 */
#include "game/Scripts/daily_reward_dates.h"

#include <cctype>

std::string ClaimDateText(engine::WallTime moment) { return engine::FormatIso8601Utc(moment); }

std::optional<engine::WallTime> ReadClaimDate(std::string_view text, int utcOffsetMinutes) {
    if (std::optional<engine::WallTime> iso = engine::ParseIso8601Utc(text)) return iso;
    return ParseRegionalDateTime(text, utcOffsetMinutes);
}

namespace {

// Reads 1 to `maxDigits` digits; false when there are none.
bool Number(std::string_view& s, int maxDigits, int& out) {
    int digits = 0;
    out = 0;
    // The cast matters: std::isdigit is undefined for a negative char, which a non-ASCII byte can
    // be.
    while (!s.empty() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(s.front()))) {
        out = out * 10 + (s.front() - '0');
        s.remove_prefix(1);
        ++digits;
    }
    return digits > 0;
}

bool Char(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

bool Upper(char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; }

}  // namespace

std::optional<engine::WallTime> ParseRegionalDateTime(std::string_view s, int utcOffsetMinutes) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!Number(s, 2, month) || !Char(s, '/') || !Number(s, 2, day) || !Char(s, '/')) return std::nullopt;
    // The drop in the remaining length counts the digits read. Number accepts fewer than asked
    // for, so this is what rejects a two-digit year such as "3/5/24".
    const size_t yearDigits = s.size();
    if (!Number(s, 4, year) || yearDigits - s.size() != 4) return std::nullopt;
    if (!Char(s, ' ') || !Number(s, 2, hour) || !Char(s, ':')) return std::nullopt;
    const size_t before = s.size();
    if (!Number(s, 2, minute) || before - s.size() != 2 || !Char(s, ':')) return std::nullopt;
    const size_t beforeSecond = s.size();
    if (!Number(s, 2, second) || beforeSecond - s.size() != 2) return std::nullopt;
    if (!s.empty()) {
        // A 12-hour clock: " AM" or " PM", hours 1 to 12.
        if (s.size() != 3 || s[0] != ' ' || !Upper(s[2], 'M')) return std::nullopt;
        const bool pm = Upper(s[1], 'P');
        if (!pm && !Upper(s[1], 'A')) return std::nullopt;
        if (hour < 1 || hour > 12) return std::nullopt;
        // The remainder turns 12 into 0 before the PM half is added: 12 AM is 0, 12 PM is 12 and 7
        // PM is 19.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    return engine::FromCalendar(year, month, day, hour, minute, second, 0, utcOffsetMinutes);
}
