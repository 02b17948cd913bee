#pragma once
// Everything drawn in one frame of the window: the 3D cameras, the canvases over them and the
// inspector on top. Installed as the GraphicsSystem's frame renderer, so it runs at the render
// moment of the world's frame.
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/graphics/graphics_system.h"
#include "engine/render/canvas_drawer.h"
#include "engine/render/debug_inspector.h"
#include "engine/render/forward_renderer.h"
#include "engine/render/gpu_texture_cache.h"
#include "engine/render/imgui_layer.h"
#include "engine/render/plain_scene_pass.h"

union SDL_Event;

namespace engine {

class Window;

struct RendererOptions {
    bool shadows = true;
    int shadowMapSize = 1024;  // see ForwardRenderer::Options
    bool cacheStillShadows = true;
};

class Renderer final : public FrameRenderer, private CanvasTextureSource {
public:
    Renderer() = default;
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool Init(Window& window, const RendererOptions& options = {});
    void Shutdown();

    void RenderFrame(GraphicsSystem& graphics) override;

    // True when the inspector takes the event for itself.
    bool ProcessEvent(const SDL_Event& event);
    DebugInspector& inspector() { return inspector_; }
    // Frame-to-frame time of the main loop, for the inspector's graph.
    void RecordFrameTime(float milliseconds) { pendingFrameMs_ = milliseconds; }

    // The last RenderFrame (3D, canvas and inspector, up to the driver's queue): processor time
    // of this thread, and wall time, which also holds any wait on the driver.
    double lastCpuMilliseconds() const { return lastCpuMs_; }
    double lastWallMilliseconds() const { return lastWallMs_; }
    const RenderStats& stats() const { return forward_.stats(); }
    // Draws the 3D part of the next frames with `pass` instead of the forward renderer (the
    // canvas and inspector stay as they are); null goes back. Benchmarks measure the forward
    // renderer against the plain pass this way, frame about frame, in one window.
    void setPlainScenePass(PlainScenePass* pass) { plainPass_ = pass; }
    int canvasElementsDrawn() const { return canvas_.elementsDrawn(); }

    // Reads the finished frame from the back buffer, rows top first, RGBA.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;

private:
    void* TextureFor(int textureId) const override;

    Window* window_ = nullptr;
    GraphicsSystem* drawing_ = nullptr;  // during RenderFrame, for the canvas's texture lookups
    mutable GpuTextureCache textures_;
    int frames_ = 0;
    ForwardRenderer forward_;
    PlainScenePass* plainPass_ = nullptr;
    ImGuiLayer imgui_;
    CanvasDrawer canvas_;
    DebugInspector inspector_;
    FrameTimes times_;
    float pendingFrameMs_ = 0;
    double lastCpuMs_ = 0;
    double lastWallMs_ = 0;
    bool ready_ = false;
};

}  // namespace engine
