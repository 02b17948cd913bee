/*
 * Turns a camera's authored values into pixel rectangles, matrices and point conversions, and
 * hands enabled cameras to the GraphicsSystem. Nothing is cached: pixelRect scales the viewport by
 * the target size, aspect follows from it, and the projection and conversions read both afresh, so
 * a resize shows at the next call. Screen conversions only add a pixel step around the viewport
 * ones. The viewport conversions repeat the maths of projectionMatrix by hand, with the same
 * clamps, so a change to one has to be made in the others too.
 */
#include "engine/graphics/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/graphics/graphics_system.h"

namespace engine {

// Uses FindSystem rather than GetSystem, so asking for the main camera never creates the graphics
// system; the result is simply null until something else has.
Camera* Camera::main() {
    World* w = World::currentOrNull();
    if (!w) return nullptr;
    GraphicsSystem* g = w->FindSystem<GraphicsSystem>();
    return g ? g->mainCamera() : nullptr;
}

// GetSystem creates the graphics system if this is its first use, so enabling a camera is enough
// to make main() work.
void Camera::OnEnable() { world().GetSystem<GraphicsSystem>().Add(this); }
void Camera::OnDisable() { world().GetSystem<GraphicsSystem>().Remove(this); }

// Without a texture, a game object or a graphics system, the size falls back to 1280 by 720, which
// keeps the projection usable.
int Camera::targetWidth() const {
    if (targetTexture) return targetTexture->width();
    const GraphicsSystem* g = gameObject() ? world().FindSystem<GraphicsSystem>() : nullptr;
    return g ? g->screenWidth() : 1280;
}

int Camera::targetHeight() const {
    if (targetTexture) return targetTexture->height();
    const GraphicsSystem* g = gameObject() ? world().FindSystem<GraphicsSystem>() : nullptr;
    return g ? g->screenHeight() : 720;
}

// Clamps the edges, not the size, so the part hanging outside the target is cut off: x 0.5 with
// width 1 on a 1280 target gives 640 to 1280. The max turns an inverted rect into an empty one
// instead of a negative size.
Rect Camera::pixelRect() const {
    const float x0 = std::clamp(rect.xMin(), 0.0f, 1.0f), x1 = std::clamp(rect.xMax(), 0.0f, 1.0f);
    const float y0 = std::clamp(rect.yMin(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
    const float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    return Rect::MinMaxRect(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

// Divides the unrounded sizes, so it can differ slightly from pixelWidth over pixelHeight.
float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::ClampedFov() const { return std::clamp(fieldOfView, 1.0f, 179.0f); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Scale is fixed at one, so scaling the transform doesn't stretch the view.
    const Matrix4x4 placement = Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one());
    // The flip applies after the inverse: a point 5 metres ahead has z 5 in camera space and ends
    // at -5.
    return Matrix4x4::Scale({1, 1, -1}) * placement.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    const float n = std::max(nearClipPlane, 1e-4f);
    // Keeps the depth range from being empty or reversed: near 0.3 with far 0 gives a far plane of
    // 0.301.
    const float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        const float h = std::max(orthographicSize, 1e-4f), w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, n, f);
    }
    return Matrix4x4::Perspective(ClampedFov(), aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 local = Quaternion::Inverse(transform()->rotation()) * (world - transform()->position());
    if (orthographic) {
        const float h = std::max(orthographicSize, 1e-4f), w = h * aspect();
        return {0.5f + 0.5f * local.x / w, 0.5f + 0.5f * local.y / h, local.z};
    }
    // At depth z half the view height is z * t. With a 60 degree view and depth 10 that is about
    // 5.77, so a point 5.77 above the axis lands at viewport y 1.
    const float t = std::tan(ClampedFov() * 0.5f * Mathf::Deg2Rad);
    // Points behind the camera mirror through the centre, as a projective divide does.
    const float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
    return {0.5f + 0.5f * local.x / (z * t * aspect()), 0.5f + 0.5f * local.y / (z * t), local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float vx = viewport.x * 2 - 1, vy = viewport.y * 2 - 1;
    Vector3 local;
    if (orthographic) {
        const float h = std::max(orthographicSize, 1e-4f);
        local = {vx * h * aspect(), vy * h, viewport.z};
    } else {
        const float t = std::tan(ClampedFov() * 0.5f * Mathf::Deg2Rad);
        // Builds the offset at depth 1 and scales it by the wanted depth, so a depth of 0 gives
        // the camera position whatever x and y are.
        local = Vector3(vx * t * aspect(), vy * t, 1) * viewport.z;
    }
    return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    // An empty viewport answers with its centre instead of dividing by zero.
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.5f, r.height > 0 ? (screen.y - r.y) / r.height : 0.5f,
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// Ignores viewport.z. The near distance is kept above zero because the perspective direction is
// the near point minus the camera position, which would otherwise vanish.
Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const float n = std::max(nearClipPlane, 1e-4f);
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, n});
    if (orthographic) return Ray(onNear, transform()->forward());
    return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

bool Camera::ScreenPointToRay(const Vector2& screenPoint, Ray& ray) const {
    // On false the caller's ray is left untouched.
    if (!gameObject()) return false;
    ray = ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0));
    return true;
}

void Camera::Inspect(Inspector& in) {
    in.Field("fieldOfView", fieldOfView);
    in.Field("nearClipPlane", nearClipPlane);
    in.Field("farClipPlane", farClipPlane);
    in.Field("orthographic", orthographic);
    if (orthographic) in.Field("orthographicSize", orthographicSize);
    in.Field("depth", depth);
    const float r[4] = {rect.x, rect.y, rect.width, rect.height};
    in.Field("rect", std::span<const float>(r));
    in.Field("cullingMask", cullingMask);
    in.Field("backgroundColor", backgroundColor);
    in.Field("targetTexture", targetTexture ? "set" : "screen");
}

}  // namespace engine
