// The loading screen every step of the menu's chain runs behind: a cycling picture of the city
// at three times of day, the "Loading" title and the bar.
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/graphics_system.h"
#include "engine/graphics/texture2d.h"
#include "game/Scripts/main_menu_manager.h"
#include "game/Scripts/screen_background_changer.h"
#include "scenes/menu/menu_builder.h"

namespace scenes::menu {

using namespace engine;
namespace anchor = kit::anchor;

namespace {

// Paints three city pictures in code while the menu is built and sets up the loading panel that
// cycles through them. A palette holds the colours of one picture; Skyline combines it with a seed
// into a pixel buffer, converting each colour on the way, and returns a texture.
// BuildLoadingScreen wraps the textures as sprites for the background changer, then stores the
// panel and the bar's fill in the menu manager and leaves the panel hidden.
struct Palette {
    // The palettes are filled by position, so changing this order silently swaps colours in all
    // three pictures.
    Color skyTop, skyBottom, sun, far, near, window;
};

// Clamps each channel to 0..1 before scaling, since a larger value would not fit a byte, and
// rounds to nearest: 0.45 gives 114.75, stored as 115. The colour's own alpha is ignored and the
// pixel is opaque.
Color32 ToPixel(const Color& c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

// A skyline picture: a sky gradient with a soft-edged sun, and two rows of blocks whose heights
// come from a fixed pseudo-random sequence, the near row with rows of windows.
std::shared_ptr<Texture2D> Skyline(const Palette& p, uint32_t seed) {
    constexpr int kW = 480, kH = 270;
    auto tex = std::make_shared<Texture2D>(kW, kH);
    std::vector<Color32> pixels(static_cast<size_t>(kW * kH));
    // Gives one height per pixel column, equal across a block. The seed is taken by value, so the
    // same seed gives the same skyline again.
    auto heights = [&](int blockWidth, int low, int high, uint32_t s) {
        std::vector<int> h(static_cast<size_t>(kW));
        for (int x = 0; x < kW; x += blockWidth) {
            // Unsigned arithmetic wraps by definition, which this generator relies on. The low
            // bits of such a sequence repeat quickly, so the next line shifts eight of them away.
            s = s * 1664525u + 1013904223u;
            // The result runs from low to high - 1, and high must be greater than low or the
            // remainder divides by zero. With seed 17 the first far block gets 75 + 38 = 113.
            const int v = low + static_cast<int>((s >> 8) % static_cast<uint32_t>(high - low));
            // The bound cuts the last block at the picture's edge: blocks of 33 leave only 18
            // columns for the fifteenth.
            for (int i = x; i < std::min(kW, x + blockWidth); ++i) h[static_cast<size_t>(i)] = v;
        }
        return h;
    };
    const std::vector<int> far = heights(33, 75, 165, seed);
    const std::vector<int> near = heights(51, 38, 105, seed * 7 + 3);
    // Row 0 is the bottom of the picture. Each pixel is painted back to front, sky, sun, far row,
    // near row, window, and the later layer replaces the earlier one.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float t = static_cast<float>(y) / kH;
            Color c = Color::Lerp(p.skyBottom, p.skyTop, t);
            const float dx = static_cast<float>(x - 345), dy = static_cast<float>(y - 150);
            const float edge = std::sqrt(dx * dx + dy * dy) - 33;  // pixels outside the disc
            // Blends across one pixel at the rim: edge -0.5 is all sun, 0 is half and half, 0.5 is
            // all sky. Elsewhere the factor leaves 0..1, so this counts on Lerp clamping it.
            c = Color::Lerp(p.sun, c, edge + 0.5f);
            if (y < far[static_cast<size_t>(x)]) c = p.far;
            if (y < near[static_cast<size_t>(x)]) {
                c = p.near;
                // Windows: 4 x 6 pixels on a 10 x 14 grid, whole ones only, off the roof line.
                const int windowTop = y - y % 14 + 10;
                // windowTop is the first row above the window, the same for all its rows: y = 20
                // gives 20 - 6 + 10 = 24. Under a roof at 38 that passes, as 24 < 34, but the next
                // row of windows ends at 38 and is dropped.
                const bool window = x % 10 >= 3 && x % 10 < 7 && y % 14 >= 4 && y % 14 < 10 &&
                                    windowTop < near[static_cast<size_t>(x)] - 4 && y > 6;
                if (window) c = p.window;
            }
            pixels[static_cast<size_t>(y * kW + x)] = ToPixel(c);
        }
    tex->SetPixels(pixels);
    return tex;
}

}  // namespace

void BuildLoadingScreen(World& world, const MenuCanvas& canvases, MainMenuManager& menu) {
    Image* screen = kit::Panel(world, "LoadingPanel", canvases.overlayCanvas, kit::Stretched(), Color::white());
    menu.loadingPanel = screen->gameObject();
    auto* changer = screen->gameObject()->AddComponent<ScreenBackgroundChanger>();
    changer->backgroundImage = screen;
    changer->changeInterval = 1.5f;
    GraphicsSystem& graphics = world.GetSystem<GraphicsSystem>();
    const std::array<Palette, 3> palettes{{
        {{0.45f, 0.7f, 0.95f, 1}, {0.85f, 0.92f, 1, 1}, {1, 0.95f, 0.7f, 1}, {0.55f, 0.65f, 0.8f, 1},
         {0.25f, 0.3f, 0.42f, 1}, {0.55f, 0.7f, 0.85f, 1}},
        {{0.45f, 0.3f, 0.6f, 1}, {1, 0.6f, 0.35f, 1}, {1, 0.85f, 0.4f, 1}, {0.5f, 0.3f, 0.45f, 1},
         {0.2f, 0.12f, 0.22f, 1}, {1, 0.75f, 0.4f, 1}},
        {{0.03f, 0.05f, 0.15f, 1}, {0.12f, 0.18f, 0.38f, 1}, {0.95f, 0.95f, 0.85f, 1}, {0.15f, 0.2f, 0.35f, 1},
         {0.05f, 0.07f, 0.12f, 1}, {1, 0.85f, 0.45f, 1}},
    }};
    // The seeds come out as 17, 48 and 79, so the three pictures differ in their buildings as well
    // as their colours.
    for (size_t i = 0; i < palettes.size(); ++i)
        changer->backgroundImages.push_back(
            graphics.CreateSprite(Skyline(palettes[i], static_cast<uint32_t>(17 + i * 31)), "City" + std::to_string(i)));

    Transform* t = screen->transform();
    Image* band = kit::Panel(world, "Band", t, RectLayout{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 190}},
                             {0, 0, 0, 0.55f});
    band->setRaycastTarget(false);
    kit::Label(world, "Title", band->transform(), kit::Pinned(anchor::kTop, 0, -14, 600, 60), "Loading...", {44});
    kit::Label(world, "Tip", band->transform(), kit::Pinned(anchor::kTop, 0, -72, 1100, 36),
               "Tip: a delivery pays 150 coins. Watch the clock on your phone!", {24, kit::colour::kTextSoft});
    Image* track = kit::Panel(world, "Track", band->transform(), kit::Pinned(anchor::kBottom, 0, 30, 820, 34),
                              kit::colour::kTrack);
    track->setRaycastTarget(false);
    // Starts empty and fills from the left; the manager gets the image itself so that it can move
    // the bar.
    menu.loadingFiller = kit::FilledImage(world, "Filler", track->transform(), kit::Inset(5), style::kGold,
                                          {Image::FillMethod::Horizontal, Image::OriginHorizontal::Left, 0});
    screen->gameObject()->SetActive(false);
}

}  // namespace scenes::menu
