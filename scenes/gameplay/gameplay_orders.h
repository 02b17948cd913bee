#pragma once
// The orders of the "Gameplay" scene: the order cycle with its five phone pages, the
// restaurants' pickups and the customers' hand-overs on the city's places, the two order areas in
// front of each, the food bags of the bikes and the vans' rear doors, the order's status line on
// the HUD and the markers that lead a player to the restaurant and the customer (minimap icons,
// on-screen markers, the arrows over the people, the route lines). The people who hand the food
// over get a walking animation and a carry pose; so does the on-foot player.
#include <string>

#include "scenes/gameplay/city_builder.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class FoodDeliveryManager;

namespace scenes::gameplay {

// The scene's order cycle, wired to everything above. Runs after WireManagers.
FoodDeliveryManager* BuildOrders(engine::World& world, const CityPlaces& places, const Vehicles& vehicles,
                                 const PlayerParts& player, const GameplayHud& hud);

// "BurgerBar" -> "Burger Bar": the places' names as the phone shows them.
std::string DisplayName(const char* placeName);

// ---- pieces of BuildOrders, one file each ----

// A person's animator gets "Idle" and "Walk" on its base layer and a carry pose on layer 1,
// whose weight starts at `carrying`. A person the game walks plays "Walk" when told; one that
// `walksBySpeed` walks while its "Speed" float is above 0.3 m/s.
void GiveWalkAndCarry(engine::Animator& animator, bool carrying, bool walksBySpeed = false);

// The phone's pages and notices on its screen, written into the cycle's records.
void BuildPhonePages(engine::World& world, FoodDeliveryManager& orders, const PlayerParts& player,
                     const GameplayHud& hud);

// The HUD's status line and countdown, the order badge and the on-screen markers.
void BuildOrderHud(engine::World& world, FoodDeliveryManager& orders, const CityPlaces& places, const GameplayHud& hud);

}  // namespace scenes::gameplay
