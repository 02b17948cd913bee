/*
 * Checks the log from three sides: the tagged lines written to standard error, the captures that
 * record entries in memory, and the text that Log::Str builds from mixed values. Echo to standard
 * error is one shared setting, so the tests that silence it save the old value and put it back.
 * Captures work apart from it: they record while they exist, whether or not the echo is on, and
 * from other threads too.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(Log, WritesOneTaggedLinePerCallToStandardError) {
    testing::internal::CaptureStderr();
    Log::Info("ready");
    Log::Warning("low fuel");
    Log::Error("no bike");
    Log::Write(LogLevel::Warning, "written");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[info] ready\n[warning] low fuel\n[error] no bike\n[warning] written\n");
}

TEST(Log, SilencedEchoStillRecordsInCaptures) {
    const bool echo = Log::Echo();
    Log::SetEcho(false);
    LogCapture capture;
    testing::internal::CaptureStderr();
    Log::Info("quiet");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Restored before the last check, so later tests get their echo back whatever that check
    // finds.
    Log::SetEcho(echo);
    EXPECT_TRUE(capture.Contains("quiet", LogLevel::Info));
}

TEST(LogCapture, NestedCapturesEachSeeTheirOwnLifetime) {
    const bool echo = Log::Echo();
    Log::SetEcho(false);
    LogCapture outer;
    Log::Info("before");
    {
        // Records only from here on, so it misses "before", while the outer capture goes on
        // receiving the same lines alongside it.
        LogCapture inner;
        Log::Warning("Tavo >> inside");
        Log::Error("inside again");
        EXPECT_FALSE(inner.Contains("before"));
        EXPECT_TRUE(inner.Contains("inside", LogLevel::Warning));
        EXPECT_TRUE(inner.Contains("inside", LogLevel::Error));
        // With a level given, both text and level must match. "inside" was logged as a warning and
        // as an error, but not as info.
        EXPECT_FALSE(inner.Contains("inside", LogLevel::Info));
        EXPECT_EQ(inner.Count("inside"), 2);
        // Empties this capture alone: the outer one still holds all four lines at the end.
        inner.Clear();
        EXPECT_TRUE(inner.entries().empty());
    }
    Log::Info("after");
    Log::SetEcho(echo);

    ASSERT_EQ(outer.entries().size(), 4u);
    EXPECT_EQ(outer.entries()[1].level, LogLevel::Warning);
    EXPECT_EQ(outer.entries()[1].text, "Tavo >> inside");
    EXPECT_EQ(outer.entries()[3].text, "after");
    // The lines with an "i" are "Tavo >> inside" and "inside again". Both contain it more than
    // once, and the result is still 2.
    EXPECT_EQ(outer.Count("i"), 2);  // a line counts once however often it matches
}

TEST(LogCapture, RecordsEveryLineFromConcurrentWriters) {
    const bool echo = Log::Echo();
    Log::SetEcho(false);
    // Created on the main thread, yet it must receive the lines of the workers.
    LogCapture capture;
    constexpr int kThreads = 4;
    constexpr int kLines = 250;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([] {
            for (int i = 0; i < kLines; ++i) Log::Info("worker line");
        });
    }
    // All writers have to finish before the count, which must be exactly 4 * 250 = 1000. A lost
    // line would lower it.
    for (auto& worker : workers) worker.join();
    Log::SetEcho(echo);
    EXPECT_EQ(capture.Count("worker line"), kThreads * kLines);
}

// The underlying type is a byte, which a plain stream would print as a character. Log::Str has to
// give the digits, so Third and Neutral together read "30".
enum class Gear : std::uint8_t { Neutral = 0, Third = 3 };

TEST(LogStr, ConcatenatesTextAndNumbersExactly) {
    const char* missing = nullptr;
    const std::string text = "str";
    // Numbers take the shortest text that reads back as the same value in their own type, so the
    // sum of 0.1 and 0.2 is "0.3" as a float but needs 17 digits as a double. NaN loses its sign,
    // while infinity and zero keep theirs. A char stays a character, an unsigned char becomes a
    // number, and a null text pointer prints "(null)".
    const struct {
        std::string got;
        const char* want;
    } cases[] = {
        {Log::Str("a", 1, 2.5f), "a12.5"},
        {Log::Str(), ""},
        {Log::Str("First time coins awarded: ", 500), "First time coins awarded: 500"},
        {Log::Str(0.1f), "0.1"},  // a float prints as a float, not as its double expansion
        {Log::Str(0.1f + 0.2f), "0.3"},
        {Log::Str(0.1 + 0.2), "0.30000000000000004"},
        {Log::Str(1e-7f, " ", 3e38f), "1e-07 3e+38"},
        {Log::Str(-0.0f, " ", 100.0), "-0 100"},
        {Log::Str(std::numeric_limits<float>::quiet_NaN(), " ", -std::numeric_limits<float>::quiet_NaN()), "nan nan"},
        {Log::Str(std::numeric_limits<double>::infinity(), " ", -std::numeric_limits<float>::infinity()), "inf -inf"},
        {Log::Str(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {Log::Str(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {Log::Str(true, ' ', false, 'x'), "true falsex"},
        {Log::Str(text, std::string_view("-view-"), missing), "str-view-(null)"},
        {Log::Str(Gear::Third, Gear::Neutral), "30"},
        {Log::Str(static_cast<unsigned char>(200), static_cast<short>(-3)), "200-3"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

}  // namespace
}  // namespace engine
