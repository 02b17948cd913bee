#pragma once
// Draws the interface model (engine/ui) into a Dear ImGui draw list: world-space canvases first,
// then overlays by sorting order, each element in hierarchy order. Every element is drawn in its
// own space and its new vertices are then mapped to the screen (through the element's layout,
// the canvas and, for world-space canvases, the camera), so rotated, scaled and world-space
// elements need no special cases. World-space canvases draw over the 3D scene without depth.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_layout.h"

struct ImDrawList;
struct ImFont;

namespace engine {

class World;
class Canvas;
class Camera;
class Image;
class Text;
class ImGuiLayer;

// Turns a Sprite's texture handle into what the draw list binds; 0 draws a flat colour.
class CanvasTextureSource {
public:
    virtual ~CanvasTextureSource() = default;
    virtual void* TextureFor(int textureId) const = 0;
};

class CanvasDrawer {
public:
    // `pointsPerPixel` converts drawable pixels to the draw list's units (window points; they
    // differ on high-density screens).
    void Draw(World& world, ImDrawList& list, const ImGuiLayer& fonts, int screenWidth, int screenHeight,
              const CanvasTextureSource* textures, float pointsPerPixel = 1.0f);
    int elementsDrawn() const { return elements_; }

private:
    // Element space (y down, as ImGui draws) to screen pixels (y down), worked out once per
    // canvas so the per-vertex work is a few multiplies.
    struct Mapping {
        bool worldSpace = false;
        Vector2 overlayOffset;  // canvas space to screen: (p + offset) * scale
        float overlayScale = 1;
        Matrix4x4 canvasToClip;  // world-space: canvas plane -> camera clip space
        Rect viewport;           // world-space: the camera's pixel rect
        float screenHeight = 0;
        float pointsPerPixel = 1;
        Affine2 toCanvas;        // the element being drawn
        Vector2 Screen(Vector2 elementPoint) const;
    };

    void DrawCanvas(Canvas& canvas, ImDrawList& list, const ImGuiLayer& fonts, const CanvasTextureSource* textures);
    void DrawImage(const Image& image, const ElementLayout& layout, ImDrawList& list, const CanvasTextureSource* textures);
    void DrawText(const Text& text, const ElementLayout& layout, ImDrawList& list, const ImGuiLayer& fonts,
                  float pixelScale);
    void MapVertices(ImDrawList& list, int firstVertex, const Mapping& mapping) const;
    // Fan from `centre` over the part of `rect` swept from `startDeg` through `sweepDeg`.
    void AddRadialFill(ImDrawList& list, const Rect& rect, Vector2 centre, float startDeg, float sweepDeg,
                       uint32_t color, const Rect& uv);

    Mapping mapping_;
    int elements_ = 0;
    std::vector<std::pair<int, int>> lines_;  // byte ranges of the text being laid out
    std::vector<float> angles_;
};

}  // namespace engine
