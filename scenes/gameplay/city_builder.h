#pragma once
// The pieces of the "Gameplay" builder, one file each: the ground and wall (city_ground.cpp),
// the blocks (city_blocks.cpp), the places of the orders, the fuel stations and the stop points
// (city_places.cpp), the vehicles (gameplay_vehicles.cpp), the on-foot player and the phone
// (gameplay_player.cpp) and the managers that tie them to the HUD (gameplay_wiring.cpp). Each
// returns what the later pieces wire, so the scene reads as the list of them in
// gameplay_scene.cpp.
#include <array>
#include <vector>

#include "scenes/common/palette.h"
#include "scenes/common/prefabs.h"
#include "scenes/gameplay/city_layout.h"
#include "scenes/gameplay/gameplay_hud.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class MinimapCamera;
class MinimapItem;
class MinimapRoute;
class NavMeshPathLine;
class Rigidbody;
class Transform;
class VehicleController;
class World;
}  // namespace engine

namespace Torvik_Pro {
class BikeInputProvider;
class TorvikBikeControllerPro;
}  // namespace Torvik_Pro

class BikeData;
class ThirdPersonController;
class VanData;

namespace scenes::gameplay {

// ---- the city ----
void BuildGround(engine::World& world, engine::Transform* city, const kit::TownMaterials& materials);
void BuildBlocks(engine::World& world, engine::Transform* city);

// An arrow hovering over something, pointing down at it (shown by the order steps).
engine::GameObject* BuildArrow(engine::World& world, const char* name, engine::Transform* parent,
                               const engine::Vector3& local, const engine::Color& colour, float size = 1);

// ---- the places of the orders (each hidden until its order step shows it) ----
struct RestaurantPlace {
    engine::GameObject* building = nullptr;  // always there
    engine::GameObject* pickup = nullptr;    // the pickup point: the cook's zone is its own trigger
    kit::PersonParts cook;
    engine::GameObject* cookFoodBag = nullptr;  // in the cook's hands
    engine::GameObject* cookArrow = nullptr;
    engine::GameObject* triggerParticle = nullptr;  // the glowing ring of the pickup spot
    engine::Transform* walkTarget = nullptr;        // the cook walks in here; its rotation is the last facing
    engine::GameObject* area = nullptr;             // on the street in front; its scale sizes its trigger
    engine::Transform* pickPointArrow = nullptr;    // the on-foot target beside the cook
    engine::Transform* destination = nullptr;       // the minimap route's end
};
struct CustomerPlace {
    engine::GameObject* building = nullptr;
    engine::GameObject* deliverPoint = nullptr;  // the customer and the zone
    engine::GameObject* zone = nullptr;          // the customer's zone, a trigger of its own object
    kit::PersonParts customer;
    engine::GameObject* customerFoodBag = nullptr;  // shown in the customer's hands at the hand-over
    engine::GameObject* customerArrow = nullptr;
    engine::Transform* walkTarget = nullptr;
    engine::GameObject* area = nullptr;
    engine::Transform* deliverArrow = nullptr;  // the on-foot target beside the customer
    engine::Transform* destination = nullptr;
};
struct MissionPlaces {
    engine::GameObject* root = nullptr;  // the mission root, hidden until its order runs
    RestaurantPlace restaurant;
    CustomerPlace customer;
    engine::GameObject* deliverPointingArrow = nullptr;  // leads to the customer's area
};
struct FuelPlace {
    engine::GameObject* station = nullptr;
    engine::GameObject* zone = nullptr;  // the pump zone (a trigger of its own object)
    engine::Transform* pump = nullptr;   // what the low-fuel markers point at
};
struct CityPlaces {
    std::array<MissionPlaces, kOrderCount> missions{};
    std::array<FuelPlace, 2> fuel{};
    std::vector<engine::GameObject*> stopPoints;  // the first is out, each hands over to the next
    engine::Transform* vehicleStart = nullptr;
    engine::Transform* dummyPoint = nullptr;  // the order route is reset to it
};
CityPlaces BuildPlaces(engine::World& world, engine::Transform* city);

// ---- the vehicles ----
struct BikeParts {
    engine::GameObject* root = nullptr;
    Torvik_Pro::TorvikBikeControllerPro* controller = nullptr;
    Torvik_Pro::BikeInputProvider* input = nullptr;
    BikeData* data = nullptr;
    engine::GameObject* bag = nullptr;  // the food bag on the back, with its lid, food and zone
};
struct VanParts {
    engine::GameObject* root = nullptr;
    engine::VehicleController* controller = nullptr;
    VanData* data = nullptr;
    engine::GameObject* rearDoors = nullptr;  // the two doors and their zone
};
struct Vehicles {
    std::vector<BikeParts> bikes;  // vehicle indices 0-6
    std::vector<VanParts> vans;    // 7 and 8
    engine::GameObject* bikeThirdPersonCamera = nullptr;  // the bikes' chase view
    engine::MinimapCamera* bikeThirdPersonMinimap = nullptr;
    engine::Camera* vanCamera = nullptr;
    engine::MinimapCamera* vanMinimap = nullptr;
    engine::Transform* mobileCameraPosition = nullptr;  // the van phone's driver-view holder
    engine::GameObject* trafficSpawner = nullptr;       // kept at the equipped vehicle by the hub
};
struct VehicleRow {
    const char* name;
    int price;
};
// The shop's nine rows, by vehicle index.
extern const std::array<VehicleRow, kShopRowCount> kVehicleRows;
Vehicles BuildVehicles(engine::World& world, const CityPlaces& places, const GameplayHud& hud);

// ---- the on-foot player and the phone ----
struct PlayerParts {
    engine::GameObject* player = nullptr;
    ThirdPersonController* controller = nullptr;
    engine::GameObject* camera = nullptr;  // the on-foot follow camera
    engine::MinimapItem* minimapItem = nullptr;
    engine::MinimapCamera* minimap = nullptr;
    engine::NavMeshPathLine* routeLine = nullptr;
    engine::MinimapRoute* minimapRoute = nullptr;
    engine::GameObject* phone = nullptr;  // its first child's first child is the screen
    engine::Canvas* phoneCanvas = nullptr;
};
PlayerParts BuildPlayer(engine::World& world, const CityPlaces& places);

// ---- the managers ----
void WireManagers(engine::World& world, const CityPlaces& places, const Vehicles& vehicles, const PlayerParts& player,
                  const GameplayHud& hud);

}  // namespace scenes::gameplay
