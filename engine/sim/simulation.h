#pragma once
// Drives a world without a window: tests and the app's headless mode step frames at a chosen
// frame time, inject keys and pointers, and read the log.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/input/key_code.h"
#include "engine/math/vector2.h"
#include "engine/sim/script.h"

namespace engine {

class InputSystem;

class Simulation {
public:
    // Installs an in-memory preference store unless `prefs` is given (not owned).
    explicit Simulation(PreferenceStore* prefs = nullptr);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    World& world() { return world_; }
    InputSystem& input();
    LogCapture& log() { return log_; }
    PreferenceStore& prefs() { return *prefs_; }

    // ---- stepping ----
    void Frame(float dt = 1.0f / 60.0f) { world_.Step(dt); }
    void Frames(int count, float dt = 1.0f / 60.0f);
    // Frames of `dt` until `seconds` of real time have passed (the last one may be shorter).
    void Seconds(double seconds, float dt = 1.0f / 60.0f);
    // Steps until `done` holds or `maxSeconds` pass; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds, float dt = 1.0f / 60.0f);

    // ---- input (applied at the start of the next frame) ----
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void PointerDown(int pointerId, Vector2 position);
    void PointerMove(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position);
    // Screen point at the centre of a UI element, false if it has no on-screen rectangle.
    bool ElementCenter(const GameObject* element, Vector2& out) const;
    // Pointer down and up on the element's centre; false (with a warning) if it can't be found.
    bool Click(const GameObject* element, int pointerId = -1);
    bool Press(const GameObject* element, int pointerId = -1);
    bool Release(const GameObject* element, int pointerId = -1);

    // ---- scripts ----
    // Applies one script command; the object paths of click and hold are found with Find.
    // Returns false with a logged warning when the command can't be carried out.
    bool Apply(const ScriptCommand& command);

private:
    PreferenceStore ownPrefs_;
    PreferenceStore* prefs_;
    LogCapture log_;
    World world_;
};

}  // namespace engine
