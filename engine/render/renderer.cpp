/*
 * Draws a whole frame in layers: the 3D scene through the forward renderer or a plain pass, then
 * the canvas and the inspector through ImGui. RenderFrame also times itself and feeds the
 * inspector's history. While it runs, drawing_ points at the graphics system, which is how the
 * canvas's calls back into TextureFor turn texture ids into GL names. Init must succeed first, and
 * the window must outlive Shutdown, which deletes GL objects.
 */
#include "engine/render/renderer.h"

#include <SDL.h>
#include <time.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/window.h"

namespace engine {

namespace {
// Counts time this thread spent running, not time it slept or waited. One second and 500,000 ns
// come out as 1000.5 ms.
double ThreadCpuMilliseconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}
}  // namespace

Renderer::~Renderer() { Shutdown(); }

bool Renderer::Init(Window& window, const RendererOptions& options) {
    window_ = &window;
    ForwardRenderer::Options fo;
    fo.shadows = options.shadows;
    fo.shadowMapSize = options.shadowMapSize;
    fo.cacheStillShadows = options.cacheStillShadows;
    if (!forward_.Init(fo)) return false;
    if (!imgui_.Init(window)) {
        // ready_ is still false here, so Shutdown would do nothing later; the half that did start
        // has to be undone now.
        forward_.Shutdown();
        return false;
    }
    Application::SetGraphicsDeviceName(window.rendererName());
    ready_ = true;
    return true;
}

void Renderer::Shutdown() {
    // Makes a second call do nothing, as when the destructor follows an explicit Shutdown.
    if (!ready_) return;
    imgui_.Shutdown();
    textures_.Destroy();
    forward_.Shutdown();
    ready_ = false;
}

void Renderer::RenderFrame(GraphicsSystem& graphics) {
    if (!ready_ || !window_) return;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuMilliseconds();
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    if (plainPass_) plainPass_->Render(graphics, w, h);
    else forward_.Render(graphics, w, h);

    if (++frames_ % 120 == 0) textures_.Collect();
    // TextureFor finds textures through this pointer, so it is set before the canvas draws and
    // cleared after the frame; outside that span lookups give null.
    drawing_ = &graphics;
    imgui_.BeginFrame();
    if (World* world = graphics.world()) {
        const float displayW = ImGui::GetIO().DisplaySize.x;
        // ImGui lays out in window points while the canvas is sized in pixels. A window 1280
        // points wide with 2560 pixels gives 0.5; a zero width on either side falls back to 1.
        const float pointsPerPixel = w > 0 && displayW > 0 ? displayW / static_cast<float>(w) : 1.0f;
        canvas_.Draw(*world, *ImGui::GetBackgroundDrawList(), imgui_, w, h, this, pointsPerPixel);
        inspector_.Draw(*world, times_, forward_.stats());
    }
    // The canvas and inspector have only filled draw lists so far; this sends them to GL, over the
    // 3D picture.
    imgui_.EndFrame();
    drawing_ = nullptr;

    lastWallMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    lastCpuMs_ = ThreadCpuMilliseconds() - cpuStart;
    // Added after the inspector has drawn, so its graph ends with the frame before this one.
    times_.Add(pendingFrameMs_, static_cast<float>(lastCpuMs_));
}

bool Renderer::ProcessEvent(const SDL_Event& event) { return imgui_.ProcessEvent(event, inspector_.visible()); }

void* Renderer::TextureFor(int textureId) const {
    const GraphicsSystem::TextureEntry* e = drawing_ ? drawing_->FindTexture(textureId) : nullptr;
    if (!e) return nullptr;
    GLuint id = 0;
    // An entry's texture is preferred to its render target. With neither, the id stays 0 and the
    // caller gets a null pointer.
    if (e->texture) id = textures_.Get(e->texture);
    else if (e->target) id = forward_.TextureOf(*e->target);
    return reinterpret_cast<void*>(static_cast<uintptr_t>(id));
}

bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    if (!ready_ || !window_) return false;
    width = window_->drawableWidth();
    height = window_->drawableHeight();
    if (width <= 0 || height <= 0) return false;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The back buffer's contents are undefined after a swap, so call this between RenderFrame and
    // the swap.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's first row is the bottom one; image files start at the top.
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> row(stride);
    // Swaps rows from the outside in. With 5 rows, 0 trades with 4 and 1 with 3, and the middle
    // row stays where it is.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + static_cast<size_t>(y) * stride;
        uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * stride;
        std::copy(a, a + stride, row.data());
        std::copy(b, b + stride, a);
        std::copy(row.data(), row.data() + stride, b);
    }
    // The window's alpha is whatever blending left; a picture file wants it opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace engine
