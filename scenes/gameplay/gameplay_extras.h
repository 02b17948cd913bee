#pragma once
// The gameplay scene's extras, built after the managers: the on-foot follow camera and its drag
// area, the fuel pumps' and stop points' zones, the refuel panel and the refill-by-video
// control of an empty tank, the vehicle shop panel with its rows, the low-balance and
// congratulation panels and the shop button (gameplay_extras_shop.cpp), the tutorial hands on
// the HUD's hints, the performance overlay, and the ad manager when the scene was started
// without the first scene's (gameplay_extras_ads.cpp). The panels go under the HUD canvas,
// above the HUD's own elements.
#include "scenes/gameplay/city_builder.h"

namespace scenes::gameplay {

void BuildExtras(engine::World& world, const CityPlaces& places, const PlayerParts& player, const GameplayHud& hud);

// ---- pieces (one file each) ----
// The shop panel, its rows wired into the scene's ShopManager, the congratulation and
// low-balance panels and the on-foot shop button.
void BuildShopPanel(engine::World& world, const GameplayHud& hud);
// The refuel panel at the pumps and the refill-by-video offer while the tank is empty.
void BuildFuelPanels(engine::World& world, const GameplayHud& hud);
// The ad manager of the first scene, when the scene was started without one.
void BuildAdsWhenAlone(engine::World& world);

// The look the extras' panels share.
namespace extras_style {
inline constexpr kit::Color kPanelFill{0.07f, 0.09f, 0.15f, 0.94f};
inline constexpr kit::Color kCardFill{0.13f, 0.17f, 0.26f, 1};
inline constexpr kit::Color kBuyFill{0.16f, 0.55f, 0.25f, 1};
inline constexpr kit::Color kVideoFill{0.75f, 0.45f, 0.1f, 1};
inline constexpr kit::Color kCloseFill{0.45f, 0.15f, 0.15f, 1};
}  // namespace extras_style

}  // namespace scenes::gameplay
