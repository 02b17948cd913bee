#pragma once
// Game time of the current world. Inside a fixed step deltaTime is the fixed step and time is
// the fixed clock, so code written for either callback reads the clock it runs on.
#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double realtimeSinceStartup = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    int maxFixedStepsPerFrame = 5;
    int frameCount = 0;
    bool inFixedStep = false;
    float fixedAccumulator = 0;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float dt);  // ignored (with a warning) unless > 0
    static float timeScale();
    static void setTimeScale(float scale);    // negative values clamp to 0
    static int frameCount();
    static bool inFixedTimeStep();
    // Fraction of a fixed step elapsed since the last one, for interpolated drawing.
    static float fixedInterpolation();
};

}  // namespace engine
