#pragma once
// A viewpoint: projection, viewport, culling mask and draw order, plus the conversions between
// world, viewport (0..1) and screen (pixels, origin at the bottom left, y up) coordinates.
// The view looks along the transform's forward (+z); the OpenGL-style matrices below mirror z.
#include "engine/core/component.h"
#include "engine/graphics/render_texture.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/ui/canvas.h"

namespace engine {

enum class CameraClearFlags {
    Skybox,      // the sky gradient, then depth
    SolidColor,  // backgroundColor, then depth
    Depth,       // depth only: draws over what earlier cameras left
    Nothing,
};

// Serves world-space canvases as their camera (pointer rays through the canvas plane).
class Camera final : public Component, public ScreenRayProvider {
public:
    // ---- authored values ----
    float fieldOfView = 60;    // vertical, degrees; clamped to 1..179 when used
    float nearClipPlane = 0.3f;  // metres
    float farClipPlane = 1000;   // metres
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in metres
    float depth = 0;             // draw order: lower first
    Rect rect{0, 0, 1, 1};       // viewport in normalised target coordinates
    int cullingMask = ~0;        // bit per layer
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    RenderTexturePtr targetTexture;  // null: the screen

    // The current world's "MainCamera"-tagged camera that was enabled first, or null.
    static Camera* main();

    // ---- derived ----
    int targetWidth() const;   // the target texture's size, else the screen's
    int targetHeight() const;
    Rect pixelRect() const;    // rect clamped to 0..1, in target pixels
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;      // pixelWidth / pixelHeight; 1 for an empty viewport

    Matrix4x4 worldToCameraMatrix() const;  // view matrix, OpenGL convention (looks down -z)
    Matrix4x4 projectionMatrix() const;

    // Screen points carry the distance in front of the camera (metres along forward) in z.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point, unit direction.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;
    bool ScreenPointToRay(const Vector2& screenPoint, Ray& ray) const override;

    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;

private:
    float ClampedFov() const;
};

}  // namespace engine
