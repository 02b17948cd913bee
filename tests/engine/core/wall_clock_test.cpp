// The wall clock: ISO 8601 text for stored dates, calendar parts in UTC and at an offset, and
// the fake clock tests set and advance.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/application.h"
#include "engine/core/wall_clock.h"

using namespace engine;

namespace {
// Builds the expected moments for the tests from UTC calendar parts. It dereferences the optional
// result unchecked, so the parts must form a real date; tests of refused dates call FromCalendar
// or the parser directly. The parser, the formatter and the calendar conversions are checked
// against these moments, and the fake clock is set with them.
WallTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return *FromCalendar(y, mo, d, h, mi, s, ms);
}
}  // namespace

TEST(WallClock, Iso8601ReadsUtcAndOffsetsAndRefusesEverythingElse) {
    const struct {
        const char* text;
        std::optional<WallTime> moment;
    } cases[] = {
        {"2024-03-05T07:08:09Z", At(2024, 3, 5, 7, 8, 9)},
        {"1970-01-01T00:00:00Z", WallTime{}},
        {"2024-02-29T23:59:59Z", At(2024, 2, 29, 23, 59, 59)},  // leap day
        {"2024-03-05T07:08:09.5Z", At(2024, 3, 5, 7, 8, 9, 500)},
        {"2024-03-05T07:08:09.123456Z", At(2024, 3, 5, 7, 8, 9, 123)},  // kept to milliseconds
        {"2024-03-05T09:08:09+02:00", At(2024, 3, 5, 7, 8, 9)},
        {"2024-03-05T01:38:09-0530", At(2024, 3, 5, 7, 8, 9)},
        {"2024-01-01T00:30:00+01:00", At(2023, 12, 31, 23, 30)},  // an offset across the new year
        {"2023-02-29T00:00:00Z", std::nullopt},                   // not a leap year
        {"2024-04-31T00:00:00Z", std::nullopt},
        {"2024-13-01T00:00:00Z", std::nullopt},
        {"2024-01-01T24:00:00Z", std::nullopt},
        {"2024-01-01T23:60:00Z", std::nullopt},
        {"2024-01-01T23:59:60Z", std::nullopt},
        {"2024-01-01T12:00:00", std::nullopt},    // no zone: local time of an unknown place
        {"2024-01-01 12:00:00Z", std::nullopt},
        {"2024-01-01T12:00:00Z ", std::nullopt},
        {"2024-01-01T12:00:00.Z", std::nullopt},
        {"2024-01-01T12:00:00+25:00", std::nullopt},
        {"+024-01-01T12:00:00Z", std::nullopt},
        {"24-01-01T12:00:00Z", std::nullopt},
        {"", std::nullopt},
    };
    // Comparing optionals checks both outcomes at once: a refused text must equal nullopt, an
    // accepted one the exact moment. Offsets are taken off to reach UTC: 09:08:09+02:00 and
    // 01:38:09-0530 both give 07:08:09.
    for (const auto& c : cases) EXPECT_EQ(ParseIso8601Utc(c.text), c.moment) << c.text;
}

TEST(WallClock, FormattingRoundTripsThroughTheParser) {
    EXPECT_EQ(FormatIso8601Utc(At(2024, 3, 5, 7, 8, 9)), "2024-03-05T07:08:09Z");
    // The fraction appears only when the milliseconds are not zero, and is padded to three digits:
    // 40 becomes ".040".
    EXPECT_EQ(FormatIso8601Utc(At(2024, 3, 5, 7, 8, 9, 40)), "2024-03-05T07:08:09.040Z");
    EXPECT_EQ(FormatIso8601Utc(WallTime{}), "1970-01-01T00:00:00Z");
    // These sit at edges: the last millisecond of a year, the first of a leap day, and 1 March
    // 2100, which follows 28 February because 2100 is not a leap year.
    for (const WallTime t : {At(1999, 12, 31, 23, 59, 59, 999), At(2024, 2, 29, 0, 0, 0, 1), At(2100, 3, 1)})
        EXPECT_EQ(ParseIso8601Utc(FormatIso8601Utc(t)), t) << FormatIso8601Utc(t);
}

TEST(WallClock, CalendarPartsAtAnOffsetCrossMidnightAndTheWeek) {
    const WallTime t = At(2024, 1, 1, 23, 30, 15, 250);  // a Monday evening in UTC
    const CalendarTime utc = ToCalendar(t);
    // The last two values are the offset in minutes and the weekday, counted from Sunday as 0, so
    // Monday is 1.
    EXPECT_EQ(utc, (CalendarTime{2024, 1, 1, 23, 30, 15, 250, 0, 1}));
    const CalendarTime east = ToCalendar(t, 90);
    // 23:30 plus 90 minutes is 01:00 on the next day, so the date and the weekday both move on.
    EXPECT_EQ(east, (CalendarTime{2024, 1, 2, 1, 0, 15, 250, 90, 2}));
    const CalendarTime west = ToCalendar(At(2024, 1, 1, 2), -300);
    // 02:00 less 300 minutes is 21:00 the evening before, which crosses into the previous year and
    // lands on Sunday, 0.
    EXPECT_EQ(west, (CalendarTime{2023, 12, 31, 21, 0, 0, 0, -300, 0}));
    // The way back: the parts are local to the given offset, so the 90 minutes are taken off again
    // to reach t.
    EXPECT_EQ(FromCalendar(2024, 1, 2, 1, 0, 15, 250, 90), t);
    EXPECT_EQ(FromCalendar(2024, 2, 30), std::nullopt);
}

TEST(WallClock, AFakeClockIsTheApplicationsClockWhileItLives) {
    const WallTime before = Application::utcNow();
    {
        // Replaces the application's clock until the end of this scope, with local time 120
        // minutes ahead of UTC; 10:00 UTC therefore reads as 12 below.
        FakeClock clock(At(2024, 6, 1, 10), 120);
        EXPECT_EQ(Application::utcNow(), At(2024, 6, 1, 10));
        EXPECT_EQ(Application::localNow().hour, 12);
        const WallTime shown = Application::utcNow();
        clock.Advance(10.5);
        EXPECT_EQ(SecondsBetween(shown, Application::utcNow()), 10.5);
        clock.Advance(4.5);
        EXPECT_EQ(SecondsBetween(shown, Application::utcNow()), 15.0);  // exact: no float drift
        // 10.5 and 4.5 seconds have already passed, so this brings the total to exactly four
        // hours; the check compares durations, with no tolerance.
        clock.Advance(4 * 3600.0 - 15);
        EXPECT_EQ(Application::utcNow() - shown, std::chrono::hours(4));
        {
            // Fakes nest: the inner one takes over while it lives, and its end must restore the
            // outer fake, not the machine's clock.
            FakeClock inner(At(2030, 1, 1));
            EXPECT_EQ(Application::utcDateTime().year, 2030);
        }
        EXPECT_EQ(Application::utcDateTime().year, 2024);  // the outer fake is back
        clock.Set(At(2024, 6, 1, 23));
        clock.SetUtcOffsetMinutes(60);
        // 23:00 UTC plus 60 minutes is midnight, so the local day is already the 2nd.
        EXPECT_EQ(Application::localNow().day, 2);
    }
    // The machine's clock again: somewhere between the first reading and a minute later.
    const WallTime after = Application::utcNow();
    EXPECT_GE(after, before);
    EXPECT_LT(SecondsBetween(before, after), 60.0);
}
