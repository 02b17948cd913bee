// JSON from outside: depth is refused before the parser builds anything, and whole numbers that
// don't fit are refused instead of wrapping.
#include "engine/core/json_read.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(JsonRead, DepthIsCheckedOnTheTextOutsideStrings) {
    const struct {
        std::string text;
        size_t maxDepth;
        bool within;
    } cases[] = {
        {"{}", 1, true},
        {"[[]]", 1, false},
        {R"({"a":{"b":[1]}})", 3, true},
        {R"({"a":{"b":[1]}})", 2, false},
        {R"({"text":"[[[[[[[[{{{{"})", 1, true},
        {R"({"text":"\"[[[["})", 1, true},
        {R"(["\\", [[]]])", 2, false},
        {"]]]]}}}}[", 1, true},
        {std::string(100000, '['), 32, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(JsonDepthWithin(c.text, c.maxDepth), c.within);
    }
    nlohmann::json j;
    std::string problem;
    EXPECT_FALSE(ParseJsonText(std::string(5'000'000, '['), j, problem));
    EXPECT_EQ(problem, "nested deeper than 32 levels");
    EXPECT_TRUE(j.is_discarded());
    // A single brace is only one level deep, so it passes the depth check and fails in the parser,
    // which gives the other message.
    EXPECT_FALSE(ParseJsonText("{", j, problem));
    EXPECT_EQ(problem, "not valid JSON");
    ASSERT_TRUE(ParseJsonText(R"({"a":[1,2]})", j, problem));
    EXPECT_EQ(j["a"][1], 2);
}

TEST(JsonRead, WholeNumbersOutOfRangeAreRefusedNotWrapped) {
    // The values sit on both sides of each limit. 9223372036854775808 is one more than a signed
    // 64-bit number can hold, and 18446744073709551615 would turn into -1 if it were simply cast.
    // Fractions, quoted digits and booleans are refused rather than converted.
    const struct {
        const char* text;
        std::optional<std::int64_t> as64;
        std::optional<int> as32;
    } cases[] = {
        {"0", 0, 0},
        {"-7", -7, -7},
        {"2147483647", 2147483647, 2147483647},
        {"2147483648", 2147483648LL, std::nullopt},
        {"-2147483649", -2147483649LL, std::nullopt},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max(), std::nullopt},
        {"9223372036854775808", std::nullopt, std::nullopt},
        {"18446744073709551615", std::nullopt, std::nullopt},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min(), std::nullopt},
        {"1.5", std::nullopt, std::nullopt},
        {"\"12\"", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const nlohmann::json v = nlohmann::json::parse(c.text);
        EXPECT_EQ(JsonInt64(v), c.as64);
        EXPECT_EQ(JsonInt32(v), c.as32);
    }
    EXPECT_EQ(JsonFiniteNumber(nlohmann::json(2.5)), 2.5);
    // JSON text has no spelling for infinity or NaN, but a value built in code can hold them, so
    // they are tested without parsing.
    EXPECT_EQ(JsonFiniteNumber(nlohmann::json(std::numeric_limits<double>::infinity())), std::nullopt);
    EXPECT_EQ(JsonFiniteNumber(nlohmann::json(std::numeric_limits<double>::quiet_NaN())), std::nullopt);
    EXPECT_EQ(JsonFiniteNumber(nlohmann::json("1")), std::nullopt);
}

}  // namespace
}  // namespace engine
