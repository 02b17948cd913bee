/*
 * Sets up one ImGui context with its fonts, then carries SDL events and frames through it, either
 * on a window with the SDL and OpenGL back ends or headless with neither. Both ways of starting go
 * through LoadFonts, which falls back to the built-in font when the font file can't be used.
 * headless_ remembers which way was taken, so that BeginFrame, EndFrame and Shutdown leave the
 * back ends alone when there are none. BeginFrame and EndFrame must enclose whatever is drawn with
 * ImGui.
 */
#include "engine/render/imgui_layer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <span>

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/render/font_file.h"
#include "engine/render/window.h"

namespace engine {

std::string ImGuiLayer::ReadFontFile() {
    // Far above any font the game would draw with; a bigger file is not one.
    const FileReadOptions options{32u * 1024u * 1024u, false};
    std::string error;
    const FileReadStatus status = ReadSmallFile(fontPath_, options, fontData_, error);
    if (status == FileReadStatus::Missing) return "not found";
    if (status != FileReadStatus::Ok) return "unusable (" + DescribeReadFailure(status, options, error) + ")";
    std::string problem;
    const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(fontData_.data()), fontData_.size());
    if (!CheckFontData(bytes, problem)) return "unusable (" + problem + ")";
    return "";
}

bool ImGuiLayer::LoadFonts() {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // No layout file beside the binary, no log file: the inspector starts the same every time.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().WindowRounding = 4;

    if (const std::string problem = ReadFontFile(); !problem.empty()) {
        Log::Warning(Log::Str("Font ", fontPath_, " ", problem, "; using the built-in font"));
    } else {
        // Every size shares the one buffer this layer keeps; the atlas copies nothing.
        auto* bytes = reinterpret_cast<unsigned char*>(fontData_.data());
        // The 32 MiB limit given to ReadSmallFile is far below what an int holds, so the size
        // fits.
        const int size = static_cast<int>(fontData_.size());
        ImFontConfig cfg;
        // The bytes belong to fontData_. An atlas that owned them would free memory it did not
        // allocate, and once for each size added.
        cfg.FontDataOwnedByAtlas = false;
        cfg.OversampleH = 2;
        cfg.OversampleV = 1;
        uiFont_ = io.Fonts->AddFontFromMemoryTTF(bytes, size, 16, &cfg);
        for (size_t i = 0; i < kCanvasSizes.size(); ++i) {
            ImFontConfig c;
            c.FontDataOwnedByAtlas = false;
            c.OversampleH = 1;
            c.OversampleV = 1;
            canvasFonts_[i] = io.Fonts->AddFontFromMemoryTTF(bytes, size, kCanvasSizes[i], &c);
        }
        // Rasterising here rather than leaving it to the back end lets a failure still be answered
        // with the built-in font. Clear frees the fonts added above, so the pointers in
        // canvasFonts_ are dead until the fallback below replaces them; the null uiFont_ is what
        // leads there.
        if (!io.Fonts->Build()) {
            Log::Warning(Log::Str("Font ", fontPath_, " could not be rasterised; using the built-in font"));
            io.Fonts->Clear();
            uiFont_ = nullptr;
        }
    }
    if (!uiFont_) {
        fontData_.clear();
        uiFont_ = io.Fonts->AddFontDefault();
        // The canvas then gets this one font whatever pixel size it asks for.
        canvasFonts_.fill(uiFont_);
    }
    io.FontDefault = uiFont_;
    return true;
}

bool ImGuiLayer::InitWithoutWindow(float width, float height) {
    if (initialized_) return true;
    LoadFonts();
    ImGuiIO& io = ImGui::GetIO();
    // With no platform back end to report a window size, the caller's numbers stand in for it.
    io.DisplaySize = ImVec2(width, height);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // builds the atlas, as the device back end would
    headless_ = true;
    initialized_ = true;
    return true;
}

bool ImGuiLayer::Init(Window& window) {
    if (initialized_) return true;
    // Creates the ImGui context, which both back ends attach to, so it has to come first.
    LoadFonts();
    if (!ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext()) || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
        Log::Error("Could not start the interface drawing back end");
        ImGui::DestroyContext();
        return false;
    }
    headless_ = false;
    initialized_ = true;
    return true;
}

void ImGuiLayer::Shutdown() {
    if (!initialized_) return;
    // The back ends keep their state in the context, so they go before it, in the reverse of the
    // order they were started.
    if (!headless_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext();
    initialized_ = false;
}

bool ImGuiLayer::ProcessEvent(const SDL_Event& event, bool inspectorOpen) {
    if (!initialized_) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    // Noted before the inspector check below, so the pointer position stays current while the
    // inspector is closed.
    if (event.type == SDL_MOUSEMOTION) {
        eventMouseX_ = static_cast<float>(event.motion.x);
        eventMouseY_ = static_cast<float>(event.motion.y);
        haveEventMouse_ = true;
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        eventMouseX_ = static_cast<float>(event.button.x);
        eventMouseY_ = static_cast<float>(event.button.y);
        haveEventMouse_ = true;
    }
    // ImGui has seen the event by now, but with the inspector closed it never claims one from the
    // game.
    if (!inspectorOpen) return false;
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        // ImGui works these flags out in NewFrame, so the answer reflects the last frame begun,
        // not this event.
        case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
        default: return false;
    }
}

void ImGuiLayer::BeginFrame() {
    if (!headless_) {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGuiIO& io = ImGui::GetIO();
        // Placed between the back end's NewFrame and ImGui's, so it replaces the position the back
        // end may have set before ImGui reads it.
        if (haveEventMouse_) io.MousePos = ImVec2(eventMouseX_, eventMouseY_);
    } else {
        // Nothing measures time here, so each headless frame advances the clock by the same
        // sixtieth of a second.
        ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
    }
    ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
    ImGui::Render();
    // Headless frames still build their draw data in Render; they just aren't sent to a device.
    if (!headless_) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Takes the first size, in ascending order, that reaches 95% of the request, so a slight
// enlargement is preferred to a much bigger font. A request for 37 needs 35.15 and gets 36; 38
// needs 36.1 and gets 72; 200 is beyond them all and gets 128.
ImFont* ImGuiLayer::CanvasFont(float pixelSize) const {
    for (size_t i = 0; i < kCanvasSizes.size(); ++i)
        if (kCanvasSizes[i] >= pixelSize * 0.95f) return canvasFonts_[i];
    return canvasFonts_.back();
}

}  // namespace engine
