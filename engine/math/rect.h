#pragma once
// Axis-aligned 2D rectangle (UI space: y grows upward, x/y is the minimum corner).

#include "engine/math/vector2.h"

namespace engine {

struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float px, float py, float w, float h) : x(px), y(py), width(w), height(h) {}
  constexpr Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }

  // Min edges inclusive, max edges exclusive, so rects that tile share no points. A negative
  // width or height is read as the same rect measured from the other corner.
  constexpr bool Contains(const Vector2& p) const {
    const float x0 = width < 0.0f ? x + width : x, x1 = width < 0.0f ? x : x + width;
    const float y0 = height < 0.0f ? y + height : y, y1 = height < 0.0f ? y : y + height;
    return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
  }
  // True when the interiors overlap (touching edges do not count).
  constexpr bool Overlaps(const Rect& o) const {
    const float ax0 = width < 0.0f ? x + width : x, ax1 = width < 0.0f ? x : x + width;
    const float ay0 = height < 0.0f ? y + height : y, ay1 = height < 0.0f ? y : y + height;
    const float bx0 = o.width < 0.0f ? o.x + o.width : o.x, bx1 = o.width < 0.0f ? o.x : o.x + o.width;
    const float by0 = o.height < 0.0f ? o.y + o.height : o.y, by1 = o.height < 0.0f ? o.y : o.y + o.height;
    return ax1 > bx0 && ax0 < bx1 && ay1 > by0 && ay0 < by1;
  }
};

constexpr bool operator==(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

}  // namespace engine
