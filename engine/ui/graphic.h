#pragma once
// Something a canvas draws (Image, Text). A graphic with raycastTarget set is what pointers hit:
// the topmost one under a point is the element an event starts from.
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Graphic() = default;

    Color color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool value) { raycastTarget_ = value; }
    // The transition colour a Selectable lays over its target graphic; drawn multiplied with
    // color() so the authored colour survives presses.
    Color tint() const { return tint_; }
    void setTint(const Color& c) { tint_ = c; }

    // What the renderer draws: color * tint, alpha times the canvas groups above.
    Color drawColor() const;
    // Null when the object has no RectTransform (it is then laid out with the defaults).
    RectTransform* rectTransform() const;
    // The root canvas above (or on) this object, or null.
    Canvas* canvas() const;

    // Refines the rect hit test in element space (origin at the pivot); the whole rect counts
    // unless a graphic says otherwise.
    virtual bool RaycastLocal(Vector2 /*localPoint*/) const { return true; }

protected:
    void InspectGraphic(Inspector& in);

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
