/*
 * Derives an element's rect, transform and group state from its parent's, starting at the root
 * canvas. ComputeLayout climbs to that canvas and applies ChildLayout on the way back down.
 * ScreenPointToElementPoint inverts the resulting transform to go from the canvas to the element.
 * Nothing is stored between calls, so a deep element costs a walk through its ancestors each time.
 */
#include "engine/ui/ui_layout.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"

namespace engine {

namespace {
const RectLayout kDefaultRect{};

// A disabled group counts as no group, so its object passes on the inherited state unchanged.
const CanvasGroup* LiveGroup(const GameObject& go) {
    const CanvasGroup* g = go.GetComponent<CanvasGroup>();
    return g && g->enabled() ? g : nullptr;
}

void ApplyGroup(const GameObject& go, ElementLayout& out) {
    const CanvasGroup* g = LiveGroup(go);
    if (!g) return;
    // A group that ignores its parents replaces the inherited state, otherwise it can only narrow
    // the flags. With an inherited alpha of 0.5 and an own alpha of 0.5 the result is 0.5 when
    // ignoring and 0.25 when not.
    if (g->ignoreParentGroups()) {
        out.groupAlpha = g->alpha();
        out.blocksRaycasts = g->blocksRaycasts();
        out.groupInteractable = g->interactable();
    } else {
        out.groupAlpha *= g->alpha();
        out.blocksRaycasts = out.blocksRaycasts && g->blocksRaycasts();
        out.groupInteractable = out.groupInteractable && g->interactable();
    }
}

// Places the rect so that the pivot is the origin: pivot (0.5, 0.5) and size (100, 40) give x -50,
// y -20.
Rect RectAroundPivot(Vector2 pivot, Vector2 size) { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

bool IsRootCanvasObject(const GameObject& go) {
    const Canvas* c = go.GetComponent<Canvas>();
    return c && c->isRootCanvas();
}
}  // namespace

const RectLayout& RectValuesOf(const GameObject& go) {
    const RectTransform* rt = go.GetComponent<RectTransform>();
    return rt ? rt->values() : kDefaultRect;
}

ElementLayout CanvasRootLayout(const Canvas& canvas) {
    ElementLayout out;
    const GameObject* go = canvas.gameObject();
    const Vector2 pivot = go ? RectValuesOf(*go).pivot : kDefaultRect.pivot;
    out.rect = RectAroundPivot(pivot, canvas.size());
    if (go) ApplyGroup(*go, out);
    return out;
}

ElementLayout ChildLayout(const ElementLayout& parent, const GameObject& child) {
    const RectLayout& v = RectValuesOf(child);
    const Vector2 ps = parent.rect.size();
    // The anchors take a share of the parent and sizeDelta is added: a parent width of 200,
    // anchors 0.25 to 0.75 and a delta of 10 give 110. Equal anchors leave just the delta.
    const Vector2 size{ps.x * (v.anchorMax.x - v.anchorMin.x) + v.sizeDelta.x,
                       ps.y * (v.anchorMax.y - v.anchorMin.y) + v.sizeDelta.y};
    // anchoredPosition is the pivot's offset from the anchor point, which sits between the
    // anchors where the pivot sits in the rect.
    const Vector2 anchorPoint{Mathf::LerpUnclamped(v.anchorMin.x, v.anchorMax.x, v.pivot.x),
                              Mathf::LerpUnclamped(v.anchorMin.y, v.anchorMax.y, v.pivot.y)};
    const Vector2 pivotPos = parent.rect.min() + Vector2::Scale(ps, anchorPoint) + v.anchoredPosition;

    const Transform* t = child.transform();
    const Vector3 s = t->localScale();
    const float angle = t->localRotation().eulerAngles().z;

    // Copying the parent brings in its group state, which ApplyGroup below needs as its starting
    // point. The transform and rect are overwritten.
    ElementLayout out = parent;
    // pivotPos is in the parent's space, so the child's own transform has to apply first and the
    // parent's after it.
    out.toCanvas = parent.toCanvas * Affine2::TRS(pivotPos, angle, {s.x, s.y});
    out.rect = RectAroundPivot(v.pivot, size);
    ApplyGroup(child, out);
    return out;
}

ElementLayout ComputeLayout(const GameObject& go) {
    // The recursion ends here. A nested canvas is not a root and is laid out like an ordinary
    // child.
    if (IsRootCanvasObject(go)) return CanvasRootLayout(*go.GetComponent<Canvas>());
    const Transform* parent = go.transform()->parent();
    if (!parent) {
        // Outside any canvas the top object lays out against an empty rect at the origin.
        ElementLayout top;
        top.rect = Rect();
        return ChildLayout(top, go);
    }
    return ChildLayout(ComputeLayout(*parent->gameObject()), go);
}

float GroupAlphaOf(const GameObject& go) {
    float alpha = 1.0f;
    for (const Transform* t = go.transform(); t; t = t->parent()) {
        const CanvasGroup* g = LiveGroup(*t->gameObject());
        if (!g) continue;
        alpha *= g->alpha();
        // The ignoring group's own alpha is already multiplied in; just the groups above it are
        // left out.
        if (g->ignoreParentGroups()) break;
    }
    return alpha;
}

bool GroupInteractableOf(const GameObject& go) {
    for (const Transform* t = go.transform(); t; t = t->parent()) {
        const CanvasGroup* g = LiveGroup(*t->gameObject());
        if (!g) continue;
        if (!g->interactable()) return false;
        if (g->ignoreParentGroups()) break;
    }
    return true;
}

bool ScreenPointToElementPoint(const GameObject& go, Vector2 screenPoint, Vector2& localPoint) {
    const Canvas* canvas = nullptr;
    // The loop runs to the top without stopping, so the outermost canvas wins over nested ones.
    for (const Transform* t = go.transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>()) canvas = c;
    if (!canvas) return false;
    Vector2 canvasPoint;
    if (!canvas->ScreenToCanvasPoint(screenPoint, canvasPoint)) return false;
    Affine2 inv;
    if (!ComputeLayout(go).toCanvas.Invert(inv)) return false;
    localPoint = inv.Apply(canvasPoint);
    return true;
}

}  // namespace engine
