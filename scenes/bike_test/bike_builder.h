#pragma once
// One rideable bike as the bike controller expects it: a rigid body that keeps upright, the
// heading frame with its wheelie, lean and steering pivots, a procedural model (frame, tank,
// seat, fork and handlebar, two wheels), a capsule collider on the bike's own physics layer,
// the engine, gear-shift and skid sources, the key set, a skid-mark and a tyre-smoke template
// and a camera rig with a chase and a close camera; the bike's tuning from bike_models.h and a
// safety net against falling out of the level.
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "scenes/bike_test/bike_models.h"
#include "scenes/bike_test/bike_sounds.h"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
class World;
}  // namespace engine

namespace Torvik_Pro {
class BikeInputProvider;
class CameraController;
class TorvikBikeControllerPro;
}  // namespace Torvik_Pro

namespace scenes::bike_test {

// The bike's own physics layer: its probes leave it out, so they never find the bike itself.
inline constexpr int kBikeLayer = 8;
inline constexpr const char* kBikeLayerName = "Bike";

// Model dimensions in metres, in the heading frame (x right, y up, z forward) with the origin
// on the ground midway between the contacts.
struct BikeDimensions {
    static constexpr float kWheelRadius = 0.34f;
    static constexpr float kFrontTyreWidth = 0.12f;
    static constexpr float kRearTyreWidth = 0.16f;
    static constexpr float kHalfWheelbase = 0.7f;
    static constexpr float kRake = 15;  // degrees, top of the fork leaning back
    static constexpr float kForkLength = 0.714f;
    // Height of both wheel mounts: at the rest compression (0.1226 of the 0.68 m rear probe)
    // each wheel then just touches the ground with the bike's origin on it.
    static constexpr float kMountHeight = 0.2566f;
    static constexpr float kMass = 160;  // kg, bike and rider
    // The collider runs along the body line from the rear hub up to the headstock, nose up by
    // this much. A capsule lying level would meet a wall head-on exactly at its centre's
    // height, where the crash test's "contact from below" rule is decided by rounding; pitched,
    // its front end touches about 5 cm above the centre, and the rear end still clears the
    // road by 0.35 m.
    static constexpr float kColliderPitch = 5;        // degrees, nose up
    static constexpr float kColliderHeight = 0.66f;   // centre above the road, m
    static constexpr float kColliderRadius = 0.26f;   // m
    static constexpr float kColliderLength = 1.75f;   // m, end to end
};

struct BikeBuildOptions {
    std::string name = "Torvik_ProStreet";
    engine::Transform* parent = nullptr;  // the bike's object goes under it (a spawn point)
    engine::Vector3 position;  // of the bike's origin (on the ground at rest), in the parent's frame
    float yawDegrees = 0;      // in the parent's frame
    engine::Color paint{0.82f, 0.12f, 0.10f, 1};
    bool keys = true;       // W, S, Space, A, D, LeftShift
    bool cameraRig = true;  // chase and close cameras (C switches)
    bool skidmarks = true;  // skid-mark template
    bool tyreSmoke = true;  // tyre-smoke template
    // The scene's steering tuning (a lock that falls off quickly with speed, so the bike can be
    // ridden with keys); off, every setting keeps the controller's defaults.
    bool rideTuning = true;
    // Paint, top speed, pull and gears of one of the bikes (bike_models.h); null keeps `paint`
    // and the controller's own defaults.
    const BikeModel* model = nullptr;
    // A safety net that puts the bike back where it last stood once it falls below this height.
    bool fallRecovery = true;
    float fallLimit = -25;
};

struct BikeHandles {
    engine::GameObject* root = nullptr;
    Torvik_Pro::TorvikBikeControllerPro* controller = nullptr;
    Torvik_Pro::BikeInputProvider* input = nullptr;
    engine::Rigidbody* body = nullptr;
    Torvik_Pro::CameraController* cameraRig = nullptr;
};

// Names the bike layer in the world's physics (once is enough, again is harmless).
void NameBikeLayer(engine::World& world);

// Builds one bike. `clips` may be null: the sources then have no clip and stay silent.
BikeHandles BuildBike(engine::World& world, const BikeBuildOptions& options, const BikeClips* clips);

}  // namespace scenes::bike_test
