#pragma once
// Pointer events as the input system hands them on, in arrival order, to whoever routes them to
// the interface (the UI event system). Kept in input/ so input need not know the UI.
#include "engine/math/vector2.h"

namespace engine {

// Pointer ids: fingers are 0, 1, 2 ...; the mouse buttons are negative, left -1, right -2,
// middle -3 (so a finger and the mouse never share an id).
constexpr int kMouseLeftPointerId = -1;
constexpr int kMouseRightPointerId = -2;
constexpr int kMouseMiddlePointerId = -3;

constexpr bool IsMousePointer(int pointerId) { return pointerId < 0 && pointerId >= -3; }
// 0 left, 1 right, 2 middle for a mouse pointer id; -1 otherwise.
constexpr int MouseButtonOfPointer(int pointerId) { return IsMousePointer(pointerId) ? -pointerId - 1 : -1; }

enum class PointerEventKind {
    Down,
    Move,    // while pressed a drag; a mouse also moves with no button down (hover)
    Up,
    Cancel,  // the pointer is gone (focus lost): release without a click
};

struct PointerEvent {
    PointerEventKind kind = PointerEventKind::Move;
    int pointerId = kMouseLeftPointerId;
    Vector2 position;  // screen pixels, origin bottom-left, y up
    bool pressed = false;  // for Move: whether the pointer is down
};

class PointerSink {
public:
    virtual ~PointerSink() = default;
    virtual void OnPointerEvent(const PointerEvent& event) = 0;
};

}  // namespace engine
