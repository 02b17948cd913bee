/*
 * Publishes the shared viewpoint, padding and behind-camera settings to the inspector by reference
 * name, so each shows its current value.
 */
#include "engine/packages/navigation_marker_system.h"

#include "engine/core/transform.h"
#include "engine/graphics/camera.h"

namespace engine {

void NavigationMarkerSystem::Inspect(Inspector& in) {
    in.Field("playerCamera", playerCamera);
    in.Field("playerTransform", playerTransform);
    in.Field("edgePadding", edgePadding);
    in.Field("showTargetsBehind", showTargetsBehind);
}

}  // namespace engine
