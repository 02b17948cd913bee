#pragma once
// "BikeTest": a ground to try the bikes on. Flat ground with a road that runs a kilometre
// straight ahead (long enough for the fastest bike to pass the camera's shake speed), a
// 12-degree ramp to jump straight ahead of the spawn, a 25-degree slope up to a platform on the
// left lane, a wall on the right to crash into, a few loose crates, a trigger gate across the
// road (the wheel probes ignore it) and barriers all round the ground's edge. Three bikes wait
// under one spawn point, each with its camera rig (chase and close cameras), skid marks, tyre
// smoke, a rider and a safety net against falling out of the level; one is out at a time.
// On screen: six hold buttons beside the keys, a camera button (C on the keyboard), and buttons
// for the previous and next bike and to put the current bike back at the spawn (which also
// picks up a crashed rider).
#include "engine/math/vector3.h"
#include "scenes/bike_test/bike_models.h"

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
    // The wall along the right of the road: its face toward the road at kWallX - 0.5, from
    // z = 0 to 40, 2.5 m high.
    static constexpr float kWallX = 12;
    // The ground: x within +-kGroundHalfWidth, z from kGroundStartZ to kGroundEndZ, closed by
    // barriers kBarrierHeight high standing just inside its edges, their colliders reaching
    // kBarrierSunk below the ground. Nothing sweeps the bodies between steps: at the fastest
    // bike's 95 m/s a body moves 1.9 m a step, and one that ends a step inside a barrier must
    // be nearer its front face than any other, so they are thick, tall and sunk.
    static constexpr float kGroundHalfWidth = 150, kGroundStartZ = -120, kGroundEndZ = 1000;
    static constexpr float kBarrierHeight = 4, kBarrierThickness = 5, kBarrierSunk = 6;
    // The road: kRoadWidth wide from kRoadStartZ to kRoadEndZ along x = 0, wide enough to pass
    // the ramp on either side.
    static constexpr float kRoadWidth = 12, kRoadStartZ = -40, kRoadEndZ = 980;
    static constexpr float kTriggerZ = 14;  // centre of the gate across the road
    // On-screen buttons at the kit's reference resolution, 1280 x 720 (pixels from the bottom
    // left; the canvas scales with the screen).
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
    static constexpr ButtonRect kPreviousBike{"PreviousBikeButton", 900, 600, 120, 56};
    static constexpr ButtonRect kNextBike{"NextBikeButton", 1030, 600, 120, 56};
    static constexpr ButtonRect kResetBike{"ResetBikeButton", 1160, 600, 100, 56};
    static constexpr ButtonRect kSwitchCamera{"SwitchCameraButton", 770, 600, 120, 56};
};

// The bikes, in the switcher's order; the first is out when the scene starts.
inline constexpr int kBikeTestBikeCount = 3;
inline constexpr const bike_test::BikeModel* kBikeTestBikes[kBikeTestBikeCount] = {
    &bike_test::kStreetBike, &bike_test::kSportBike, &bike_test::kTrailBike};
inline constexpr const char* kBikeTestBikeNames[kBikeTestBikeCount] = {
    bike_test::kStreetBike.name, bike_test::kSportBike.name, bike_test::kTrailBike.name};
inline constexpr const char* kBikeTestBikeName = kBikeTestBikeNames[0];
inline constexpr const char* kBikeTestSpawnName = "BikeSpawn";
inline constexpr const char* kBikeTestToolsName = "BikeTools";  // BikeSwitcher and ResetBike

// Builds the ground, the bikes and the on-screen controls. With `seatRiders` each bike gets the
// procedural rider and its crash ragdoll; scenes that build on this ground and seat their own
// rider leave it off. The registered "BikeTest" scene seats them.
void BuildBikeTestScene(engine::World& world, bool seatRiders = false);
// Adds the scene, with its riders, to a build list under kBikeTestSceneName.
void RegisterBikeTestScene(engine::SceneRegistry& registry);

}  // namespace scenes
