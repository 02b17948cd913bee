/*
 * Runs the game in a window until a quit event, a hook, a finished screenshot or the application
 * itself ends the loop. A frame has a fixed order: window events, script commands that are due,
 * one world step that also draws through the renderer, the hook and the screenshot, the swap, then
 * pacing. The event translator, the input system and the graphics system must agree on the
 * drawable size, so one helper passes it to all three. The renderer and the window are locals, and
 * the world outlives them.
 */
#include "app/window_runner.h"

#include <SDL.h>

#include <chrono>
#include <thread>
#include <vector>

#include "app/headless_runner.h"
#include "app/window_input.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/graphics/graphics_system.h"
#include "engine/input/input_system.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/render/window.h"
#include "engine/sim/script_runner.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

struct Sizes {
    int windowW = 0, windowH = 0, drawableW = 0, drawableH = 0;
};

Sizes ReadSizes(const engine::Window& window) {
    Sizes s;
    SDL_GetWindowSize(window.sdlWindow(), &s.windowW, &s.windowH);
    s.drawableW = window.drawableWidth();
    s.drawableH = window.drawableHeight();
    return s;
}

// Called once before the loop and again on each size change. Updating only some of the three would
// put pointer positions and the drawn picture in different scales.
void ApplySizes(const Sizes& s, engine::World& world, WindowInput& input) {
    if (s.drawableW <= 0 || s.drawableH <= 0) return;  // minimised: keep the last real size
    input.SetSizes(s.windowW, s.windowH, s.drawableW, s.drawableH);
    world.GetSystem<engine::InputSystem>().setScreenSize(static_cast<float>(s.drawableW), static_cast<float>(s.drawableH));
    world.GetSystem<engine::GraphicsSystem>().setScreenSize(s.drawableW, s.drawableH);
}

}  // namespace

// Default hooks mean no callbacks, measured frame times and a visible window.
int RunWindow(const AppArgs& args, engine::World& world) { return RunWindow(args, world, WindowHooks{}); }

int RunWindow(const AppArgs& args, engine::World& world, const WindowHooks& hooks) {
    engine::WindowOptions wo;
    wo.width = args.width;
    wo.height = args.height;
    // ParseArgs refuses both flags together; for a caller that fills AppArgs itself, windowed
    // wins.
    wo.fullscreen = args.fullscreen && !args.windowed;
    wo.hidden = hooks.hidden;
    engine::Window window;
    if (!window.Open(wo)) return 1;
    engine::Renderer renderer;
    if (!renderer.Init(window)) return 1;

    engine::GraphicsSystem& graphics = world.GetSystem<engine::GraphicsSystem>();
    engine::InputSystem& input = world.GetSystem<engine::InputSystem>();
    // The graphics system gets a plain pointer to a local, which is taken back after the loop.
    graphics.setFrameRenderer(&renderer);
    WindowInput translator;
    ApplySizes(ReadSizes(window), world, translator);

    // A timed input script plays in the window too (a ride to look at, a screenshot of it).
    engine::ScriptParseResult script;
    if (!LoadScript(args.scriptPath, script)) return 2;
    size_t nextCommand = 0;
    const bool wantShot = !args.screenshotPath.empty();
    std::vector<uint8_t> pixels;
    int exitCode = 0;
    bool running = true;
    bool minimized = false;
    int vsyncFor = 0;  // the target frame rate the swap interval was last set for
    int frame = 0;
    double elapsed = 0;
    Clock::time_point last = Clock::now();

    while (running) {
        // Taken before the events, so the frame cap below counts the whole frame's work.
        const Clock::time_point frameStart = Clock::now();
        if (hooks.beforeEvents) hooks.beforeEvents(frame, world);

        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // The inspector may take presses and moves for itself; releases always reach the game
            // too, so nothing it pressed before the pointer moved over the inspector stays down.
            const bool release = e.type == SDL_MOUSEBUTTONUP || e.type == SDL_KEYUP || e.type == SDL_FINGERUP;
            if (renderer.ProcessEvent(e) && !release) continue;
            switch (e.type) {
                case SDL_QUIT: running = false; break;
                case SDL_KEYDOWN:
                    // The repeat test makes a held key toggle once. `continue` moves on to the
                    // next event, not the next frame, and keeps this press from the game.
                    if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                        window.ToggleFullscreen();
                        continue;
                    }
                    if (e.key.keysym.sym == SDLK_F1 && !e.key.repeat) {
                        renderer.inspector().Toggle();
                        continue;
                    }
                    translator.Translate(e, input);
                    break;
                case SDL_WINDOWEVENT:
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_SIZE_CHANGED: ApplySizes(ReadSizes(window), world, translator); break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED: world.SendApplicationFocus(true); break;
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            // Keys let go while another window has the focus send no event here,
                            // so they would stay down. The releases are queued before the world
                            // hears of the lost focus.
                            translator.ReleaseAll(input);
                            world.SendApplicationFocus(false);
                            break;
                        case SDL_WINDOWEVENT_MINIMIZED:
                            // The flag keeps pause and resume in pairs: SDL also reports a restore
                            // when a maximised window returns to normal size, and that must not
                            // send a resume.
                            if (!minimized) world.SendApplicationPause(true);
                            minimized = true;
                            break;
                        case SDL_WINDOWEVENT_RESTORED:
                            if (minimized) world.SendApplicationPause(false);
                            minimized = false;
                            break;
                        default: break;
                    }
                    break;
                default: translator.Translate(e, input); break;
            }
        }
        // A quit leaves before another step, hook or swap, with the exit code still 0.
        if (!running) break;

        const Clock::time_point now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        if (hooks.fixedFrameDt > 0) dt = hooks.fixedFrameDt;
        if (frame == 0 && hooks.fixedFrameDt <= 0) dt = 0;  // the first frame has no history
        // Commands due by the start of the frame go in before its step; the loop stops at the
        // first later one, so they are expected in time order. The 1e-9 absorbs rounding: ten
        // frames of 0.1 s add up to slightly less than 1, yet a command at 1 still goes in before
        // the eleventh.
        while (nextCommand < script.commands.size() && script.commands[nextCommand].time <= elapsed + 1e-9)
            engine::ApplyScriptCommand(world, script.commands[nextCommand++]);
        elapsed += dt;
        renderer.RecordFrameTime(static_cast<float>(dt * 1000.0));
        world.Step(static_cast<float>(dt));

        if (hooks.afterRender && !hooks.afterRender(frame, world, renderer)) running = false;
        // Elapsed is the sum of the frame times, this frame included. With a fixed 0.25 s frame
        // and --at 1, the shot is of the fourth frame. It is read before the swap, since the back
        // buffer's contents are not defined afterwards. One attempt ends the run, whether it
        // succeeds or not.
        if (wantShot && elapsed >= args.screenshotAt) {
            int w = 0, h = 0;
            if (!renderer.ReadPixels(pixels, w, h) || !engine::WritePng(args.screenshotPath, pixels, w, h)) {
                exitCode = 1;
            } else {
                engine::Log::Info(engine::Log::Str("Screenshot written to ", args.screenshotPath, " (", w, "x", h,
                                                   ") at ", elapsed, " s"));
            }
            running = false;
        }
        window.Swap();
        ++frame;
        if (engine::Application::quitRequested()) running = false;

        // Frame cap: sleep to the target when one is set, else leave pacing to the display's
        // vertical sync (which some virtual displays do not offer: then frames run freely).
        const int target = engine::Application::targetFrameRate();
        // Acts only when the target changes. A positive target turns vertical sync off, so the
        // display and the sleep below don't both hold the frame back.
        if (target != vsyncFor) {
            window.SetVsync(target <= 0);
            vsyncFor = target;
        }
        if (target > 0 && hooks.fixedFrameDt <= 0) {
            // A target of 50 gives 20 ms: a frame that took 12 sleeps for 8, and one that took 25
            // does not sleep. A late frame is not made up for, as the next budget starts afresh.
            // Runs with a fixed frame time skip the sleep and go at full speed.
            const auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
            std::this_thread::sleep_until(frameStart + budget);
        }
    }

    // The world lives on after this function and is still sent its quit message, so it must let go
    // of the renderer first. The renderer was set up on the window, so it shuts down before the
    // window closes.
    graphics.setFrameRenderer(nullptr);
    renderer.Shutdown();
    window.Close();
    return exitCode;
}

}  // namespace app
