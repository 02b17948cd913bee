/*
 * Turns the live virtual camera's state into the view the real camera shows, easing over when the
 * live one changes. UpdateBrain decides between a cut and a blend, and both paths end in Apply,
 * which writes the transform and lens and records the result in output_. That record is where the
 * next blend starts, so a change in the middle of a blend carries on from the view on screen.
 * OnEnable and OnDisable add the brain to the world's VirtualCameraSystem and take it out again.
 */
#include "engine/packages/virtual_camera_brain.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/math/mathf.h"
#include "engine/packages/virtual_camera_system.h"

namespace engine {

void CameraBrain::UpdateBrain(VirtualCamera* live, float dt) {
    if (!live) return;  // nothing to show: the camera keeps its last view

    if (live != live_.get()) {
        // The first camera ever shown cuts, because output_ holds no real view to blend from yet.
        if (hasOutput_ && defaultBlend > 0.0f) {
            const CameraState& to = live->state();
            blending_ = true;
            blendElapsed_ = 0.0f;
            blendDuration_ = defaultBlend;
            fromPositionOffset_ = output_.position - to.position;
            // Multiplying to.rotation by this offset gives back output_.rotation, so at w = 0 the
            // mixed view equals the last one shown.
            fromRotationOffset_ = Quaternion::Inverse(to.rotation) * output_.rotation;
            fromLens_ = output_.lens;
        } else {
            blending_ = false;
        }
        live_ = live;
    }

    const CameraState& to = live->state();
    if (!blending_) {
        Apply(to);
        return;
    }
    // A zero or negative dt holds the blend still. blendDuration_ is above 0 whenever blending_ is
    // set, so the division below has a valid divisor. At 0.25 s of a 0.5 s blend w is 0.5 and half
    // the offset is left.
    blendElapsed_ += dt > 0.0f ? dt : 0.0f;
    const float w = Mathf::SmoothStep(0.0f, 1.0f, blendElapsed_ / blendDuration_);
    CameraState mixed;
    mixed.position = to.position + fromPositionOffset_ * (1.0f - w);
    mixed.rotation = to.rotation * Quaternion::Slerp(fromRotationOffset_, Quaternion::identity(), w);
    mixed.lens.fieldOfView = Mathf::Lerp(fromLens_.fieldOfView, to.lens.fieldOfView, w);
    mixed.lens.nearClipPlane = Mathf::Lerp(fromLens_.nearClipPlane, to.lens.nearClipPlane, w);
    mixed.lens.farClipPlane = Mathf::Lerp(fromLens_.farClipPlane, to.lens.farClipPlane, w);
    // Cleared after the mix, so this frame still shows the blended state and the next one applies
    // the live camera directly.
    if (blendElapsed_ >= blendDuration_) blending_ = false;
    Apply(mixed);
}

void CameraBrain::Apply(const CameraState& state) {
    output_ = state;
    hasOutput_ = true;
    transform()->SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = camera_.get()) {
        camera->fieldOfView = state.lens.fieldOfView;
        camera->nearClipPlane = state.lens.nearClipPlane;
        camera->farClipPlane = state.lens.farClipPlane;
    }
}

void CameraBrain::OnEnable() {
    camera_ = GetComponent<Camera>();
    if (!camera_)
        Log::Warning(Log::Str("CameraBrain on '", gameObject()->name(),
                              "' has no Camera beside it; it moves the transform only"));
    world().GetSystem<VirtualCameraSystem>().Add(this);
}

void CameraBrain::OnDisable() {
    if (VirtualCameraSystem* system = world().FindSystem<VirtualCameraSystem>()) system->Remove(this);
}

void CameraBrain::Inspect(Inspector& in) {
    in.Field("defaultBlend", defaultBlend);
    in.Field("activeVirtualCamera", live_);
    in.Field("isBlending", blending_);
    in.Field("fieldOfView", output_.lens.fieldOfView);
}

}  // namespace engine
