/*
 * Assembles the gameplay world in one pass, in dependency order, with each step passing its
 * returned handles to later ones. The city goes down first because its places feed the vehicles,
 * the player and the managers. The HUD precedes the vehicles, which take its buttons as they are
 * built. The managers are wired once all of these exist.
 */
#include "scenes/gameplay/gameplay_scene.h"

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "scenes/bike_test/bike_builder.h"
#include "scenes/common/kit.h"
#include "scenes/gameplay/city_builder.h"
#include "scenes/gameplay/gameplay_extras.h"
#include "scenes/gameplay/gameplay_hud.h"
#include "scenes/gameplay/gameplay_orders.h"

namespace scenes {

using namespace engine;

void BuildGameplayScene(World& world) {
    kit::AddDaylight(world, {.fogStart = 90, .fogEnd = 260});
    bike_test::NameBikeLayer(world);

    GameObject* city = kit::Node(world, "City", nullptr);
    const kit::TownMaterials materials;
    gameplay::BuildGround(world, city->transform(), materials);
    gameplay::BuildBlocks(world, city->transform());
    const gameplay::CityPlaces places = gameplay::BuildPlaces(world, city->transform());

    const gameplay::GameplayHud hud = gameplay::BuildGameplayHud(world);
    const gameplay::Vehicles vehicles = gameplay::BuildVehicles(world, places, hud);
    const gameplay::PlayerParts player = gameplay::BuildPlayer(world, places);
    // BuildPlayer takes no HUD, so the two are joined here, once the controller exists.
    gameplay::ConnectHudToPlayer(hud, player.controller);
    gameplay::WireManagers(world, places, vehicles, player, hud);
    gameplay::BuildOrders(world, places, vehicles, player, hud);
    gameplay::BuildExtras(world, places, player, hud);
}

void RegisterGameplayScene(SceneRegistry& registry) { registry.Add(kGameplaySceneName, BuildGameplayScene); }

}  // namespace scenes
