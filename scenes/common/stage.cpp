/*
 * Sets the world's ambient light and fog, then adds a sun and a main camera as root objects. The
 * two calls do not depend on each other, and each returns its new component for further
 * adjustment.
 */
#include "scenes/common/stage.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_system.h"
#include "engine/graphics/light.h"

namespace scenes::kit {

using namespace engine;

Light* AddDaylight(World& world, const Daylight& d) {
    // A reference to the world's own settings, so these writes take effect there. A second call
    // replaces the ambient light and fog but adds another sun.
    RenderSettings& rs = world.GetSystem<GraphicsSystem>().renderSettings();
    rs.ambientLight = d.ambient;
    rs.fog = true;
    rs.fogMode = FogMode::Linear;
    rs.fogColor = d.fogColor;
    rs.fogStartDistance = d.fogStart;
    rs.fogEndDistance = d.fogEnd;

    GameObject* sun = world.CreateGameObject("Sun");
    sun->transform()->setRotation(Quaternion::Euler(d.sunEuler));
    Light* light = sun->AddComponent<Light>();
    light->color = colour::kSunlight;
    light->shadows = LightShadows::Soft;
    light->shadowStrength = d.shadowStrength;
    return light;
}

Camera* AddMainCamera(World& world, const CameraView& view) {
    GameObject* go = world.CreateGameObject("Main Camera");
    go->setTag("MainCamera");
    go->transform()->setPosition(view.position);
    // LookAt works from the current position, so the camera must be moved first.
    go->transform()->LookAt(view.target);
    Camera* camera = go->AddComponent<Camera>();
    camera->fieldOfView = view.fieldOfView;
    camera->farClipPlane = view.farClip;
    return camera;
}

}  // namespace scenes::kit
