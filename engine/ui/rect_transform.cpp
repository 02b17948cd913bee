/*
 * Stores an element's anchors, pivot, position and size, and derives everything else from them on
 * demand. Setters refuse non-finite input and keep the old value. No result is cached here: rect,
 * corners, bounds and hit tests each compute the layout again, so code that needs several of them
 * does better to hold one layout() result. The offsets are a second view of position and size, not
 * extra state.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"

namespace engine {

namespace {
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool Accept(const RectTransform& rt, Vector2 v, const char* field) {
    if (Finite(v)) return true;
    Log::Warning(Log::Str("RectTransform '", rt.name(), "': non-finite ", field, " refused"));
    return false;
}
}  // namespace

void RectTransform::setAnchorMin(Vector2 v) {
    if (Accept(*this, v, "anchorMin")) v_.anchorMin = v;
}
void RectTransform::setAnchorMax(Vector2 v) {
    if (Accept(*this, v, "anchorMax")) v_.anchorMax = v;
}
void RectTransform::setPivot(Vector2 v) {
    if (Accept(*this, v, "pivot")) v_.pivot = v;
}
void RectTransform::setAnchoredPosition(Vector2 v) {
    if (Accept(*this, v, "anchoredPosition")) v_.anchoredPosition = v;
}
void RectTransform::setSizeDelta(Vector2 v) {
    if (Accept(*this, v, "sizeDelta")) v_.sizeDelta = v;
}

void RectTransform::setValues(const RectLayout& v) {
    // All or nothing: one bad vector rejects the whole set, so old and new values never mix.
    if (!Finite(v.anchorMin) || !Finite(v.anchorMax) || !Finite(v.pivot) || !Finite(v.anchoredPosition) ||
        !Finite(v.sizeDelta)) {
        Log::Warning(Log::Str("RectTransform '", name(), "': non-finite values refused"));
        return;
    }
    v_ = v;
}

Vector2 RectTransform::offsetMin() const {
    // The pivot splits the size around the position. On one axis, position 10, size 100 and pivot
    // 0.25 put this edge at 10 - 25 = -15 and offsetMax at 10 + 75 = 85.
    return v_.anchoredPosition - Vector2::Scale(v_.sizeDelta, v_.pivot);
}

Vector2 RectTransform::offsetMax() const {
    return v_.anchoredPosition + Vector2::Scale(v_.sizeDelta, Vector2::one() - v_.pivot);
}

void RectTransform::setOffsetMin(Vector2 v) {
    if (!Accept(*this, v, "offsetMin")) return;
    const Vector2 offset = v - offsetMin();
    // Moves the lower-left edges and holds the upper-right ones. From edges -15 and 85 with pivot
    // 0.25, asking for -5 gives offset 10, size 90 and position 17.5; the upper edge is still 17.5
    // + 67.5 = 85.
    v_.sizeDelta -= offset;
    v_.anchoredPosition += Vector2::Scale(offset, Vector2::one() - v_.pivot);
}

void RectTransform::setOffsetMax(Vector2 v) {
    if (!Accept(*this, v, "offsetMax")) return;
    const Vector2 offset = v - offsetMax();
    v_.sizeDelta += offset;
    // The position takes only the pivot's share of the growth, which leaves offsetMin where it
    // was.
    v_.anchoredPosition += Vector2::Scale(offset, v_.pivot);
}

void RectTransform::StretchToParent() {
    v_.anchorMin = Vector2::zero();
    v_.anchorMax = Vector2::one();
    v_.anchoredPosition = Vector2::zero();
    v_.sizeDelta = Vector2::zero();
}

ElementLayout RectTransform::layout() const {
    if (!gameObject()) return ElementLayout{};
    return ComputeLayout(*gameObject());
}

Rect RectTransform::rect() const { return layout().rect; }

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    const ElementLayout l = layout();
    const Rect r = l.rect;
    const Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    const Canvas* c = canvas();
    for (int i = 0; i < 4; ++i) {
        // Two maps in turn: element space to canvas space, then canvas to world. Without a canvas
        // the canvas-space point is returned as it is.
        const Vector2 p = l.toCanvas.Apply(local[i]);
        corners[static_cast<size_t>(i)] = c ? c->CanvasToWorld(p) : Vector3(p.x, p.y, 0.0f);
    }
}

Rect RectTransform::worldRect() const {
    std::array<Vector3, 4> c;
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Rotation can bring any corner to an extreme, so two opposite corners would not be enough.
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    if (!std::isfinite(size)) {
        Log::Warning(Log::Str("RectTransform '", name(), "': non-finite size refused"));
        return;
    }
    Vector2 parentSize;
    const Transform* parent = transform() ? transform()->parent() : nullptr;
    const Canvas* own = GetComponent<Canvas>();
    // The parent's size is used only when there is a parent and this object is not itself a root
    // canvas.
    if (parent && !(own && own->isRootCanvas())) parentSize = ComputeLayout(*parent->gameObject()).rect.size();
    const int i = static_cast<int>(axis);
    // Solves size = parent * anchor span + sizeDelta. In a parent 400 wide with anchors 0.25 to
    // 0.75, asking for 150 stores 150 - 200 = -50, so a negative sizeDelta is normal here.
    v_.sizeDelta[i] = size - parentSize[i] * (v_.anchorMax[i] - v_.anchorMin[i]);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
    return gameObject() && ScreenPointToElementPoint(*gameObject(), screenPoint, localPoint);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    // The conversion must come first: the local point may be tested only when it succeeded.
    return ScreenPointToLocalPoint(screenPoint, local) && layout().rect.Contains(local);
}

void RectTransform::Inspect(Inspector& in) {
    in.Field("anchorMin", v_.anchorMin);
    in.Field("anchorMax", v_.anchorMax);
    in.Field("pivot", v_.pivot);
    in.Field("anchoredPosition", v_.anchoredPosition);
    in.Field("sizeDelta", v_.sizeDelta);
}

}  // namespace engine
