/*
 * Finds an element's centre from its world rectangle, giving up with false and leaving the output
 * untouched as soon as a needed part is absent or unsuitable.
 */
#include "engine/sim/ui_locate.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

bool UiElementCenter(const GameObject* element, Vector2& out) {
    if (!element) return false;
    const auto* rt = element->GetComponent<RectTransform>();
    if (!rt) return false;
    const Canvas* canvas = rt->canvas();
    // Only overlay canvases map their world space to screen pixels directly.
    if (!canvas || canvas->renderMode() != RenderMode::ScreenSpaceOverlay) return false;
    const Rect r = rt->worldRect();
    // The negated tests also refuse NaN sizes. A 200 by 40 rectangle at (100, 50) gives (200, 70).
    if (!(r.width > 0) || !(r.height > 0)) return false;
    out = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    return true;
}

}  // namespace engine
