/*
 * Runs a world without a window for as long as the object lives. The constructor installs the
 * preference store, turns the log echo off and gives the audio a null output; the destructor
 * undoes the first two after shutting the world down. Input methods only queue events, so a Frame,
 * Frames, Seconds or RunUntil call has to follow before the world reacts to them.
 */
#include "engine/sim/simulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/audio_system.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/sim/script_runner.h"
#include "engine/sim/ui_locate.h"

namespace engine {

Simulation::Simulation(PreferenceStore* prefs)
    : ownPrefs_(PreferenceStore::InMemory()), prefs_(prefs ? prefs : &ownPrefs_) {
    SetPrefs(prefs_);
    Log::SetEcho(false);
    // Tests hear nothing and must not depend on a sound device; time still runs in the mixer.
    world_.GetSystem<AudioSystem>().UseNullOutput();
}

Simulation::~Simulation() {
    // Shutdown comes first, while the preference store is still installed, so code that runs
    // during it can still reach the preferences.
    world_.Shutdown();
    SetPrefs(nullptr);
    Log::SetEcho(true);
}

InputSystem& Simulation::input() { return world_.GetSystem<InputSystem>(); }

void Simulation::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) world_.Step(dt);
}

void Simulation::Seconds(double seconds, float dt) {
    // Written as !(x > 0) so that NaN is turned away together with zero and negative values.
    if (!(dt > 0) || !(seconds > 0)) return;
    // Whole frames are counted, not summed: 100 frames of 0.02f add up to a hair under 2 s, and
    // summing would add a frame of 40 nanoseconds to make up the difference.
    const double step = dt;
    // The 1e-6 makes up for a dt that is a hair too long as a float: 1 s of 0.1f divides to
    // 9.99999985, which must count as 10 frames and not 9.
    const auto whole = static_cast<std::int64_t>(std::floor(seconds / step + 1e-6));
    for (std::int64_t i = 0; i < whole; ++i) world_.Step(dt);
    const double rest = seconds - static_cast<double>(whole) * step;
    // The limit grows with the total because the rounding error of dt adds up over the frames. A
    // real remainder gets a shorter frame: 1 s at 0.3f is three full frames and one of about 0.1
    // s.
    if (rest > std::max(1e-9, seconds * 1e-7)) world_.Step(static_cast<float>(rest));
}

bool Simulation::RunUntil(const std::function<bool()>& done, double maxSeconds, float dt) {
    if (!(dt > 0)) return done();
    // The condition is tested before each step and once more after the last. With maxSeconds 0
    // there is still one step between two tests.
    for (double t = 0; t <= maxSeconds; t += dt) {
        if (done()) return true;
        world_.Step(dt);
    }
    return done();
}

void Simulation::KeyDown(KeyCode key) { input().QueueKeyDown(key); }
void Simulation::KeyUp(KeyCode key) { input().QueueKeyUp(key); }
void Simulation::PointerDown(int id, Vector2 p) { input().QueuePointerDown(id, p); }
void Simulation::PointerMove(int id, Vector2 p) { input().QueuePointerMove(id, p); }
void Simulation::PointerUp(int id, Vector2 p) { input().QueuePointerUp(id, p); }

bool Simulation::Click(const GameObject* element, int pointerId) {
    Vector2 p;
    if (!ElementCenter(element, p)) return false;
    PointerDown(pointerId, p);
    PointerUp(pointerId, p);
    return true;
}

bool Simulation::Press(const GameObject* element, int pointerId) {
    Vector2 p;
    if (!ElementCenter(element, p)) return false;
    PointerDown(pointerId, p);
    return true;
}

// If the element has no centre any more, nothing is queued and the pointer stays down; PointerUp
// with a point of your own can still lift it.
bool Simulation::Release(const GameObject* element, int pointerId) {
    Vector2 p;
    if (!ElementCenter(element, p)) return false;
    PointerUp(pointerId, p);
    return true;
}

bool Simulation::Apply(const ScriptCommand& c) { return ApplyScriptCommand(world_, c); }

bool Simulation::ElementCenter(const GameObject* element, Vector2& out) const { return UiElementCenter(element, out); }

}  // namespace engine
