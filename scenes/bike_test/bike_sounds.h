#pragma once
// The bike's clips, synthesized at start-up: a looping engine hum whose pitch the controller
// carries up and down the rev range, a short gear-shift clunk and a looping tyre hiss.
#include <memory>

namespace engine {
class AudioClip;
}

namespace scenes::bike_test {

struct BikeClips {
    std::shared_ptr<engine::AudioClip> engine;
    std::shared_ptr<engine::AudioClip> gearShift;
    std::shared_ptr<engine::AudioClip> skid;
};

// Synthesized anew for each build of the scene (a few milliseconds); a bike's sources share them.
BikeClips MakeBikeClips();

}  // namespace scenes::bike_test
