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

// Synthesized by the first build in the process and kept (engine/audio/clip_cache.h): later
// builds and every bike's sources share the same clips.
BikeClips MakeBikeClips();
// The same clips synthesized anew, bypassing the cache (what the first build pays).
BikeClips SynthesizeBikeClips();

}  // namespace scenes::bike_test
