// The gameplay HUD's canvas and its hub. The pieces are drawn in the order they are built: the
// low-fuel markers and the three mode HUDs at the bottom, then the top bar, the action buttons,
// the hints and the pop-ups; over everything, on a canvas of their own, the fade, the pause
// panel and the loading panel.
#include "scenes/gameplay/gameplay_hud.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/packages/minimap_camera.h"
#include "engine/packages/minimap_renderer.h"
#include "engine/packages/navigation_marker_element.h"
#include "engine/packages/navigation_marker_system.h"
#include "game/Scripts/on_foot_joystick.h"
#include "game/Scripts/third_person_controller.h"
#include "game/Scripts/ui_manager.h"
#include "scenes/common/kit.h"

namespace scenes::gameplay {

using namespace engine;

namespace {

constexpr int kFuelMarkerCount = 2;  // one per fuel station

// Arrows to the pumps, shown by the low-fuel alert; off until then.
void BuildFuelMarkers(World& world, Transform* canvas, GameplayHud& hud) {
    hud.navigationSystem = canvas->gameObject()->AddComponent<NavigationMarkerSystem>();
    // The widest marker ("Customer" on its strip) stays whole at the screen's edge on a large
    // screen too.
    hud.navigationSystem->edgePadding = 96;
    GameObject* markers = kit::Element(world, "FuelMarkers", canvas, kit::Stretched());
    for (int i = 0; i < kFuelMarkerCount; ++i) {
        Image* arrow = kit::Panel(world, "FuelMarker_" + std::to_string(i), markers->transform(), kit::Centred(64, 40),
                                  kit::colour::kWarning);
        arrow->setRaycastTarget(false);
        kit::Label(world, "Label", arrow->transform(), kit::Inset(0), "FUEL", {20, kit::colour::kTextDark});
        auto* marker = arrow->gameObject()->AddComponent<NavigationMarker>();
        marker->system = hud.navigationSystem;
        marker->worldOffset = {0, 3, 0};
        marker->setEnabled(false);
        hud.fuelMarkers.push_back(marker);
    }
}

// Coins, the video reward, the minimap and the pause button.
void BuildTopBar(World& world, Transform* canvas, UIManager& ui) {
    GameObject* bar = kit::Element(world, "TopBar", canvas, kit::Stretched());
    Transform* t = bar->transform();
    Image* coins = kit::Panel(world, "Coins", t, kit::TopLeft(20, -16, 220, 60), kit::colour::kPanel);
    kit::Label(world, "Caption", coins->transform(), kit::Pinned(kit::anchor::kLeft, 14, 0, 80, 40), "Coins",
               {20, kit::colour::kTextHint, TextAnchor::MiddleLeft});
    ui.cash1 = kit::Label(world, "Cash", coins->transform(), kit::Pinned(kit::anchor::kRight, -14, 0, 120, 44), "0",
                          {30, kit::colour::kWarning, TextAnchor::MiddleRight});

    const kit::ButtonStyle reward{{0.16f, 0.5f, 0.24f, 0.9f}, {22, kit::colour::kText}};
    Button* video = kit::TextButton(world, "RewardButton", t, kit::TopLeft(250, -16, 170, 60), "Video +250", reward,
                                    &ui, &UIManager::GiveReward);
    video->onClick.AddPersistentListener(&ui, &UIManager::PopSound);

    // White: the picture of the minimap camera is drawn untinted.
    Image* map = kit::Panel(world, "Minimap", t, kit::TopLeft(20, -88, 200, 200), Color::white());
    map->setRaycastTarget(false);
    ui.miniMapRenderer = map->gameObject()->AddComponent<MinimapRenderer>();

    Button* pause = kit::TextButton(world, "PauseButton", t, kit::Pinned(kit::anchor::kTopRight, -20, -16, 120, 60),
                                    "Pause", {}, &ui, &UIManager::PauseGame);
    pause->onClick.AddPersistentListener(&ui, &UIManager::PopSound);
}

}  // namespace

GameplayHud BuildGameplayHud(World& world) {
    GameplayHud hud;
    GameObject* canvas = kit::ScreenCanvas(world, "HUD");
    hud.ui = canvas->AddComponent<UIManager>();
    Transform* c = canvas->transform();
    BuildFuelMarkers(world, c, hud);
    hud_detail::BuildModeControls(world, c, hud);
    BuildTopBar(world, c, *hud.ui);
    hud_detail::BuildActions(world, c, hud);
    hud_detail::BuildHints(world, c, hud);
    hud_detail::BuildPopups(world, c, hud);
    // On a canvas of their own above the HUD, so nothing added to the HUD later covers them.
    GameObject* overlay = kit::ScreenCanvas(world, "HUDOverlay", {.sortingOrder = 20});
    hud_detail::BuildOverlays(world, overlay->transform(), *hud.ui);
    return hud;
}

void ConnectHudToPlayer(const GameplayHud& hud, ThirdPersonController* walker) {
    if (hud.joystick) hud.joystick->character = walker;
}

}  // namespace scenes::gameplay
