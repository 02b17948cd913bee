/*
 * Keeps a HUD element over a world target by projecting the target through the player camera and
 * choosing between its screen point, the view's edge and hiding. Enabling adds the marker to the
 * world's registry, which then calls Place after late update; disabling removes it and hides the
 * graphics. Place makes the choice, Apply writes the rect and rotation, and SetGraphicsShown
 * switches the graphics that Awake collected.
 */
#include "engine/packages/navigation_marker_element.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/packages/navigation_marker_registry.h"
#include "engine/packages/navigation_marker_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void NavigationMarker::Awake() {
    std::vector<Graphic*> found;
    gameObject()->GetComponentsInChildren(found, true);
    for (Graphic* g : found) graphics_.emplace_back(g);
    // A marker authored switched off is never disabled, so it hides its graphics here.
    if (!enabled()) {
        // SetGraphicsShown returns early when the flag already matches, so it must read true for
        // the hide to reach the graphics.
        graphicsShown_ = true;
        SetGraphicsShown(false);
    }
}

void NavigationMarker::OnEnable() {
    world().GetSystem<NavigationMarkerRegistry>().Add(this);
    Place();
}

void NavigationMarker::OnDisable() {
    world().GetSystem<NavigationMarkerRegistry>().Remove(this);
    placement_ = MarkerPlacement::Hidden;
    SetGraphicsShown(false);
}

NavigationMarkerSystem* NavigationMarker::ResolveSystem() {
    if (!system) {
        // The result is stored in the public field, so the search repeats only while no system is
        // found.
        system = GetComponentInParent<NavigationMarkerSystem>();
        if (!system) system = world().FindObjectOfType<NavigationMarkerSystem>();
    }
    return system.get();
}

void NavigationMarker::SetGraphicsShown(bool shown) {
    if (graphicsShown_ == shown) return;
    graphicsShown_ = shown;
    for (auto& g : graphics_)
        if (Graphic* graphic = g.get()) graphic->setEnabled(shown);
}

// On-screen placement passes angle 0, which also undoes a turn left from the edge.
void NavigationMarker::Apply(Vector2 screen, float angle) {
    screenPosition_ = screen;
    if (rotateAtEdge) transform()->setLocalRotation(Quaternion::Euler(0, 0, angle));
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // Anchored at the parent's pivot, the anchored position is the point in the parent's space.
    Transform* parent = transform()->parent();
    auto* parentRect = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    Vector2 local;
    if (parentRect && parentRect->ScreenPointToLocalPoint(screen, local)) {
        rt->setAnchorMin(parentRect->pivot());
        rt->setAnchorMax(parentRect->pivot());
    } else {
        const Canvas* canvas = rt->canvas();
        const float scale = canvas ? std::max(canvas->scaleFactor(), 1e-6f) : 1.0f;
        // Screen pixels become canvas units: at scale 2, pixel (800, 400) gives (400, 200) from
        // the bottom-left anchor.
        local = screen * (1.0f / scale);
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({0, 0});
    }
    rt->setAnchoredPosition(local);
}

void NavigationMarker::Place() {
    NavigationMarkerSystem* sys = ResolveSystem();
    Camera* cam = sys ? sys->playerCamera.get() : nullptr;
    Transform* t = target.get();
    if (!isActiveAndEnabled() || !cam || !cam->isActiveAndEnabled() || !t) {
        // An early exit leaves the distance and screen position at their last values.
        placement_ = MarkerPlacement::Hidden;
        SetGraphicsShown(false);
        return;
    }
    const Vector3 point = t->position() + worldOffset;
    const Transform* player = sys->playerTransform.get();
    distance_ = player ? Vector3::Distance(player->position(), point) : 0.0f;
    const Vector3 sp = cam->WorldToScreenPoint(point);
    const Rect view = cam->pixelRect();
    // Capping at half the shorter side keeps hx and hy from going negative in a small view.
    const float pad = std::clamp(sys->edgePadding, 0.0f, 0.5f * std::min(view.width, view.height));
    const bool behind = sp.z <= 0;
    const bool inside = !behind && sp.x >= view.xMin() + pad && sp.x <= view.xMax() - pad &&
                        sp.y >= view.yMin() + pad && sp.y <= view.yMax() - pad;

    MarkerPlacement next = MarkerPlacement::Hidden;
    // Without a player the distance is 0, so the player test stops every such marker from hiding.
    if (hideWithin > 0 && player && distance_ < hideWithin) {
        next = MarkerPlacement::Hidden;
    } else if (inside) {
        next = MarkerPlacement::OnScreen;
        Apply({sp.x, sp.y}, 0);
    } else if (clampToEdge && (!behind || sys->showTargetsBehind)) {
        const Vector2 centre = view.center();
        Vector2 d{sp.x - centre.x, sp.y - centre.y};
        // Behind the camera the projection comes out mirrored through the centre.
        if (behind) d = -d;
        // A target at the centre gives no direction, so the marker goes to the bottom edge.
        if (d.magnitude() < 1e-3f) d = {0, -1};
        const float hx = 0.5f * view.width - pad;
        const float hy = 0.5f * view.height - pad;
        const float kx = std::abs(d.x) > 1e-6f ? hx / std::abs(d.x) : Mathf::Infinity;
        const float ky = std::abs(d.y) > 1e-6f ? hy / std::abs(d.y) : Mathf::Infinity;
        // The nearer border wins. In a 1920x1080 view with pad 48, hx is 912 and hy 492; d (1824,
        // 246) gives factors 0.5 and 2, so the offset is (912, 123).
        const float k = std::min(kx, ky);
        next = MarkerPlacement::AtEdge;
        // Subtracting 90 matches art drawn pointing up: straight up gives 0, right gives -90.
        Apply(centre + d * k, std::atan2(d.y, d.x) * Mathf::Rad2Deg - 90.0f);
    }
    placement_ = next;
    SetGraphicsShown(next != MarkerPlacement::Hidden);
}

void NavigationMarker::Inspect(Inspector& in) {
    in.Field("target", target);
    in.Field("placement", static_cast<int>(placement_));
    in.Field("screenPosition", screenPosition_);
}

}  // namespace engine
