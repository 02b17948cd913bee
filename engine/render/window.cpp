/*
 * Opens an SDL window with an OpenGL 3.3 core context and takes both down again. Open sets the
 * context attributes, creates the window and then the context, checks the version and applies
 * vsync; a failure after SDL has started goes through Close, so no half-built window stays behind.
 * The other methods work on window_ or context_ and do nothing, or return zero or false, while it
 * is null.
 */
#include "engine/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/log.h"

namespace engine {

Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& options) {
    // A window that is already open is kept as it is, and the new options are ignored.
    if (window_) return true;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(Log::Str("Could not start the video system: ", SDL_GetError()));
        return false;
    }
    sdlStarted_ = true;
    // SDL uses these attributes while it creates the window and the context, so they must be set
    // before either exists.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // Touch screens deliver fingers as their own events; no synthetic mouse on top of them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    // Width and height fall back separately: 0 by 600 opens at 1280 by 600.
    const int w = options.width > 0 ? options.width : 1280;
    const int h = options.height > 0 ? options.height : 720;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        Log::Error(Log::Str("Could not open a window: ", SDL_GetError()));
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::Error(Log::Str("Could not create an OpenGL 3.3 core context: ", SDL_GetError()));
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The version is major times ten plus minor, so 3.3 reads as 33. The query needs a current
    // context, hence the call just before it.
    if (epoxy_gl_version() < 33) {
        Log::Error(Log::Str("OpenGL 3.3 is needed; this driver offers ", epoxy_gl_version() / 10, ".",
                            epoxy_gl_version() % 10));
        Close();
        return false;
    }
    SetVsync(options.vsync);
    // The window was created in this mode already; the flag is what SetFullscreen later compares
    // with.
    fullscreen_ = options.fullscreen;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString can return null, and a std::string can't be built from that.
    rendererName_ = renderer ? renderer : "OpenGL";
    Log::Info(Log::Str("OpenGL ", version ? version : "?", " on ", rendererName_));
    return true;
}

bool Window::SetVsync(bool on) {
    if (!context_) return false;
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) == 0) return true;
    // Some virtual displays refuse it; frames then run at the loop's own pace. Said once.
    if (!vsyncRefusedLogged_) Log::Info(Log::Str("Vertical sync not available: ", SDL_GetError()));
    vsyncRefusedLogged_ = true;
    return false;
}

// The context goes before the window it belongs to. Nulling both pointers makes a repeated call,
// such as the destructor's after an explicit Close, skip the deletes, and lets Open run again.
void Window::Close() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    // The video system stays up for the rest of the process: shutting it down closes the
    // display connection, which unloads the GL driver and orphans what the driver still holds
    // (and a second window would load it all again).
    sdlStarted_ = false;
}

void Window::SetFullscreen(bool fullscreen) {
    if (!window_ || fullscreen == fullscreen_) return;
    // fullscreen_ changes only when the switch succeeds, so after a failure ToggleFullscreen tries
    // the same switch again.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(Log::Str("Could not change the fullscreen mode: ", SDL_GetError()));
        return;
    }
    fullscreen_ = fullscreen;
}

// SDL is asked on each call, so a resize needs no cached size to be updated.
int Window::drawableWidth() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace engine
