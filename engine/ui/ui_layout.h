#pragma once
// Layout of interface elements: where each rect sits on its root canvas and which canvas-group
// state applies to it. Computed on demand from the hierarchy (no cache to go stale); the walk
// below hands each object its layout derived from its parent's, for the event system's hit tests
// and the renderer's draw pass.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/rect.h"
#include "engine/ui/affine2.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;

struct ElementLayout {
    Affine2 toCanvas;          // element space (origin at its pivot) -> canvas space
    Rect rect;                 // in element space
    float groupAlpha = 1.0f;   // product of the canvas groups above (and on) the element
    bool blocksRaycasts = true;
    bool groupInteractable = true;

    // Below the threshold a canvas group is treated as invisible: it receives no pointer.
    static constexpr float kInvisibleAlpha = 1e-4f;
    bool receivesPointer() const { return blocksRaycasts && groupAlpha > kInvisibleAlpha; }
};

// The rect values of an object: its RectTransform's or the defaults.
const RectLayout& RectValuesOf(const GameObject& go);

// A root canvas's own layout (canvas space has its origin at the canvas rect's pivot).
ElementLayout CanvasRootLayout(const Canvas& canvas);
// A child's layout from its parent's.
ElementLayout ChildLayout(const ElementLayout& parent, const GameObject& child);
// The layout of any object, computed up to its root canvas (or to the top of its hierarchy).
ElementLayout ComputeLayout(const GameObject& go);

// Canvas-group state of one object, walking up (for code that needs no full layout).
float GroupAlphaOf(const GameObject& go);
bool GroupInteractableOf(const GameObject& go);

// Screen pixels to an object's element space (origin at its pivot), through its root canvas.
bool ScreenPointToElementPoint(const GameObject& go, Vector2 screenPoint, Vector2& localPoint);

namespace detail {
template <class Fn>
void VisitSubtree(GameObject& go, const ElementLayout& layout, Fn& fn) {
    if (!fn(go, layout)) return;
    Transform* t = go.transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (!child || !child->activeInHierarchy() || child->destroyRequested()) continue;
        VisitSubtree(*child, ChildLayout(layout, *child), fn);
    }
}
}  // namespace detail

// Visits a root canvas's active objects in draw order: a parent before its children, siblings
// in order, so later visits draw on top. fn(GameObject&, const ElementLayout&) returns false to
// skip that object's children.
template <class Fn>
void VisitCanvas(Canvas& canvas, Fn&& fn);

}  // namespace engine

#include "engine/ui/canvas.h"

namespace engine {

template <class Fn>
void VisitCanvas(Canvas& canvas, Fn&& fn) {
    GameObject* go = canvas.gameObject();
    if (!go || !go->activeInHierarchy()) return;
    detail::VisitSubtree(*go, CanvasRootLayout(canvas), fn);
}

}  // namespace engine
