/*
 * Covers colour arithmetic, conversion to and from 8-bit channels, and parsing of names and hex
 * text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/color.h"

namespace engine {
namespace {

TEST(Color, ArithmeticAndLerp) {
  EXPECT_EQ(Color(0.2f, 0.4f, 0.6f, 1) * 0.5f, Color(0.1f, 0.2f, 0.3f, 0.5f));
  EXPECT_EQ(Color::white() * Color(0.5f, 0.25f, 0, 1), Color(0.5f, 0.25f, 0, 1));
  // Channels are not clamped while adding: alpha reaches 2 and the subtraction brings it back to
  // 1.
  EXPECT_EQ(Color::red() + Color::blue() - Color(0, 0, 0, 1), Color::magenta());
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2), Color::white());
  EXPECT_EQ(Color::LerpUnclamped(Color::clear(), Color(0.5f, 0.5f, 0.5f, 0.5f), 2), Color(1, 1, 1, 1));
  EXPECT_EQ(Color::grey(), Color::gray());
}

TEST(Color, Color32RoundsAndClamps) {
  // 0.5 * 255 = 127.5 rounds up to 128, values out of range clamp to 0 or 255, and NaN becomes 0.
  const Color32 c(Color(0.5f, -1.0f, 2.0f, std::nanf("")));
  EXPECT_EQ(c, Color32(128, 0, 255, 0));
  // 0.998 * 255 is about 254.49, so it rounds to 254 and not to full opacity.
  EXPECT_EQ(Color32(Color(0.2f, 0.8f, 1.0f / 255.0f, 0.998f)), Color32(51, 204, 1, 254));
  const Color back = Color32(255, 0, 51, 255);
  EXPECT_EQ(back, Color(1, 0, 0.2f, 1));
}

TEST(Color, ParsesNamesAndHex) {
  struct Case { const char* text; Color expected; };
  const Case cases[] = {
      {"red", Color::red()},         {"Grey", Color::gray()},       {"YELLOW", Color::yellow()},
      {"clear", Color::clear()},     {"#FF8000", Color32(255, 128, 0, 255)},
      {"#00ff0080", Color32(0, 255, 0, 128)},
  };
  for (const Case& c : cases) {
    Color out;
    ASSERT_TRUE(ParseColorName(c.text, out)) << c.text;
    EXPECT_EQ(out, c.expected) << c.text;
  }
  // Length, hex digits and stray spaces all count: five or seven digits, a G or a trailing space
  // each fail.
  const char* bad[] = {"", "pink", "#12345", "#GG0000", "#FF00001", "red ", "#"};
  for (const char* text : bad) {
    // A distinctive start value reveals any partial write by a failed parse.
    Color out(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_FALSE(ParseColorName(text, out)) << text;
    EXPECT_EQ(out, Color(0.1f, 0.2f, 0.3f, 0.4f)) << "changed on failure: " << text;
  }
}

}  // namespace
}  // namespace engine
