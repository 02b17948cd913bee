#pragma once
// One HUD marker (an arrow or icon element under an overlay canvas) pointing at a target in the
// world. It sits where the target appears on screen; a target off the screen puts it on the
// screen's edge in the target's direction, turned to point there. The marker's graphics are shown
// only while the component is enabled and the target can be placed.
//
// Placement runs after the frame's camera moves (NavigationMarkerRegistry), so a marker never
// trails the view by a frame.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Graphic;
class NavigationMarkerSystem;

enum class MarkerPlacement {
    Hidden,    // disabled, no camera or target, behind the camera, or within the hide distance
    OnScreen,  // at the target's screen point
    AtEdge,    // clamped to the screen edge, pointing towards the target
};

class NavigationMarker final : public Component {
public:
    // ---- authored values ----
    Ref<Transform> target;
    Ref<NavigationMarkerSystem> system;  // null: the one above this object, else the scene's
    Vector3 worldOffset{0, 2, 0};        // metres above the target's origin
    bool clampToEdge = true;             // false: an off-screen target hides the marker
    bool rotateAtEdge = true;            // the element (drawn pointing up) turns to the target
    float hideWithin = 0;                // metres from the player; 0 never hides

    MarkerPlacement placement() const { return placement_; }
    Vector2 screenPosition() const { return screenPosition_; }  // pixels, origin bottom-left
    float distanceToPlayer() const { return distance_; }

    // Places the marker for the current camera pose (the registry calls this every frame).
    void Place();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;

private:
    NavigationMarkerSystem* ResolveSystem();
    void SetGraphicsShown(bool shown);
    void Apply(Vector2 screen, float angle);

    std::vector<Ref<Graphic>> graphics_;
    MarkerPlacement placement_ = MarkerPlacement::Hidden;
    Vector2 screenPosition_;
    float distance_ = 0;
    bool graphicsShown_ = true;
};

}  // namespace engine
