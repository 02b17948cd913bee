// The places the orders go to: five restaurants with a cook at the door, five customers'
// houses with the customer outside, the two fuel stations and the stop points on the main road.
// Each restaurant and house building always stands; what an order step shows (the cook and
// the customer with their zones, the areas on the street in front, the arrows) sits under the
// order's mission root, hidden until the order cycle shows it.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/math/quaternion.h"
#include "scenes/common/kit.h"
#include "scenes/common/mesh_batch.h"
#include "scenes/gameplay/city_builder.h"

namespace scenes::gameplay {

using namespace engine;
using L = CityLayout;

namespace {

constexpr Color kRestaurantColours[kOrderCount] = {
    {0.86f, 0.2f, 0.16f, 1}, {0.95f, 0.62f, 0.12f, 1}, {0.2f, 0.55f, 0.3f, 1}, {0.9f, 0.45f, 0.1f, 1}, {0.2f, 0.4f, 0.75f, 1}};
constexpr Color kHouseColours[kOrderCount] = {
    {0.55f, 0.75f, 0.5f, 1}, {0.82f, 0.78f, 0.62f, 1}, {0.45f, 0.6f, 0.85f, 1}, {0.72f, 0.3f, 0.25f, 1}, {0.92f, 0.88f, 0.8f, 1}};
constexpr Color kPickupGlow{1.0f, 0.8f, 0.2f, 0.45f};
constexpr Color kDeliverGlow{0.3f, 0.9f, 0.45f, 0.45f};
constexpr Color kAreaMarker{1.0f, 0.85f, 0.2f, 0.16f};
constexpr Color kDeliverAreaMarker{0.3f, 0.95f, 0.5f, 0.16f};

// Local axes of a site: forward out of the door, right along the façade.
Quaternion Facing(float yaw) { return Quaternion::Euler(0, yaw, 0); }

// The area's trigger is a fixed box in the object's own units (0.555 x 0.739 x 0.798); its
// scale makes it this size in metres, so the box covers a lane in front of the door.
constexpr Vector3 kAreaUnitBox{0.5550665f, 0.738844f, 0.798291f};
constexpr Vector3 kAreaSize{9, 3, 8};  // along the street, up, across it

// Made in world coordinates, then put under `owner` (shown and hidden with it).
GameObject* Area(World& world, const char* name, Transform* owner, const Vector3& at, float yaw, const Color& marker) {
    GameObject* area = kit::Make(world, name)
                           .At(at + Vector3(0, kAreaSize.y * 0.5f, 0), Facing(yaw))
                           .Scale({kAreaSize.x / kAreaUnitBox.x, kAreaSize.y / kAreaUnitBox.y, kAreaSize.z / kAreaUnitBox.z});
    // The marker is the area's sibling, so the area's scale leaves it alone: a see-through slab
    // on the street that shows where to stop.
    GameObject* slab = kit::Make(world, std::string(name) + "Marker")
                           .At(at + Vector3(0, 0.05f, 0), Facing(yaw))
                           .Box({kAreaSize.x, 0.04f, kAreaSize.z}, kit::ZoneMarker(marker, "AreaMarker"));
    area->transform()->SetParent(owner, true);
    slab->transform()->SetParent(owner, true);
    return area;
}

GameObject* GlowRing(World& world, const char* name, Transform* parent, const Vector3& at, const Color& colour) {
    auto material = Material::Transparent(colour, name);
    material->unlit = true;
    return kit::Make(world, name, parent).At(at + Vector3(0, 0.06f, 0)).Mesh(MakeCylinderMesh(1.1f, 0.05f, 24), material);
}

// A place's building on its lot: walls, a coloured awning over the door, a sign above it.
GameObject* PlaceBuilding(World& world, Transform* parent, const std::string& name, const Site& site, float height,
                          const Color& colour, bool awning) {
    const Lot lot = LotOf(site);
    const Vector3 centre = LotCentre(lot);
    const float w = LotSize(lot, true) - 1.5f, d = LotSize(lot, false) - 1.5f;
    GameObject* building = kit::Node(world, name, parent, centre);
    kit::MeshBatch look;
    look.AddBox({0, height * 0.5f, 0}, {w, height, d}, colour);
    look.AddBox({0, height + 0.3f, 0}, {w + 0.4f, 0.6f, d + 0.4f}, {colour.r * 0.6f, colour.g * 0.6f, colour.b * 0.6f, 1});
    // Door, awning and sign on the front, in the door's frame.
    const Quaternion q = Facing(YawOf(site));
    const Vector3 front = DoorOf(site) - centre;
    look.AddBox(front + q * Vector3(0, 1.2f, 0.02f), {1.6f, 2.4f, 0.08f}, {0.25f, 0.18f, 0.12f, 1}, q);
    if (awning) {
        look.AddBox(front + q * Vector3(0, 3.1f, 0.9f), {5, 0.15f, 1.8f}, {0.95f, 0.95f, 0.9f, 1}, q);
        look.AddBox(front + q * Vector3(0, 3.0f, 1.8f), {5, 0.4f, 0.1f}, colour, q);
        look.AddBox(front + q * Vector3(0, 4.4f, 0.1f), {4, 1.0f, 0.2f}, {0.98f, 0.92f, 0.5f, 1}, q);
    } else {
        look.AddBox(front + q * Vector3(-2.2f, 1.7f, 0.03f), {1.4f, 1.2f, 0.06f}, {0.2f, 0.27f, 0.36f, 1}, q);
        look.AddBox(front + q * Vector3(2.2f, 1.7f, 0.03f), {1.4f, 1.2f, 0.06f}, {0.2f, 0.27f, 0.36f, 1}, q);
    }
    kit::Edit(*building).Mesh(look.Build(name), kit::BatchMaterial(name));
    kit::Make(world, "Walls", building->transform()).At({0, height * 0.5f, 0}).BoxCollider({w, height, d});
    return building;
}

// What a restaurant and a house share at the door: the person on the pavement with a bag for
// the hands, the arrow over them, the point they walk in to (turned to face the way in), the
// on-foot target beside them, and the area in the lane in front with the minimap route's end.
struct DoorStepLook {
    const char* person;
    kit::FigureLook figure;
    bool bagInHands;  // the cook holds it from the start; the customer once handed over
    const char* bag;
    const char* arrow;
    Color arrowColour;
    const char* walkTarget;
    const char* onFootTarget;
    const char* area;
    Color areaMarker;
    const char* destination;
};
struct DoorStep {
    kit::PersonParts person;
    GameObject* bag = nullptr;
    GameObject* arrow = nullptr;
    Transform* walkTarget = nullptr;
    Transform* onFootTarget = nullptr;
    GameObject* area = nullptr;
    Transform* destination = nullptr;
};

DoorStep BuildDoorStep(World& world, const Site& s, Transform* point, Transform* mission, const DoorStepLook& look) {
    DoorStep d;
    d.person = kit::Person(world, {.name = look.person, .parent = point, .look = look.figure});
    d.bag = kit::Make(world, look.bag, d.person.root->transform())
                .At({0, 0.95f, 0.32f})
                .Box({0.34f, 0.3f, 0.24f}, Material::Lit({0.85f, 0.35f, 0.15f, 1}, "FoodBag"));
    d.bag->SetActive(look.bagInHands);
    d.arrow = BuildArrow(world, look.arrow, point, {0, 2.6f, 0}, look.arrowColour, 0.6f);
    d.walkTarget = kit::Point(world, point, look.walkTarget, {0, 0, -1.9f}, {0, 180, 0});
    d.onFootTarget = kit::Point(world, point, look.onFootTarget, {0, 0, 1.4f});
    // The lane in front, where the vehicle is held while the player walks up.
    const Vector3 areaAt = InFrontOf(s, L::kPavement + 3.5f);
    d.area = Area(world, look.area, point, areaAt, YawOf(s), look.areaMarker);
    d.destination = kit::Point(world, mission, look.destination, areaAt);
    return d;
}

// The trigger round a person at the door, on the pavement in front of them.
void DoorZone(GameObject* zone) { kit::Edit(*zone).BoxCollider({3.2f, 2.4f, 2.6f}, {0, 1.2f, 0.4f}).Trigger(); }

RestaurantPlace Restaurant(World& world, Transform* buildings, Transform* mission, int i) {
    const Site& s = kRestaurants[static_cast<size_t>(i)];
    RestaurantPlace r;
    r.building = PlaceBuilding(world, buildings, std::string("Restaurant_") + s.name, s, 7, kRestaurantColours[i], true);
    // The pickup point: its own trigger round the cook on the pavement.
    r.pickup = kit::Make(world, std::string("Pickup_") + s.name, mission).At(InFrontOf(s, 1.4f), Facing(YawOf(s))).Inactive();
    DoorZone(r.pickup);
    const DoorStep d = BuildDoorStep(world, s, r.pickup->transform(), mission,
                                     {"Cook", kit::CookLook(), true, "CookFoodBag", "CookArrow", {1.0f, 0.8f, 0.1f, 1},
                                      "CookWalkTarget", "PickPointArrow", "RestaurantArea", kAreaMarker, "PickUpDestination"});
    r.cook = d.person;
    r.cookFoodBag = d.bag;
    r.cookArrow = d.arrow;
    r.triggerParticle = GlowRing(world, "TriggerParticle", r.pickup->transform(), {0, 0, 0.6f}, kPickupGlow);
    r.walkTarget = d.walkTarget;
    r.pickPointArrow = d.onFootTarget;
    r.area = d.area;
    r.destination = d.destination;
    return r;
}

CustomerPlace Customer(World& world, Transform* buildings, Transform* mission, int i) {
    const Site& s = kCustomers[static_cast<size_t>(i)];
    CustomerPlace c;
    c.building = PlaceBuilding(world, buildings, std::string("House_") + s.name, s, 6, kHouseColours[i], false);
    c.deliverPoint = kit::Make(world, std::string("Delivery_") + s.name, mission).At(InFrontOf(s, 1.4f), Facing(YawOf(s))).Inactive();
    c.zone = kit::Make(world, "CustomerZone", c.deliverPoint->transform());
    DoorZone(c.zone);
    const DoorStep d = BuildDoorStep(world, s, c.deliverPoint->transform(), mission,
                                     {"Customer", kit::TownsfolkLook(i), false, "CustomerFoodBag", "CustomerArrow",
                                      {0.3f, 0.95f, 0.45f, 1}, "CustomerWalkTarget", "DeliverArrow", "CustomerArea",
                                      kDeliverAreaMarker, "DeliverDestination"});
    c.customer = d.person;
    c.customerFoodBag = d.bag;
    c.customerArrow = d.arrow;
    GlowRing(world, "DeliverRing", c.zone->transform(), {0, 0, 0.6f}, kDeliverGlow);
    c.walkTarget = d.walkTarget;
    c.deliverArrow = d.onFootTarget;
    c.area = d.area;
    c.destination = d.destination;
    return c;
}

FuelPlace FuelStation(World& world, Transform* parent, const FuelSite& f) {
    FuelPlace p;
    const Vector3 centre = LotCentre(f.lot);
    const Quaternion q = Facing(Yaw(f.side));
    p.station = kit::Make(world, f.name, parent).At(centre, q);
    Transform* st = p.station->transform();
    kit::MeshBatch look;
    const float w = LotSize(f.lot, true), d = LotSize(f.lot, false);
    look.AddBox({0, 0.045f, 0}, {w, 0.03f, d}, {0.5f, 0.5f, 0.5f, 1});  // the forecourt
    look.AddBox({0, 0.1f, 0}, {5, 0.16f, 1.4f}, {0.8f, 0.8f, 0.78f, 1});  // the pump island
    for (float x : {-1.4f, 1.4f}) {
        look.AddBox({x, 0.95f, 0}, {0.7f, 1.6f, 0.5f}, {0.9f, 0.15f, 0.1f, 1});
        look.AddBox({x, 1.45f, 0.26f}, {0.5f, 0.3f, 0.02f}, {0.15f, 0.15f, 0.18f, 1});
    }
    // The canopy on four pillars, high enough for the vans.
    look.AddBox({0, 5.2f, 0}, {10, 0.5f, 8}, {0.95f, 0.95f, 0.95f, 1});
    look.AddBox({0, 4.85f, 0}, {10.1f, 0.25f, 8.1f}, {0.9f, 0.15f, 0.1f, 1});
    for (float x : {-4.5f, 4.5f})
        for (float z : {-3.5f, 3.5f}) {
            look.AddBox({x, 2.5f, z}, {0.35f, 5, 0.35f}, {0.85f, 0.85f, 0.85f, 1});
            kit::Make(world, "CanopyPillar", st).At({x, 2.5f, z}).BoxCollider({0.35f, 5, 0.35f});
        }
    // A kiosk at the back of the lot.
    look.AddBox({0, 1.6f, -d * 0.5f + 2.2f}, {7, 3.2f, 3.5f}, {0.92f, 0.9f, 0.82f, 1});
    kit::Make(world, "Kiosk", st).At({0, 1.6f, -d * 0.5f + 2.2f}).BoxCollider({7, 3.2f, 3.5f});
    kit::Edit(*p.station).Mesh(look.Build(f.name), kit::BatchMaterial(f.name));
    kit::Make(world, "PumpIsland", st).At({0, 0.5f, 0}).BoxCollider({5, 1, 1.4f});

    p.pump = kit::Point(world, st, "Pump", {0, 1, 0});
    // The zone: the lanes either side of the island, where a vehicle stops to fill up.
    p.zone = kit::Make(world, "PumpZone", st).At({0, 1.2f, 0}).BoxCollider({9, 2.4f, 7}).Trigger();
    kit::Make(world, "PumpZoneMarker", st)
        .At({0, 0.07f, 0})
        .Box({9, 0.02f, 7}, kit::ZoneMarker({0.95f, 0.3f, 0.2f, 0.14f}, "PumpZone"));
    return p;
}

// A stop line across the main road with a traffic light at the kerb; the trigger covers the
// whole road so no lane slips past.
GameObject* StopPoint(World& world, Transform* parent, int i, float x) {
    const float w = L::kMainRoadWidth;
    GameObject* stop = kit::Make(world, "StopPoint_" + std::to_string(i), parent).At({x, 1.5f, 0});
    kit::Edit(*stop).BoxCollider({2.5f, 3, w}).Trigger();
    kit::Make(world, "StopLine", stop->transform()).At({0, -1.5f + 0.025f, 0}).Box({0.6f, 0.01f, w}, Material::Lit({0.96f, 0.96f, 0.96f, 1}, "StopLine"));
    kit::MeshBatch light;
    const Vector3 pole{0, -1.5f, -w * 0.5f - 1.2f};
    light.AddCylinder(pole, 0.1f, 3.6f, {0.2f, 0.2f, 0.22f, 1}, 8);
    light.AddBox(pole + Vector3(0, 3.9f, 0), {0.35f, 0.9f, 0.35f}, {0.1f, 0.1f, 0.1f, 1});
    light.AddSphere(pole + Vector3(-0.18f, 4.15f, 0), 0.1f, {0.95f, 0.15f, 0.1f, 1}, 8);
    light.AddSphere(pole + Vector3(-0.18f, 3.65f, 0), 0.1f, {0.2f, 0.35f, 0.2f, 1}, 8);
    kit::Make(world, "TrafficLight", stop->transform()).Mesh(light.Build("TrafficLight"), kit::BatchMaterial("TrafficLight"));
    return stop;
}

// People standing about, so the streets are not empty while no order runs.
void Townsfolk(World& world, Transform* parent) {
    struct Spot {
        Vector3 at;
        float yaw;
    };
    const Spot spots[] = {{{-40, 0, -10.5f}, 20},  {{-8, 0, 10.5f}, 200},  {{10, 0, -45}, 90},   {{52, 0, 10}, 270},
                          {{-52, 0, 50}, 135},     {{44, 0, 92}, 180},     {{-92, 0, 20}, 90},   {{90, 0, -60}, 300},
                          {{-20, 0, -92}, 10},     {{20, 0, 44}, 160}};
    int i = 0;
    for (const Spot& s : spots) {
        kit::Person(world, {.name = "Townsperson_" + std::to_string(i), .parent = parent, .position = s.at,
                            .yawDegrees = s.yaw, .look = kit::TownsfolkLook(i + 3)});
        ++i;
    }
}

}  // namespace

GameObject* BuildArrow(World& world, const char* name, Transform* parent, const Vector3& local, const Color& colour,
                       float size) {
    auto material = Material::Unlit(colour, std::string(name));
    GameObject* arrow = kit::Make(world, name, parent).At(local);
    kit::Make(world, "Head", arrow->transform())
        .At({0, 0, 0}, Quaternion::Euler(180, 0, 0))
        .Mesh(MakeConeMesh(0.5f * size, 0.7f * size, 16), material);
    kit::Make(world, "Shaft", arrow->transform())
        .At({0, 0.7f * size, 0})
        .Mesh(MakeCylinderMesh(0.18f * size, 0.8f * size, 12), material);
    return arrow;
}

CityPlaces BuildPlaces(World& world, Transform* city) {
    CityPlaces places;
    GameObject* buildings = kit::Node(world, "Places", city);
    GameObject* missions = kit::Node(world, "Missions", city);
    for (int i = 0; i < kOrderCount; ++i) {
        MissionPlaces& m = places.missions[static_cast<size_t>(i)];
        m.root = kit::Make(world, "Mission_" + std::to_string(i), missions->transform()).Inactive();
        m.restaurant = Restaurant(world, buildings->transform(), m.root->transform(), i);
        m.customer = Customer(world, buildings->transform(), m.root->transform(), i);
        // A tall arrow over the customer's area, seen from streets away.
        m.deliverPointingArrow =
            BuildArrow(world, "DeliverPointingArrow", m.root->transform(), m.customer.destination->position() + Vector3(0, 6, 0),
                       {0.3f, 0.95f, 0.45f, 1}, 2.2f);
        m.deliverPointingArrow->SetActive(false);
    }

    GameObject* fuel = kit::Node(world, "FuelStations", city);
    for (size_t i = 0; i < kFuelStations.size(); ++i) places.fuel[i] = FuelStation(world, fuel->transform(), kFuelStations[i]);

    GameObject* stops = kit::Node(world, "StopPoints", city);
    for (size_t i = 0; i < kStopPointsX.size(); ++i) {
        GameObject* stop = StopPoint(world, stops->transform(), static_cast<int>(i), kStopPointsX[i]);
        if (i > 0) stop->SetActive(false);  // armed in turn: each shows the next when it has fired
        places.stopPoints.push_back(stop);
    }

    GameObject* people = kit::Node(world, "Townsfolk", city);
    Townsfolk(world, people->transform());

    places.vehicleStart = kit::Point(world, city, "VehicleStartingPosition", L::kStartPoint, {0, L::kStartYaw, 0});
    // Under the ground in a corner: a route from here to here draws nothing.
    places.dummyPoint = kit::Point(world, city, "RouteDummyPoint", {0, -50, 0});
    return places;
}

}  // namespace scenes::gameplay
