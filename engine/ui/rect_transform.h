#pragma once
// The rectangle of an interface element, beside its object's Transform. Placement comes from the
// anchors (fractions of the parent's rect), the pivot and anchoredPosition (the pivot's offset
// from the anchor point); the Transform's localScale (x, y) and its rotation about z apply about
// the pivot. The Transform's localPosition is not read for interface elements.
//
// Units are canvas units: screen pixels divided by the canvas scale factor on an overlay canvas,
// the canvas plane's own units on a world-space canvas. An object below a canvas that has no
// RectTransform is laid out as one with the defaults below.
#include <array>

#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Canvas;
struct ElementLayout;

enum class RectAxis { Horizontal = 0, Vertical = 1 };

// The authored values of a rect, with the defaults of a new element.
struct RectLayout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
};

class RectTransform final : public Component {
public:
    RectTransform() = default;

    Vector2 anchorMin() const { return v_.anchorMin; }
    void setAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return v_.anchorMax; }
    void setAnchorMax(Vector2 v);
    Vector2 pivot() const { return v_.pivot; }
    void setPivot(Vector2 v);
    Vector2 anchoredPosition() const { return v_.anchoredPosition; }
    void setAnchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return v_.sizeDelta; }
    void setSizeDelta(Vector2 v);
    // Edges relative to the anchors: offsetMin is the lower-left corner's offset from anchorMin,
    // offsetMax the upper-right's from anchorMax.
    Vector2 offsetMin() const;
    void setOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void setOffsetMax(Vector2 v);
    // Stretches to the parent's rect (anchors 0..1, no offsets).
    void StretchToParent();

    const RectLayout& values() const { return v_; }
    void setValues(const RectLayout& v);

    // The rect in its own space: origin at the pivot, before scale and rotation.
    Rect rect() const;
    // Corners in world space, bottom-left, top-left, top-right, bottom-right. On an overlay
    // canvas world space is screen pixels (z 0).
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;
    // Bounding box of the world corners' x and y: screen pixels on an overlay canvas.
    Rect worldRect() const;
    // Keeps the anchors and the pivot point and changes sizeDelta so the rect is `size` long.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // Screen pixels to this rect's own space (origin at the pivot). False when the point misses
    // the canvas plane, the canvas has no camera or the rect is scaled to nothing.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // Full layout (map to the canvas, rect, canvas-group state), computed up the hierarchy.
    ElementLayout layout() const;
    // The root canvas above (or on) this object, or null.
    Canvas* canvas() const;

    void Inspect(Inspector& in) override;

private:
    RectLayout v_;
};

}  // namespace engine
