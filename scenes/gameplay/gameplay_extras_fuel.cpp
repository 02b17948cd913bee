// The refuel panel that a pump opens (fill up for coins, fill up after a video, close) and the
// refill-by-video control that shows wherever the tank runs dry.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/Scripts/empty_tank_offer.h"
#include "game/Scripts/ui_manager.h"
#include "scenes/common/kit.h"
#include "scenes/gameplay/gameplay_extras.h"

namespace scenes::gameplay {

using namespace engine;
namespace style = extras_style;

// Builds both controls under the hub's canvas and leaves each hidden, to be shown later through
// the pointer handed over here: the pump's panel through the hub's fuelPanel, the video button
// through EmptyTankOffer. Every button calls back into the hub. Without a hub it returns before
// anything is created.
void BuildFuelPanels(World& world, const GameplayHud& hud) {
    UIManager* ui = hud.ui;
    if (!ui) return;
    Transform* canvas = ui->transform();

    Image* panel = kit::Panel(world, "FuelPanel", canvas, kit::Centred(560, 300, -60, 40), style::kPanelFill);
    Transform* p = panel->transform();
    kit::Label(world, "Title", p, kit::TopLeft(0, -18, 560, 44), "Fuel pump", {32, kit::colour::kWarning});
    kit::Label(world, "Info", p, kit::TopLeft(0, -66, 560, 36), "Fill the tank to ride on.", {22});
    // The second button starts one width and one gap further right: 30 + 240 + 20 = 290, ending at
    // 530, which leaves the same 30 margin on the 560 wide panel.
    const kit::Stack buttons = kit::Stack::Right(kit::BottomLeft(30, 96, 240, 70), 20);
    kit::TextButton(world, "RefillWithCash", p, buttons[0], "Fill up: 5 coins", {style::kBuyFill, {22, kit::colour::kText}},
                    ui, &UIManager::FuelRefillWithCash);
    kit::TextButton(world, "RefillWithAd", p, buttons[1], "Fill up: watch video",
                    {style::kVideoFill, {22, kit::colour::kText}}, ui, &UIManager::FuelRefillWithAd);
    kit::TextButton(world, "Close", p, kit::Pinned(kit::anchor::kBottom, 0, 20, 200, 56), "Not now",
                    {style::kCloseFill, {22, kit::colour::kText}}, ui, &UIManager::CloseFuelPumpPanel);
    panel->gameObject()->SetActive(false);
    // World::Find skips hidden objects, so this pointer is how the hub reaches the panel.
    ui->fuelPanel = panel->gameObject();

    // Always there; the button inside shows while the tank is empty.
    GameObject* host = kit::Element(world, "EmptyTank", canvas, kit::Stretched());
    Button* offer = kit::TextButton(world, "RefillByVideo", host->transform(), kit::Pinned(kit::anchor::kTop, 0, -150, 460, 76),
                                    "Out of fuel! Watch a video to refill", {style::kVideoFill, {22, kit::colour::kText}},
                                    ui, &UIManager::FuelOnAd);
    // Only the button is switched off. Its host stays active, so the component added to it below
    // is not switched off along with the button it controls.
    offer->gameObject()->SetActive(false);
    host->AddComponent<EmptyTankOffer>()->offer = offer->gameObject();
}

}  // namespace scenes::gameplay
