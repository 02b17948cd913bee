#pragma once
// Where interface rectangles go, in one expression each. An element's rect takes five values
// (two anchors, a pivot, a position, a size); nearly every element of the game is either pinned
// to one point of its parent (a corner, an edge's middle, the centre) with the pivot on that
// same point, or stretched over its parent with insets. These functions give those rects, and
// Stack and Grid place rows and cells (shop rows, phone pages, panel buttons) one after
// another at build time, so a HUD is a list of calls with its numbers, not of layout blocks.
//
// Units are the canvas's reference pixels; y grows upward, so a rect pinned to a top corner
// has a negative y to sit below the edge.
#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"

namespace scenes::kit {

using engine::RectLayout;
using engine::Vector2;

// Points of a parent's rect (fractions of its size), used as anchor and pivot at once.
namespace anchor {
inline constexpr Vector2 kBottomLeft{0, 0};
inline constexpr Vector2 kBottom{0.5f, 0};
inline constexpr Vector2 kBottomRight{1, 0};
inline constexpr Vector2 kLeft{0, 0.5f};
inline constexpr Vector2 kCentre{0.5f, 0.5f};
inline constexpr Vector2 kRight{1, 0.5f};
inline constexpr Vector2 kTopLeft{0, 1};
inline constexpr Vector2 kTop{0.5f, 1};
inline constexpr Vector2 kTopRight{1, 1};
}  // namespace anchor

// A `w` x `h` rect whose `point` (anchor::...) sits at (x, y) from the same point of the parent.
constexpr RectLayout Pinned(Vector2 point, float x, float y, float w, float h) {
    return RectLayout{point, point, point, {x, y}, {w, h}};
}
// The common case: pixels from the parent's bottom-left corner.
constexpr RectLayout BottomLeft(float x, float y, float w, float h) { return Pinned(anchor::kBottomLeft, x, y, w, h); }
constexpr RectLayout TopLeft(float x, float y, float w, float h) { return Pinned(anchor::kTopLeft, x, y, w, h); }
constexpr RectLayout Centred(float w, float h, float x = 0, float y = 0) { return Pinned(anchor::kCentre, x, y, w, h); }

// Stretched over the parent, inset by `low` from its left and bottom edges and by `high` from
// its right and top edges.
constexpr RectLayout Stretched(Vector2 low = {}, Vector2 high = {}) {
    // The size shrinks by both insets; subtracting from 0 keeps "no inset" a plain 0, not -0.
    return RectLayout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {(low.x - high.x) * 0.5f, (low.y - high.y) * 0.5f},
                      {0 - low.x - high.x, 0 - low.y - high.y}};
}
// Inset by the same margin on every edge.
constexpr RectLayout Inset(float margin) { return Stretched({margin, margin}, {margin, margin}); }

// Items one after another: item i is the first rect moved by i steps.
struct Stack {
    RectLayout first;
    Vector2 step;  // from one item to the next

    constexpr RectLayout operator[](int i) const {
        RectLayout r = first;
        r.anchoredPosition = {first.anchoredPosition.x + step.x * static_cast<float>(i),
                              first.anchoredPosition.y + step.y * static_cast<float>(i)};
        return r;
    }
    // Rows going down from `first`, `gap` apart; columns going right.
    static constexpr Stack Down(const RectLayout& first, float gap) { return {first, {0, -(first.sizeDelta.y + gap)}}; }
    static constexpr Stack Right(const RectLayout& first, float gap) { return {first, {first.sizeDelta.x + gap, 0}}; }
};

// Cells filled row by row, left to right then downward, `columns` to a row.
struct Grid {
    RectLayout first;
    Vector2 gap;
    int columns = 1;

    constexpr RectLayout operator[](int i) const {
        const int cols = columns > 0 ? columns : 1;
        const Stack across = Stack::Right(first, gap.x);
        const Stack down = Stack::Down(across[i % cols], gap.y);
        return down[i / cols];
    }
};

}  // namespace scenes::kit
