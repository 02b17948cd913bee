#pragma once
// The HUD's navigation markers share one viewpoint: the camera the player is looking through and
// the player's own transform. The game switches both when the player changes view or vehicle;
// every NavigationMarker reads them from here when it is placed.
#include "engine/core/component.h"

namespace engine {

class Camera;

class NavigationMarkerSystem final : public Component {
public:
    Ref<Camera> playerCamera;       // markers hide while there is none
    Ref<Transform> playerTransform;  // for the markers' hide distance; optional
    float edgePadding = 48.0f;      // pixels kept between a clamped marker and the screen edge
    // A target behind the camera is shown at the edge it is nearest to turn to (else hidden).
    bool showTargetsBehind = false;

    void Inspect(Inspector& in) override;
};

}  // namespace engine
