#include "engine/sim/ui_locate.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// A world-space element through its canvas's camera: the centre of its four world corners,
// projected; only a point in front of the camera and inside its screen counts.
bool WorldSpaceCenter(const RectTransform& rt, const Canvas& canvas, Vector2& out) {
    const auto* camera = dynamic_cast<const Camera*>(canvas.worldCamera());
    if (!camera || !camera->isActiveAndEnabled()) return false;
    const Rect r = rt.rect();
    if (!(r.width > 0) || !(r.height > 0)) return false;
    std::array<Vector3, 4> corners;
    rt.GetWorldCorners(corners);
    const Vector3 centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    const Vector3 screen = camera->WorldToScreenPoint(centre);
    if (!(screen.z > camera->nearClipPlane)) return false;
    const Rect pixels = camera->pixelRect();
    if (!(screen.x >= pixels.x && screen.x <= pixels.x + pixels.width && screen.y >= pixels.y &&
          screen.y <= pixels.y + pixels.height))
        return false;
    out = {screen.x, screen.y};
    return true;
}

}  // namespace

bool UiElementCenter(const GameObject* element, Vector2& out) {
    if (!element) return false;
    const auto* rt = element->GetComponent<RectTransform>();
    if (!rt) return false;
    const Canvas* canvas = rt->canvas();
    if (!canvas) return false;
    if (canvas->renderMode() == RenderMode::WorldSpace) return WorldSpaceCenter(*rt, *canvas, out);
    // Overlay canvases map their world space to screen pixels directly.
    const Rect r = rt->worldRect();
    if (!(r.width > 0) || !(r.height > 0)) return false;
    out = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    return true;
}

}  // namespace engine
