/*
 * Supplies the menu's shared interface pieces: buttons that pop when clicked, a side sheet, modal
 * windows, the coin sprite and the two canvases. The canvases come first, because the other
 * widgets are built under a transform the caller passes in. Sheet and ModalWindow return what the
 * caller needs to fill them and to show or hide them.
 */
#include <utility>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/graphics_system.h"
#include "engine/graphics/texture2d.h"
#include "game/Scripts/main_menu_manager.h"
#include "scenes/menu/menu_builder.h"

namespace scenes::menu {

using namespace engine;

kit::ButtonStyle Style(const Color& fill, int labelSize) { return {fill, {labelSize, kit::colour::kText}}; }

Button* MenuButton(World& world, std::string name, Transform* parent, const kit::RectLayout& rect,
                   std::string_view label, const Color& fill, MainMenuManager& menu, std::function<void()> onClick,
                   int labelSize) {
    // Without a handler the button is wired at run time by the component it belongs to.
    Button* b = onClick ? kit::TextButton(world, std::move(name), parent, rect, label, Style(fill, labelSize), &menu,
                                          std::move(onClick))
                        : kit::TextButton(world, std::move(name), parent, rect, label, Style(fill, labelSize));
    // Added outside the choice above, so a button wired later by its own component still makes the
    // sound.
    b->onClick.AddPersistentListener(&menu, &MainMenuManager::PopSound);
    return b;
}

GameObject* Sheet(World& world, Transform* panel, std::string_view title) {
    // Anchored to the whole left edge: the height follows the parent, which is why the size gives
    // 0 for it, and only the width is fixed.
    Image* sheet = kit::Panel(world, "Sheet", panel,
                              RectLayout{{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {style::kSheetWidth, 0}}, style::kSheet);
    kit::Panel(world, "Accent", sheet->transform(), RectLayout{{1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {6, 0}},
               kit::colour::kAccent)
        ->setRaycastTarget(false);
    kit::Label(world, "Title", sheet->transform(), kit::TopLeft(40, -92, 440, 60), title,
               {40, kit::colour::kText, TextAnchor::MiddleLeft});
    return sheet->gameObject();
}

// The window is a child of the dim layer, so toggling the first returned object hides or shows
// both; content goes under the second. Unlike the header strip, the dim layer is not taken out of
// raycasts.
Modal ModalWindow(World& world, std::string name, Transform* canvas, float width, float height,
                  std::string_view title) {
    Image* dim = kit::Panel(world, std::move(name), canvas, kit::Stretched(), style::kDim);
    Image* window = kit::Panel(world, "Window", dim->transform(), kit::Centred(width, height), style::kWindow);
    kit::Panel(world, "Header", window->transform(), RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 8}},
               kit::colour::kAccent)
        ->setRaycastTarget(false);
    kit::Label(world, "Title", window->transform(), kit::Pinned(kit::anchor::kTop, 0, -26, width - 120, 56), title,
               {38});
    dim->gameObject()->SetActive(false);
    return {dim->gameObject(), window->transform()};
}

SpriteRef CoinSprite(World& world) {
    return world.GetSystem<GraphicsSystem>().CreateSprite(Texture2D::Disc(64, 0.12f), "Coin");
}

MenuCanvas BuildMenuCanvases(World& world) {
    MenuCanvas c;
    c.canvas = kit::ScreenCanvas(world, "Menu", {.sortingOrder = 10})->transform();
    // The higher sorting order draws this canvas over the menu.
    c.overlayCanvas = kit::ScreenCanvas(world, "Overlay", {.sortingOrder = 20})->transform();
    return c;
}

}  // namespace scenes::menu
