/*
 * Turns millisecond moments into calendar parts and back, with the text format and the test clock
 * built on top. Formatting goes through ToCalendar. Parsing runs the other way: small readers each
 * eat a piece from the front of one shared view, and FromCalendar then judges the collected
 * numbers, so date and time ranges are checked in one place. FakeClock swaps its own callbacks
 * into Application while it lives.
 */
#include "engine/core/wall_clock.h"

#include <cmath>
#include <cstdio>

#include "engine/core/application.h"

namespace engine {

namespace {
using std::chrono::days;
using std::chrono::milliseconds;

constexpr int kMinutesPerDay = 24 * 60;

bool ValidDate(int year, int month, int day) {
    const std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                          std::chrono::day(static_cast<unsigned>(day))};
    // ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not.
    return month >= 1 && month <= 12 && day >= 1 && ymd.ok();
}

// Reads exactly `count` ASCII digits (no sign, no locale) and advances past them.
bool Digits(std::string_view& text, int count, int& out) {
    if (text.size() < static_cast<size_t>(count)) return false;
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[static_cast<size_t>(i)];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    // Written only after the last digit has passed, so a failed read leaves both `out` and `text`
    // as they were.
    out = v;
    text.remove_prefix(static_cast<size_t>(count));
    return true;
}

// Consumes only on a match, which lets callers also use it to test for an optional character.
bool Expect(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

// Fraction after the seconds' '.': one or more digits, kept to milliseconds (truncated).
bool Fraction(std::string_view& text, int& ms) {
    int digits = 0, value = 0;
    while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        // Digits past the third are still consumed but not added, so a long fraction cannot
        // overflow `value` or be left behind as trailing text.
        if (digits < 3) value = value * 10 + (text.front() - '0');
        ++digits;
        text.remove_prefix(1);
    }
    // Scales short fractions up: ".5" gives 5 after one digit, then two steps make it 500 ms.
    for (int d = digits; d < 3; ++d) value *= 10;
    ms = value;
    return digits > 0;
}

bool Zone(std::string_view& text, int& offsetMinutes) {
    if (Expect(text, 'Z')) {
        offsetMinutes = 0;
        return true;
    }
    if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
    const int sign = text.front() == '-' ? -1 : 1;
    text.remove_prefix(1);
    int h = 0, m = 0;
    if (!Digits(text, 2, h)) return false;
    // The result is ignored because the colon is optional: "+05:30" and "+0530" both give 330.
    Expect(text, ':');
    if (!Digits(text, 2, m) || h > 23 || m > 59) return false;
    offsetMinutes = sign * (h * 60 + m);
    return true;
}
}  // namespace

CalendarTime ToCalendar(WallTime t, int utcOffsetMinutes) {
    const WallTime local = t + std::chrono::minutes(utcOffsetMinutes);
    // floor keeps the time of day non-negative before 1970: one millisecond before the epoch
    // becomes 1969-12-31 23:59:59.999, where truncation would pick the wrong day.
    const auto day = std::chrono::floor<days>(local);
    const std::chrono::year_month_day ymd{day};
    const std::chrono::hh_mm_ss<milliseconds> hms{local - day};
    CalendarTime c;
    c.year = static_cast<int>(ymd.year());
    c.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    c.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    c.hour = static_cast<int>(hms.hours().count());
    c.minute = static_cast<int>(hms.minutes().count());
    c.second = static_cast<int>(hms.seconds().count());
    c.millisecond = static_cast<int>(hms.subseconds().count());
    c.utcOffsetMinutes = utcOffsetMinutes;
    c.dayOfWeek = static_cast<int>(std::chrono::weekday(day).c_encoding());
    return c;
}

std::optional<WallTime> FromCalendar(int year, int month, int day, int hour, int minute, int second, int millisecond,
                                     int utcOffsetMinutes) {
    if (!ValidDate(year, month, day)) return std::nullopt;
    // Second 60 is refused, so a leap second does not parse.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (millisecond < 0 || millisecond > 999 || std::abs(utcOffsetMinutes) >= kMinutesPerDay) return std::nullopt;
    const std::chrono::sys_days d{std::chrono::year_month_day{
        std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)), std::chrono::day(static_cast<unsigned>(day))}};
    // The offset is subtracted to get back to UTC: 12:00 at +120 adds 0 - 120 minutes and gives
    // 10:00.
    return WallTime{d} + std::chrono::hours(hour) + std::chrono::minutes(minute - utcOffsetMinutes) +
           std::chrono::seconds(second) + milliseconds(millisecond);
}

std::string FormatIso8601Utc(WallTime t) {
    const CalendarTime c = ToCalendar(t);
    char text[40];
    if (c.millisecond != 0) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", c.year, c.month, c.day, c.hour,
                      c.minute, c.second, c.millisecond);
    } else {
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", c.year, c.month, c.day, c.hour, c.minute,
                      c.second);
    }
    return text;
}

std::optional<WallTime> ParseIso8601Utc(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0, offset = 0;
    // Each call advances `text`, so the order of this chain is the format itself. Month 13 gets
    // through here and is refused by FromCalendar.
    if (!Digits(text, 4, y) || !Expect(text, '-') || !Digits(text, 2, mo) || !Expect(text, '-') ||
        !Digits(text, 2, d) || !Expect(text, 'T') || !Digits(text, 2, h) || !Expect(text, ':') ||
        !Digits(text, 2, mi) || !Expect(text, ':') || !Digits(text, 2, s))
        return std::nullopt;
    if (Expect(text, '.') && !Fraction(text, ms)) return std::nullopt;
    if (!Zone(text, offset) || !text.empty()) return std::nullopt;
    return FromCalendar(y, mo, d, h, mi, s, ms, offset);
}

double SecondsBetween(WallTime from, WallTime to) { return static_cast<double>((to - from).count()) / 1000.0; }

WallTime AddSeconds(WallTime t, double seconds) {
    // Rounds to the nearest millisecond, so a step of 0.0004 s moves nothing, however often it is
    // repeated.
    return t + milliseconds(static_cast<std::int64_t>(std::llround(seconds * 1000.0)));
}

// ---- the fake -------------------------------------------------------------------------------

WallTime FakeClock::DefaultStart() { return *FromCalendar(2024, 1, 1, 12); }

FakeClock::FakeClock(WallTime start, int utcOffsetMinutes)
    : now_(start),
      utcOffsetMinutes_(utcOffsetMinutes),
      previousNow_(Application::services().utcNow),
      previousOffset_(Application::services().utcOffsetMinutes) {
    // The callbacks hold `this`, so the object must stay at one address while installed. The
    // initializers above have already saved the earlier callbacks.
    Application::SetClock([this] { return now_; }, [this](WallTime) { return utcOffsetMinutes_; });
}

// Puts back what this clock found when it was built, so nested fakes must end newest first.
FakeClock::~FakeClock() { Application::SetClock(std::move(previousNow_), std::move(previousOffset_)); }

}  // namespace engine
