/*
 * Converts points between the screen, the canvas and the world, and keeps the canvas registered
 * with the EventSystem while it is enabled. In overlay mode the conversion is plain arithmetic on
 * scaleFactor(), size() and the pivot; otherwise a camera ray is cut with the canvas plane. Canvas
 * points are measured from the pivot in both modes.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_layout.h"

namespace engine {

void Canvas::setRenderMode(RenderMode mode) { renderMode_ = mode; }

void Canvas::setSortingOrder(int order) { sortingOrder_ = order; }

void Canvas::setWorldCamera(Component* camera) {
    // Null passes this test and clears the camera, after which a canvas outside overlay mode has
    // no ray to convert screen points with.
    if (camera && !dynamic_cast<const ScreenRayProvider*>(camera)) {
        Log::Warning(Log::Str("Canvas '", name(), "': '", camera->name(),
                              "' cannot give screen rays; the canvas camera stays unchanged"));
        return;
    }
    worldCamera_ = camera;
}

const ScreenRayProvider* Canvas::rayProvider() const {
    const Component* c = worldCamera_.get();
    return c ? dynamic_cast<const ScreenRayProvider*>(c) : nullptr;
}

bool Canvas::isRootCanvas() const {
    const Transform* t = transform();
    // The walk starts at the parent, so this canvas does not count against itself.
    for (t = t ? t->parent() : nullptr; t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* found = const_cast<Canvas*>(this);
    // Each canvas met on the way up replaces the last, so the topmost one wins.
    for (const Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

Vector2 Canvas::screenSize() const {
    const InputSystem* input = gameObject() ? world().FindSystem<InputSystem>() : nullptr;
    return input ? input->screenSize() : Vector2(1280.0f, 720.0f);
}

float Canvas::scaleFactor() const {
    if (renderMode_ != RenderMode::ScreenSpaceOverlay) return 1.0f;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    const float s = scaler->ComputeScaleFactor(screenSize());
    // size() and ScreenToCanvasPoint divide by this factor, so zero, negative, infinite and NaN
    // results fall back to 1.
    return std::isfinite(s) && s > 0.0f ? s : 1.0f;
}

Vector2 Canvas::size() const {
    if (renderMode_ == RenderMode::ScreenSpaceOverlay) return screenSize() / scaleFactor();
    return gameObject() ? RectValuesOf(*gameObject()).sizeDelta : RectLayout{}.sizeDelta;
}

bool Canvas::ScreenToCanvasPoint(Vector2 screenPoint, Vector2& canvasPoint, float* distance) const {
    if (renderMode_ == RenderMode::ScreenSpaceOverlay) {
        const Vector2 pivot = gameObject() ? RectValuesOf(*gameObject()).pivot : RectLayout{}.pivot;
        // On a 1920x1080 screen with factor 1.5 the size is 1280x720; with pivot (0.5, 0.5), pixel
        // (960, 540) becomes (640, 360) - (640, 360) = (0, 0).
        canvasPoint = screenPoint / scaleFactor() - Vector2::Scale(pivot, size());
        if (distance) *distance = 0.0f;
        return true;
    }
    const ScreenRayProvider* provider = rayProvider();
    const Transform* t = transform();
    if (!provider || !t) return false;
    Ray ray;
    if (!provider->ScreenPointToRay(screenPoint, ray)) return false;
    const Vector3 scale = t->lossyScale();
    if (std::fabs(scale.x) < 1e-12f || std::fabs(scale.y) < 1e-12f) return false;  // a squashed plane
    const Vector3 normal = t->forward();
    const float denom = Vector3::Dot(ray.direction, normal);
    if (std::fabs(denom) < 1e-6f) return false;  // looking along the plane
    // Solves for the point on the ray whose offset from the canvas position has no part along the
    // normal. The result counts in lengths of ray.direction, so it is a world distance only if
    // that is a unit vector.
    const float along = Vector3::Dot(t->position() - ray.origin, normal) / denom;
    // Written as a negated test so that NaN is refused too.
    if (!(along >= 0.0f)) return false;  // behind the camera
    const Vector3 local = t->InverseTransformPoint(ray.GetPoint(along));
    canvasPoint = {local.x, local.y};
    if (distance) *distance = along;
    return true;
}

Vector3 Canvas::CanvasToWorld(Vector2 canvasPoint) const {
    if (renderMode_ == RenderMode::ScreenSpaceOverlay) {
        const Vector2 pivot = gameObject() ? RectValuesOf(*gameObject()).pivot : RectLayout{}.pivot;
        // Undoes the overlay branch of ScreenToCanvasPoint in reverse order, pivot offset first
        // and scale second. The result is in screen pixels with z = 0, not a place in the scene.
        const Vector2 screen = (canvasPoint + Vector2::Scale(pivot, size())) * scaleFactor();
        return {screen.x, screen.y, 0.0f};
    }
    const Transform* t = transform();
    return t ? t->TransformPoint(Vector3(canvasPoint.x, canvasPoint.y, 0.0f)) : Vector3(canvasPoint.x, canvasPoint.y, 0.0f);
}

void Canvas::OnEnable() { world().GetSystem<EventSystem>().RegisterCanvas(this); }

void Canvas::OnDisable() {
    // The EventSystem was handed a raw pointer in OnEnable, so it is taken back here, unless no
    // such system is found.
    if (EventSystem* es = world().FindSystem<EventSystem>()) es->UnregisterCanvas(this);
}

void Canvas::Inspect(Inspector& in) {
    in.Field("renderMode", renderMode_ == RenderMode::ScreenSpaceOverlay ? "ScreenSpaceOverlay" : "WorldSpace");
    in.Field("sortingOrder", sortingOrder_);
    in.Field("worldCamera", worldCamera_);
    in.Field("scaleFactor", scaleFactor());
}

}  // namespace engine
