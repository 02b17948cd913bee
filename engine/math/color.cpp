/*
 * Turns text into a colour, either from '#' hex digits or from a fixed list of names. A leading
 * '#' commits to the hex path, so malformed hex fails without trying the names.
 */
#include "engine/math/color.h"

#include <array>

namespace engine {

namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};

// Names must be lower case, because EqualsIgnoreCase folds only its first argument.
constexpr std::array<NamedColor, 11> kNames{{
    {"white", Color::white()},     {"black", Color::black()}, {"red", Color::red()},
    {"green", Color::green()},     {"blue", Color::blue()},   {"yellow", Color::yellow()},
    {"cyan", Color::cyan()},       {"magenta", Color::magenta()}, {"gray", Color::gray()},
    {"grey", Color::grey()},       {"clear", Color::clear()},
}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

}  // namespace

bool ParseColorName(std::string_view text, Color& out) {
  if (!text.empty() && text.front() == '#') {
    const std::string_view hex = text.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
      const int hi = HexDigit(hex[i]);
      const int lo = HexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0) return false;
      // Two digits make one byte: "#FF8000" yields 255, 128, 0 and keeps alpha 255.
      bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    // Assigned only after every digit has parsed, which keeps out unchanged on failure. Color32
    // converts implicitly to Color here.
    out = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
  }
  for (const NamedColor& n : kNames) {
    if (EqualsIgnoreCase(text, n.name)) {
      out = n.color;
      return true;
    }
  }
  return false;
}

}  // namespace engine
