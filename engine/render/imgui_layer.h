#pragma once
// Dear ImGui on the window: the platform and OpenGL back ends, and the DejaVu fonts the canvas
// and the inspector draw with. The canvas picks the atlas size nearest above the pixel size it
// needs so large text stays sharp.
#include <array>
#include <string>

union SDL_Event;
struct ImFont;
struct ImDrawList;

namespace engine {

class Window;

class ImGuiLayer {
public:
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // The font file to draw with, before Init (tests point it elsewhere). A file that is missing
    // or unusable (empty, not a font, truncated, a folder) gives the built-in font and one warning.
    void setFontPath(std::string path) { fontPath_ = std::move(path); }

    bool Init(Window& window);
    // Fonts and a context with no window or device, for checking what the canvas draws.
    bool InitWithoutWindow(float width, float height);
    void Shutdown();
    bool initialized() const { return initialized_; }

    // Feeds an event to ImGui; true when ImGui wants the mouse or keyboard for itself (the
    // inspector is under the pointer or a field is being edited).
    bool ProcessEvent(const SDL_Event& event, bool inspectorOpen);
    void BeginFrame();
    void EndFrame();  // builds the draw data and draws it into the current framebuffer

    ImFont* uiFont() const { return uiFont_; }
    // The canvas font rasterised at no less than `pixelSize` (the largest one beyond it).
    ImFont* CanvasFont(float pixelSize) const;

private:
    static constexpr std::array<float, 4> kCanvasSizes = {18, 36, 72, 128};
    bool LoadFonts();
    std::string ReadFontFile();  // "" when fontData_ holds a usable font, else why not
    bool initialized_ = false;
    bool headless_ = false;
    // The pointer as the window's events told it. The back end asks SDL for the device state,
    // which on a display without a window manager (and for injected events) is not where the
    // events say; on a desktop both agree.
    bool haveEventMouse_ = false;
    float eventMouseX_ = 0, eventMouseY_ = 0;
    std::string fontPath_ = kFontPath;
    std::string fontData_;  // the font file, kept for the atlas, which only points at it
    ImFont* uiFont_ = nullptr;
    std::array<ImFont*, kCanvasSizes.size()> canvasFonts_{};
};

}  // namespace engine
