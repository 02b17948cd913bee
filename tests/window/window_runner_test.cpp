// The window loop's own duties: touch fingers as pointers, focus into the engine, F1, the
// screenshot's failure path and the window size.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/window_keymap.h"
#include "app/window_runner.h"
#include "engine/core/application.h"
#include "engine/core/world.h"
#include "engine/graphics/graphics_system.h"
#include "engine/input/input_system.h"
#include "engine/render/renderer.h"
#include "scenes/showcase/showcase_components.h"
#include "scenes/showcase/showcase_scene.h"
#include "tests/window/window_test_support.h"

using namespace windowtest;
using L = scenes::ShowcaseLayout;

namespace {

// Runs the real window loop on the showcase scene and checks what it did with events, focus, size
// and screenshots. A test pushes SDL events from hooks.beforeEvents on chosen frame numbers, then
// app::RunWindow blocks until the run ends and the expectations follow. StopAfter must be called
// before RunWindow in tests that use check, because the hook it installs is what calls check.
// Screenshot tests leave it out and let the run end by itself.
struct WindowRunnerTest : ::testing::Test {
    WindowRunnerTest() {
        scenes::RegisterShowcaseScene(world.scenes());
        world.scenes().LoadNow(scenes::kShowcaseSceneName);
        controller = world.FindObjectOfType<scenes::ShowcaseController>();
        args.windowed = true;
        hooks.fixedFrameDt = 1.0 / 30.0;
    }
    // Focus is read through a static call, so it outlives the world; without the reset, the
    // focus-loss test would leave its state to the next test.
    ~WindowRunnerTest() override { engine::Application::ResetForTests(); }
    // Ends the run after `frames` frames.
    void StopAfter(int frames) {
        // Frames count from 0, so StopAfter(7) makes frame 6 the last. The lambda takes `frames`
        // by value because it outlives this call, and reads check when it runs, so check may be
        // set before or after. The last frame is still checked, since check runs before the return
        // value is worked out.
        hooks.afterRender = [frames, this](int frame, engine::World& w, engine::Renderer& r) {
            if (check) check(frame, w, r);
            return frame + 1 < frames;
        };
    }
    engine::World world;
    scenes::ShowcaseController* controller = nullptr;
    app::AppArgs args;
    app::WindowHooks hooks;
    std::function<void(int, engine::World&, engine::Renderer&)> check;
};

// Takes engine pixels with y up, while SDL wants fractions of the window measured from the top:
// (700, 400) becomes about (0.547, 0.444). The divisors fit a 1280x720 window only.
void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x / 1280.0f;
    e.tfinger.y = 1.0f - y / 720.0f;
    e.tfinger.pressure = 1;
    SDL_PushEvent(&e);
}

TEST_F(WindowRunnerTest, FingersArePointersThatClickButtons) {
    const float x = L::kButtonX + L::kButtonW * 0.5f, y = L::kButtonY + L::kButtonH * 0.5f;
    hooks.beforeEvents = [&](int frame, engine::World&) {
        // A finger that went down elsewhere first: the tap is the second finger, pointer 1.
        if (frame == 2) PushFinger(SDL_FINGERDOWN, 77, 700, 400);
        // The ids are arbitrary and the later finger has the lower one, so neither id can serve as
        // a pointer index. Down on frame 3 and up on frame 5 leaves frame 4 with both fingers
        // held, which is when check counts them.
        if (frame == 3) PushFinger(SDL_FINGERDOWN, 12, x, y);
        if (frame == 5) PushFinger(SDL_FINGERUP, 12, x, y);
        if (frame == 6) PushFinger(SDL_FINGERUP, 77, 700, 400);
    };
    int touchesWhileHeld = -1;
    check = [&](int frame, engine::World& w, engine::Renderer&) {
        if (frame == 4) touchesWhileHeld = w.GetSystem<engine::InputSystem>().touchCount();
    };
    StopAfter(10);
    ASSERT_EQ(app::RunWindow(args, world, hooks), 0);
    EXPECT_EQ(touchesWhileHeld, 2);
    EXPECT_EQ(controller->clicks, 1);
}

TEST_F(WindowRunnerTest, FocusLossReachesTheWorldAndReleasesHeldKeys) {
    // Each flag starts at the opposite of what is expected, so a check that never ran fails the
    // test.
    bool heldBefore = false, heldAfter = true, focusedAfter = true;
    hooks.beforeEvents = [&](int frame, engine::World&) {
        SDL_Event e{};
        // No key-up for W is ever pushed, so the focus loss on frame 4 is the only event here that
        // can release it.
        if (frame == 2) {
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDLK_w;
            SDL_PushEvent(&e);
        }
        if (frame == 4) {
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            SDL_PushEvent(&e);
        }
    };
    check = [&](int frame, engine::World& w, engine::Renderer&) {
        const auto& input = w.GetSystem<engine::InputSystem>();
        if (frame == 3) heldBefore = input.GetKey(engine::KeyCode::W);
        if (frame == 5) {
            heldAfter = input.GetKey(engine::KeyCode::W);
            focusedAfter = engine::Application::isFocused();
        }
    };
    StopAfter(7);
    ASSERT_EQ(app::RunWindow(args, world, hooks), 0);
    EXPECT_TRUE(heldBefore);
    EXPECT_FALSE(heldAfter);
    EXPECT_FALSE(focusedAfter);
}

TEST_F(WindowRunnerTest, F1OpensTheInspectorOverTheScene) {
    hooks.beforeEvents = [&](int frame, engine::World&) {
        if (frame == 2) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDLK_F1;
            SDL_PushEvent(&e);
        }
    };
    bool visible = false;
    // Starts white, so IsDark fails if the pixels are never read.
    float c[3] = {1, 1, 1};
    check = [&](int frame, engine::World&, engine::Renderer& r) {
        if (frame != 6) return;
        visible = r.inspector().visible();
        Picture p;
        // ASSERT_TRUE returns from this lambda only; the run goes on and the expectations after it
        // still decide the result.
        ASSERT_TRUE(r.ReadPixels(p.rgba, p.width, p.height));
        p.Average(200, 200, 20, 20, c);  // inside the inspector's window, over the sky otherwise
    };
    StopAfter(7);
    ASSERT_EQ(app::RunWindow(args, world, hooks), 0);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(IsDark(c)) << c[0] << " " << c[1] << " " << c[2];
}

TEST_F(WindowRunnerTest, F11SwitchesToFullscreenAndTheScreenSizeFollows) {
    args.width = 640;
    args.height = 360;
    hooks.beforeEvents = [&](int frame, engine::World&) {
        if (frame == 2) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDLK_F11;
            SDL_PushEvent(&e);
        }
    };
    int before = 0, after = 0;
    check = [&](int frame, engine::World& w, engine::Renderer&) {
        const auto& g = w.GetSystem<engine::GraphicsSystem>();
        if (frame == 1) before = g.screenWidth();
        // Overwritten on every frame, so it ends as the width on frame 19. That gives the window
        // system 17 frames after F11 to deliver the new size.
        after = g.screenWidth();
    };
    StopAfter(20);
    ASSERT_EQ(app::RunWindow(args, world, hooks), 0);
    EXPECT_EQ(before, 640);
    EXPECT_EQ(after, 1280);  // the virtual display's width
}

TEST_F(WindowRunnerTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // The folder does not exist, so the write must fail. With no afterRender hook set, the run has
    // to end by itself and report the failure as 1.
    args = ShotArgs("/nonexistent-folder/shot.png", 0.1);
    EXPECT_EQ(app::RunWindow(args, world, hooks), 1);
}

TEST_F(WindowRunnerTest, TheSizeArgumentSizesTheWindowAndTheCanvasFollows) {
    const std::string png = TempPng("small");
    // ShotArgs fills in 1280x720, so the smaller size must be set after it.
    args = ShotArgs(png, 0.2);
    args.width = 640;
    args.height = 360;
    ASSERT_EQ(app::RunWindow(args, world, hooks), 0);
    Picture pic;
    ASSERT_TRUE(pic.Load(png));
    EXPECT_EQ(pic.width, 640);
    EXPECT_EQ(pic.height, 360);
    float c[3];
    // 640 is half of 1280, so this box covers x 48 to 78 and y 44 to 64 on the reference canvas.
    pic.Average(24, 22, 15, 10, c);  // the button, at half its reference place
    EXPECT_TRUE(IsNearWhite(c)) << c[0] << " " << c[1] << " " << c[2];
}

// Uses plain TEST, as the key mapping needs neither a world nor a window.
TEST(WindowKeymapTest, RangesMapWithoutOffByOne) {
    struct Case {
        SDL_Keycode sdl;
        engine::KeyCode key;
    };
    // Both ends of each range are listed, since a shifted start or a short end shows up there. SDL
    // numbers keypad 0 after keypad 9, so it cannot be reached by counting up from 0 and has its
    // own case. F13 does not directly follow F12 in SDL's codes and must give None, as must a key
    // with no mapping.
    const Case cases[] = {
        {SDLK_a, engine::KeyCode::A},         {SDLK_z, engine::KeyCode::Z},
        {SDLK_0, engine::KeyCode::Alpha0},    {SDLK_9, engine::KeyCode::Alpha9},
        {SDLK_F1, engine::KeyCode::F1},       {SDLK_F12, engine::KeyCode::F12},
        {SDLK_KP_1, engine::KeyCode::Keypad1}, {SDLK_KP_9, engine::KeyCode::Keypad9},
        {SDLK_KP_0, engine::KeyCode::Keypad0}, {SDLK_LSHIFT, engine::KeyCode::LeftShift},
        {SDLK_SPACE, engine::KeyCode::Space}, {SDLK_LEFT, engine::KeyCode::LeftArrow},
        {SDLK_F13, engine::KeyCode::None},    {SDLK_CAPSLOCK, engine::KeyCode::None},
    };
    for (const Case& c : cases) EXPECT_EQ(app::KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

}  // namespace
