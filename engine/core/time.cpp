/*
 * Reads and sets the clocks kept in the current world's TimeState. The state is fetched anew on
 * each call, so the results follow whichever world is current, and deltaTime and time switch to
 * the fixed clock while a fixed step runs. The setters filter bad input before storing it.
 */
#include "engine/core/time.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {
TimeState& State() { return World::current().time(); }
}  // namespace

float Time::deltaTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::time() {
    const TimeState& t = State();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }

void Time::setFixedDeltaTime(float dt) {
    // Negated so that NaN, which fails the comparison, is refused along with 0 and negatives.
    if (!(dt > 0)) {
        Log::Warning("Ignored a fixed time step that is not above 0");
        return;
    }
    State().fixedDeltaTime = dt;
}

float Time::timeScale() { return State().timeScale; }

void Time::setTimeScale(float scale) {
    if (!(scale >= 0)) scale = 0;  // also catches NaN
    State().timeScale = scale;
}

int Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedStep; }

// An accumulator of 0.005 with a step of 0.02 gives 0.25; the result is held between 0 and 1.
float Time::fixedInterpolation() {
    const TimeState& t = State();
    if (t.fixedDeltaTime <= 0) return 1;
    const float a = t.fixedAccumulator / t.fixedDeltaTime;
    return a < 0 ? 0 : (a > 1 ? 1 : a);
}

}  // namespace engine
