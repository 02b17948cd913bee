#pragma once
// Sits on a real Camera and shows the live virtual camera: it writes the Camera's transform,
// field of view and clip planes every frame. When the live camera changes it blends (eased in
// and out over defaultBlend seconds) instead of cutting.
//
// The blend carries the old view as an offset from the new camera that fades to nothing, so
// the view keeps up with a moving target even though the old camera is usually switched off at
// the moment of the change and no longer moves.
#include "engine/core/component.h"
#include "engine/packages/virtual_camera.h"

namespace engine {

class Camera;

class CameraBrain final : public Component {
public:
    float defaultBlend = 0.5f;  // seconds of scaled time; 0 or less cuts

    // The camera shown (the target of a running blend), or null before the first one.
    VirtualCamera* activeVirtualCamera() const { return live_.get(); }
    bool isBlending() const { return blending_; }
    // What was last written to the camera.
    const CameraState& output() const { return output_; }

    // Called once a frame by the VirtualCameraSystem, after the virtual cameras have moved.
    void UpdateBrain(VirtualCamera* live, float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;

private:
    void Apply(const CameraState& state);

    Ref<VirtualCamera> live_;
    Ref<Camera> camera_;
    bool hasOutput_ = false;
    CameraState output_;
    bool blending_ = false;
    float blendElapsed_ = 0.0f;
    float blendDuration_ = 0.0f;
    Vector3 fromPositionOffset_;                            // old view minus new camera, world
    Quaternion fromRotationOffset_ = Quaternion::identity();  // old view in the new camera's frame
    LensSettings fromLens_;
};

}  // namespace engine
