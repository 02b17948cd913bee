#pragma once
// A top-down orthographic camera that follows a target and draws into its own texture, for a
// MinimapRenderer to show. It needs a Camera on the same object (one is added if missing); only
// the camera a renderer shows is left enabled, so hidden minimaps cost nothing to draw.
#include "engine/core/component.h"
#include "engine/graphics/render_texture.h"

namespace engine {

class Camera;

class MinimapCamera final : public Component {
public:
    // ---- authored values ----
    float height = 60.0f;         // metres above the target
    float viewSize = 40.0f;       // half the visible height, metres
    bool rotateWithTarget = false;  // the map turns with the target's heading (north-up when false)
    int textureSize = 256;        // pixels, square

    Transform* target() const { return target_.get(); }
    void setTarget(Transform* target) { target_ = target; }

    // The camera and texture, made on first use (also before Awake, for scene wiring).
    Camera* camera();
    const RenderTexturePtr& targetTexture();

    // Moves over the target now (also done every LateUpdate).
    void Follow();
    // Whether the camera draws; MinimapRenderer switches it. Off until a renderer shows it.
    void SetRendering(bool on);
    bool rendering() const { return rendering_; }

    void Awake() override;
    void LateUpdate() override;
    void Inspect(Inspector& in) override;

private:
    void EnsureCamera();
    Ref<Transform> target_;
    Ref<Camera> camera_;
    RenderTexturePtr texture_;
    bool rendering_ = false;
};

}  // namespace engine
