/*
 * Defines a float colour with componentwise arithmetic and an 8-bit counterpart, with conversions
 * between them. Calculation happens in Color, whose channels may leave 0..1; the range is enforced
 * only on packing into Color32. Widening back is implicit, while packing must be spelled out
 * because it clamps and rounds. The text parser declared at the end produces a Color.
 */
#pragma once
// Linear RGBA colour in floats (0..1 nominal, not clamped) and its packed 8-bit form.

#include <cstdint>
#include <string_view>

#include "engine/math/mathf.h"

namespace engine {

// A default colour is opaque black, not clear.
struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float pr, float pg, float pb, float pa = 1.0f) : r(pr), g(pg), b(pb), a(pa) {}

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // Values of t outside 0..1 extrapolate along the same line: from black to white, t = 2 gives r,
  // g and b of 2 and alpha 1.
  static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static Color Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
};

// The arithmetic operators treat alpha like any other channel, so white() * 0.5f also halves alpha
// to 0.5.
constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, const Color& c) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator/(const Color& c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
// Exact float comparison with no tolerance, so results of arithmetic that differ only by rounding
// compare unequal.
constexpr bool operator==(const Color& x, const Color& y) {
  return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;

  constexpr Color32() = default;
  constexpr Color32(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
  // Each channel clamped to 0..1 and rounded to the nearest byte; NaN reads as 0.
  explicit Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

  // Because this is implicit, comparing a Color with a Color32 happens in floats: 0.5 does not
  // equal byte 128, which widens to about 0.502.
  constexpr operator Color() const {  // NOLINT(google-explicit-constructor): lossless widening
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  // The range checks come before the cast because converting an out-of-range float to uint8_t is
  // undefined. The first test is written negated so that NaN, which fails every ordering
  // comparison, lands on 0. Adding 0.5 turns truncation into rounding: 0.5 becomes 127.5, then
  // 128.
  static uint8_t ToByte(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
  }
};

constexpr bool operator==(const Color32& x, const Color32& y) {
  return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const Color32& x, const Color32& y) { return !(x == y); }

// Reads a colour name (white, black, red, green, blue, yellow, cyan, magenta, gray, grey,
// clear; any letter case) or #RRGGBB / #RRGGBBAA. On failure returns false and leaves out alone.
bool ParseColorName(std::string_view text, Color& out);

}  // namespace engine
