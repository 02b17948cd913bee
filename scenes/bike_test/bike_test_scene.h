#pragma once
// "BikeTest": a ground to ride the bike on. Flat ground with a road, a 12-degree ramp to jump
// straight ahead of the spawn, a 25-degree slope up to a platform on the left lane, a wall on
// the right, a few loose crates, a trigger gate across the road (the wheel probes ignore it), one
// bike with its chase camera, and six on-screen hold buttons beside the keys.
#include "engine/math/vector3.h"

namespace engine {
class World;
class SceneRegistry;
}  // namespace engine

namespace scenes {

inline constexpr const char* kBikeTestSceneName = "BikeTest";

// Where things are (metres, world axes: x right, y up, z forward from the spawn).
struct BikeTestLayout {
    static constexpr float kSpawnX = 0, kSpawnZ = 0;
    // The jump: rises along +z from kRampStartZ over kRampLength at kRampAngle, then ends.
    static constexpr float kRampStartZ = 45, kRampLength = 10, kRampAngle = 12, kRampWidth = 6;
    // The steep lane: from kSlopeStartZ up kSlopeLength at kSlopeAngle, then a platform.
    static constexpr float kSlopeX = -14, kSlopeStartZ = 8, kSlopeLength = 8, kSlopeAngle = 25, kSlopeWidth = 6;
    static constexpr float kWallX = 12;
    static constexpr float kTriggerZ = 14;  // centre of the gate across the road
    // On-screen hold buttons at the 1280 x 720 reference resolution (pixels from the bottom
    // left; the canvas scales with the screen).
    static constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;
    struct ButtonRect {
        const char* name;
        float x, y, w, h;
    };
    static constexpr ButtonRect kSteerLeft{"SteerLeftButton", 40, 40, 150, 150};
    static constexpr ButtonRect kSteerRight{"SteerRightButton", 210, 40, 150, 150};
    static constexpr ButtonRect kReverse{"ReverseButton", 920, 40, 150, 150};
    static constexpr ButtonRect kAccelerate{"AccelerateButton", 1090, 40, 150, 150};
    static constexpr ButtonRect kHandBrake{"HandBrakeButton", 920, 210, 150, 100};
    static constexpr ButtonRect kWheelie{"WheelieButton", 1090, 210, 150, 100};
};

// The bike object's name in the scene.
inline constexpr const char* kBikeTestBikeName = "Torvik_ProStreet";

void BuildBikeTestScene(engine::World& world);
// Adds the scene to a build list under kBikeTestSceneName.
void RegisterBikeTestScene(engine::SceneRegistry& registry);

}  // namespace scenes
