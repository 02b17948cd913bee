#pragma once
// Window mode of the game: opens the window, runs the engine's frame loop at the target frame
// rate, turns window events into input and application focus, and writes a screenshot on
// request (--screenshot FILE --at SECONDS, then exits).
#include <functional>

#include "app/app_args.h"

namespace engine {
class World;
class Renderer;
}  // namespace engine

namespace app {

// Test seams. Events pushed with SDL_PushEvent in beforeEvents arrive in that frame exactly as
// a user's would.
struct WindowHooks {
    std::function<void(int frame, engine::World& world)> beforeEvents;
    // After the frame has been drawn, before it is shown; false ends the run (exit code 0).
    std::function<bool(int frame, engine::World& world, engine::Renderer& renderer)> afterRender;
    // Seconds per frame instead of the measured time (0: real time), for repeatable runs.
    double fixedFrameDt = 0;
    // Keeps the window off screen (tests on a desktop).
    bool hidden = false;
};

// Returns the process exit code: 0 on a normal end, 1 when the window or the screenshot fails.
int RunWindow(const AppArgs& args, engine::World& world);
int RunWindow(const AppArgs& args, engine::World& world, const WindowHooks& hooks);

}  // namespace app
