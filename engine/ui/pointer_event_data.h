#pragma once
// What a pointer handler is told. One record per pointer lives in the event system for as long
// as the pointer is known; the object fields are handles, so they read null once the object is
// destroyed and can be kept and compared like pointers.
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

enum class PointerButton { Left, Right, Middle };

// One element under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;  // the hit graphic's object
    Vector2 screenPosition;
    Vector3 worldPosition;       // overlay canvases: screen pixels with z 0
    float distance = 0.0f;       // along the camera ray for world-space canvases, else 0
    int sortingOrder = 0;        // of the hit's canvas
    int depth = 0;               // draw index within the canvas (higher is on top)
    bool isValid() const { return gameObject.get() != nullptr; }
};

struct PointerEventData {
    int pointerId = -1;            // fingers 0..n, mouse -1 left, -2 right, -3 middle
    PointerButton button = PointerButton::Left;
    Vector2 position;              // screen pixels, origin bottom-left, y up
    Vector2 delta;                 // since the previous event of this pointer
    Vector2 pressPosition;         // where it went down

    Ref<GameObject> pointerEnter;     // the element under the pointer (the hit itself)
    Ref<GameObject> pointerPress;     // the object that took the press and gets the release
    Ref<GameObject> rawPointerPress;  // the hit element at the press, handler or not
    Ref<GameObject> pointerDrag;      // the object that gets the drag events
    Ref<GameObject> lastPress;        // the press of the previous gesture
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;  // cleared when a drag elsewhere took the gesture over
    bool dragging = false;
    bool useDragThreshold = true;   // a handler may clear it in OnPointerDown to drag at once
    int clickCount = 0;
    float clickTime = 0.0f;         // unscaled time of the last click
    bool used = false;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine
