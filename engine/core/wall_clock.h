#pragma once
// Wall-clock time: moments in UTC (WallTime, milliseconds since 1970-01-01T00:00:00Z), their
// calendar parts in UTC or at an offset, and the ISO 8601 text stored dates use. Stored dates are
// always written and read as UTC text with this parser, never through the C locale, so a phone set
// to another language or zone reads back the same moment.
//
// The running game reads the clock through Application::utcNow() / localNow() (application.h),
// which a test replaces with a FakeClock: set it, advance it by fractions of a second, and the
// game's spacing and expiry rules see exactly that time.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using WallTime = std::chrono::sys_time<std::chrono::milliseconds>;

// Calendar parts of a moment as seen at `utcOffsetMinutes` east of UTC (0 for UTC itself).
struct CalendarTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
    int millisecond = 0;
    int utcOffsetMinutes = 0;
    int dayOfWeek = 4;  // 0 = Sunday; 1970-01-01 was a Thursday

    bool operator==(const CalendarTime&) const = default;
};

CalendarTime ToCalendar(WallTime t, int utcOffsetMinutes = 0);
// The moment of calendar parts read at `utcOffsetMinutes`; nullopt for an impossible date or time
// (month 13, 31 April, 29 February of a common year, hour 24).
std::optional<WallTime> FromCalendar(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                     int millisecond = 0, int utcOffsetMinutes = 0);

// "2024-03-05T07:08:09Z", with ".mmm" before the Z when the moment has milliseconds.
std::string FormatIso8601Utc(WallTime t);
// Reads "YYYY-MM-DDTHH:MM:SS", an optional fraction of a second (kept to milliseconds) and a zone:
// "Z" or an offset "+HH:MM" / "-HH:MM" / "+HHMM". Anything else (a missing zone, a space, an
// impossible date, trailing text) is nullopt: stored dates come from files a user can edit.
std::optional<WallTime> ParseIso8601Utc(std::string_view text);

// Seconds from `from` to `to` (negative when `to` is earlier).
double SecondsBetween(WallTime from, WallTime to);
WallTime AddSeconds(WallTime t, double seconds);

// A clock a test sets and advances. While one lives it is the application's clock (the newest
// one, when several are alive); its destruction puts back whichever clock was in use before.
class FakeClock {
public:
    explicit FakeClock(WallTime start = DefaultStart(), int utcOffsetMinutes = 0);
    ~FakeClock();
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    WallTime now() const { return now_; }
    void Set(WallTime t) { now_ = t; }
    void Advance(double seconds) { now_ = AddSeconds(now_, seconds); }
    void SetUtcOffsetMinutes(int minutes) { utcOffsetMinutes_ = minutes; }
    int utcOffsetMinutes() const { return utcOffsetMinutes_; }

    static WallTime DefaultStart();  // 2024-01-01T12:00:00Z, a Monday

private:
    WallTime now_;
    int utcOffsetMinutes_;
    std::function<WallTime()> previousNow_;
    std::function<int(WallTime)> previousOffset_;
};

}  // namespace engine
