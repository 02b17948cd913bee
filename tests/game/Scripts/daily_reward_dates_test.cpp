// The daily reward's stored claim date: written as ISO 8601 UTC; read as ISO, or in the regional
// form older builds wrote, at the phone's zone; anything else is not a date.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/wall_clock.h"
#include "game/Scripts/daily_reward_dates.h"

using namespace engine;

namespace {

TEST(ClaimDates, TheRegionalFormReadsAsLocalTimeAndNothingLooseIsAccepted) {
    struct Case {
        const char* text;
        int offsetMinutes;
        const char* utc;  // nullptr: not a date
    };
    const Case cases[] = {
        {"2024-03-05T07:08:09Z", 120, "2024-03-05T07:08:09Z"},
        {"3/5/2024 7:08:09 PM", 0, "2024-03-05T19:08:09Z"},
        {"3/5/2024 7:08:09 pm", 60, "2024-03-05T18:08:09Z"},
        {"03/05/2024 12:00:00 AM", 0, "2024-03-05T00:00:00Z"},
        {"3/5/2024 12:30:00 PM", -300, "2024-03-05T17:30:00Z"},
        {"12/31/2023 23:59:59", 0, "2023-12-31T23:59:59Z"},
        {"2/29/2023 1:00:00 PM", 0, nullptr},
        {"3/5/2024 13:00:00 PM", 0, nullptr},
        {"3/5/2024 0:00:00 AM", 0, nullptr},
        {"3/5/24 7:08:09 PM", 0, nullptr},
        {"3/5/2024 7:8:09 PM", 0, nullptr},
        {"3/5/2024 7:08:09 PM extra", 0, nullptr},
        {"5.3.2024 07:08:09", 0, nullptr},
        {"", 0, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<WallTime> read = ReadClaimDate(c.text, c.offsetMinutes);
        if (c.utc == nullptr) {
            EXPECT_FALSE(read.has_value()) << c.text;
        } else {
            ASSERT_TRUE(read.has_value()) << c.text;
            EXPECT_EQ(ClaimDateText(*read), c.utc) << c.text;
        }
    }
}

}  // namespace
