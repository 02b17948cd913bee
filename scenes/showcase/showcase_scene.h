#pragma once
// A scene of the engine alone: every kind of mesh, a fountain of particles, a route line, a
// dynamic strip, a world-space sign and an overlay with a button, a slider and filled images.
// The window tests and the render benchmark use it; its layout constants are what they aim at.
namespace engine {
class World;
class SceneRegistry;
}  // namespace engine

namespace scenes {

inline constexpr const char* kShowcaseSceneName = "Showcase";

// Overlay layout at the kit's reference resolution (1280 x 720, pixels from the bottom-left);
// the canvas scales with the screen, so at another size every value scales alike.
struct ShowcaseLayout {
    // The "Paint" button.
    static constexpr float kButtonX = 40, kButtonY = 40, kButtonW = 220, kButtonH = 80;
    // The slider and the range its handle travels (the slide area is inset by the handle).
    static constexpr float kSliderX = 440, kSliderY = 60, kSliderW = 400, kSliderH = 40;
    static constexpr float kSlideInset = 15;
    static constexpr float kSliderStart = 0.35f;
    // The horizontal fill bar that shows the slider's value.
    static constexpr float kBarX = 40, kBarY = 630, kBarW = 400, kBarH = 40;
    static constexpr float kBarInset = 4;  // the fill sits inside the track by this much
    // The minimap: a top-down camera's picture, framed by a ring.
    static constexpr float kMapX = 1080, kMapY = 170, kMapSize = 180;
};

void BuildShowcaseScene(engine::World& world);
// Adds the showcase to a build list (under kShowcaseSceneName).
void RegisterShowcaseScene(engine::SceneRegistry& registry);

}  // namespace scenes
