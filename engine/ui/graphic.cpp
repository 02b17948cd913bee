/*
 * Combines a graphic's own colour, its tint and the group alpha above it into the colour to draw,
 * and finds its canvas through its parents.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"

namespace engine {

Color Graphic::drawColor() const {
    Color c = color_ * tint_;
    if (gameObject()) c.a *= GroupAlphaOf(*gameObject());
    return c;
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
    Canvas* found = nullptr;
    // The walk goes on past a match, so the topmost canvas replaces nested ones.
    for (const Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

void Graphic::InspectGraphic(Inspector& in) {
    in.Field("color", color_);
    in.Field("raycastTarget", raycastTarget_);
    in.Field("tint", tint_);
}

}  // namespace engine
