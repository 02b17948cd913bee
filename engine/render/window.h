#pragma once
// The desktop window and its OpenGL 3.3 core context (SDL2 for the window, libepoxy for the
// function pointers). One per process.
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Rider";
    int width = 1280;   // pixels of a windowed window
    int height = 720;
    bool fullscreen = false;  // desktop-sized, borderless
    bool resizable = true;
    bool vsync = false;
    bool hidden = false;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False, with an error logged, when SDL, the window or the context can't be made.
    bool Open(const WindowOptions& options);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Waits for the display's refresh at each swap; false where the display does not offer it.
    bool SetVsync(bool on);
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool fullscreen() const { return fullscreen_; }

    // Drawable size in pixels (differs from the window size on high-density screens).
    int drawableWidth() const;
    int drawableHeight() const;
    void Swap();

    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }
    const std::string& rendererName() const { return rendererName_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool sdlStarted_ = false;
    bool vsyncRefusedLogged_ = false;
    std::string rendererName_;
};

}  // namespace engine
