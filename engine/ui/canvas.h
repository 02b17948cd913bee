#pragma once
// The root of an interface: an overlay drawn over the screen in sorting order, or a plane in the
// world seen through a camera. Canvases register with the world's EventSystem while enabled.
//
// Canvas space: origin at the canvas rect's pivot, x right, y up. On an overlay canvas the rect
// covers the screen: its size is the screen size over the scale factor, and one canvas unit is
// scaleFactor pixels. A world-space canvas keeps its RectTransform's sizeDelta and maps canvas
// space through its Transform (z = 0 in its local space).
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/ray.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Component;

// What a camera offers a world-space canvas: the world ray through a screen point (pixels,
// origin bottom-left). The renderer's Camera implements it; a component that does not cannot
// serve as a canvas camera.
class ScreenRayProvider {
public:
    virtual ~ScreenRayProvider() = default;
    virtual bool ScreenPointToRay(const Vector2& screenPoint, Ray& ray) const = 0;
};

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas final : public Component {
public:
    Canvas() = default;

    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode mode);
    // Overlay canvases with a higher order draw on top and are hit first; world-space canvases
    // use it before their distance along the ray.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);
    // The camera of a world-space canvas: a component that implements ScreenRayProvider (anything
    // else is refused with a warning). Without one a world-space canvas receives no pointer.
    Component* worldCamera() const { return worldCamera_.get(); }
    void setWorldCamera(Component* camera);
    const ScreenRayProvider* rayProvider() const;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;

    // Pixels per canvas unit: the CanvasScaler's value on an overlay canvas, else 1.
    float scaleFactor() const;
    // The canvas rect's size in canvas units.
    Vector2 size() const;
    Vector2 screenSize() const;

    // Screen pixels to canvas space. For a world-space canvas through its camera's ray and the
    // canvas plane; `distance` (may be null) gets the ray distance (0 on an overlay). False when
    // the ray misses the plane (parallel or behind) or there is no camera.
    bool ScreenToCanvasPoint(Vector2 screenPoint, Vector2& canvasPoint, float* distance = nullptr) const;
    // Canvas space to world: screen pixels (z 0) on an overlay, world coordinates otherwise.
    Vector3 CanvasToWorld(Vector2 canvasPoint) const;

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    Ref<Component> worldCamera_;
};

}  // namespace engine
