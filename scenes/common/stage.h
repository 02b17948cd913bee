#pragma once
// The stage every 3D scene sets first: the light (sun, ambient, fog) and the main camera. Each
// scene used to write the same dozen lines for them; these two calls keep the look of the
// town's scenes alike and leave only what differs (angles, distances) to the builder.
#include "engine/math/vector3.h"
#include "scenes/common/palette.h"

namespace engine {
class Camera;
class Light;
class World;
}  // namespace engine

namespace scenes::kit {

// Daylight for an outdoor scene: a warm sun with soft shadows, ambient light and linear fog.
struct Daylight {
    engine::Color ambient = colour::kDaylightAmbient;
    engine::Color fogColor{0.7f, 0.78f, 0.86f, 1};
    float fogStart = 60, fogEnd = 220;  // metres
    engine::Vector3 sunEuler{50, -35, 0};  // degrees
    float shadowStrength = 0.6f;
};
// Sets the scene's ambient light and fog and adds the "Sun" light.
engine::Light* AddDaylight(engine::World& world, const Daylight& daylight = {});

// The "Main Camera" (tagged MainCamera) at `position`, looking at `target`.
struct CameraView {
    engine::Vector3 position{};
    engine::Vector3 target{};
    float fieldOfView = 60;  // degrees
    float farClip = 400;     // metres
};
engine::Camera* AddMainCamera(engine::World& world, const CameraView& view);

}  // namespace scenes::kit
