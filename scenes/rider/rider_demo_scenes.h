#pragma once
// Two ride-by-itself scenes on the bike test ground, for looking at the rider: "RiderTurnDemo"
// rides a right-hand circle, leaning into it; "RiderCrashDemo" rides across the road into a
// wall, and the rider goes over as a ragdoll. A pilot component plays the throttle
// and the steering in place of the keys.
#include <vector>

#include "engine/core/component.h"

namespace engine {
class SceneRegistry;
class World;
}  // namespace engine

namespace Torvik_Pro {
class TorvikBikeControllerPro;
}

namespace scenes::rider {

inline constexpr const char* kRiderTurnDemoName = "RiderTurnDemo";
inline constexpr const char* kRiderCrashDemoName = "RiderCrashDemo";

// Plays a list of timed inputs into a bike (seconds of game time since the pilot started).
class RiderDemoPilot final : public engine::Component {
public:
    struct Leg {
        float until = 0;  // s
        float accelerate = 0, reverse = 0, steerLeft = 0, steerRight = 0;
    };
    engine::Ref<Torvik_Pro::TorvikBikeControllerPro> bike;
    std::vector<Leg> plan;  // in time order; after the last leg the inputs are released

    void Start() override;
    void Update() override;

private:
    double startedAt_ = 0;
};

void BuildRiderTurnDemo(engine::World& world);
void BuildRiderCrashDemo(engine::World& world);
void RegisterRiderDemoScenes(engine::SceneRegistry& registry);

}  // namespace scenes::rider
