/*
 * Keeps a camera above a target, looking straight down, and renders its view into a texture. Setup
 * is lazy: Awake, camera(), targetTexture() and SetRendering() lead to the same one-time step, so
 * they may come in any order. Each LateUpdate then runs Follow, which moves the object carrying
 * the camera and reapplies the zoom.
 */
#include "engine/packages/minimap_camera.h"

#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"

namespace engine {

void MinimapCamera::EnsureCamera() {
    if (!texture_) texture_ = std::make_shared<RenderTexture>(textureSize, textureSize);
    if (camera_) return;
    Camera* cam = GetComponent<Camera>();
    if (!cam) cam = gameObject()->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = std::max(viewSize, 0.01f);
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->depth = -10;  // before the main view, which may show its picture
    cam->nearClipPlane = 0.3f;
    // With the default height of 60 the far plane lies at 120, so the view reaches 60 m below the
    // target.
    cam->farClipPlane = std::max(height * 2.0f, 1.0f);
    cam->targetTexture = texture_;
    // SetRendering stores the flag before asking for the camera, so a camera made during that call
    // already starts in the wanted state.
    cam->setEnabled(rendering_);
    camera_ = cam;
}

Camera* MinimapCamera::camera() {
    EnsureCamera();
    return camera_.get();
}

const RenderTexturePtr& MinimapCamera::targetTexture() {
    EnsureCamera();
    return texture_;
}

void MinimapCamera::Awake() { EnsureCamera(); }

void MinimapCamera::Follow() {
    Transform* t = target_.get();
    if (!t) return;
    const Vector3 p = t->position();
    const float yaw = rotateWithTarget ? t->eulerAngles().y : 0.0f;
    transform()->SetPositionAndRotation({p.x, p.y + height, p.z}, Quaternion::Euler(90, yaw, 0));
    if (Camera* cam = camera_.get()) cam->orthographicSize = std::max(viewSize, 0.01f);
}

void MinimapCamera::LateUpdate() { Follow(); }

void MinimapCamera::SetRendering(bool on) {
    rendering_ = on;
    if (Camera* cam = camera()) cam->setEnabled(on);
}

void MinimapCamera::Inspect(Inspector& in) {
    in.Field("target", target_);
    in.Field("height", height);
    in.Field("viewSize", viewSize);
    in.Field("rotateWithTarget", rotateWithTarget);
}

}  // namespace engine
