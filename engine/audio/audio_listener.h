#pragma once
// The ears of the scene. Mixing is 2D, so the component itself only marks where a listener
// would be (scenes put it on the camera); the static switches pause and scale all game audio
// of the current world. Paused sources keep their place and go on where they were; a sound
// started during the pause begins when it ends. Without a world the switches read their
// defaults (not paused, volume 1) and setting them does nothing.
#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
public:
    static bool pause();
    static void setPause(bool paused);
    static float volume();
    static void setVolume(float volume);  // clamped to 0..1

    void Inspect(Inspector& inspector) override;
};

}  // namespace engine
