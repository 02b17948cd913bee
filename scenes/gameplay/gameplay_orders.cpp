// The orders wired onto the city: the cycle and its records, a pickup on each restaurant and a
// hand-over on each customer, the areas in front of them, the bikes' bags and the vans' doors,
// and the people's walk and carry pose.
#include "scenes/gameplay/gameplay_orders.h"

#include <cctype>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/packages/minimap_item.h"
#include "engine/packages/outline_highlight.h"
#include "game/Scripts/bike_data.h"
#include "game/Scripts/deliver_bag_trigger.h"
#include "game/Scripts/deliver_point.h"
#include "game/Scripts/food_delivery_manager.h"
#include "game/Scripts/pick_up_point.h"
#include "game/Scripts/square_region_creator.h"
#include "game/Scripts/third_person_controller.h"
#include "scenes/common/kit.h"

namespace scenes::gameplay {

using namespace engine;

namespace {

constexpr Color kRestaurantMapColour{1.0f, 0.8f, 0.1f, 1};
constexpr Color kCustomerMapColour{0.3f, 0.95f, 0.45f, 1};

Outline* AddOutline(GameObject* object, const Color& colour) {
    if (!object) return nullptr;
    auto* outline = object->AddComponent<Outline>();
    outline->setOutlineColor(colour);
    outline->setOutlineWidth(0.04f);
    outline->setEnabled(false);
    return outline;
}

void MapIcon(GameObject* place, const Color& colour) {
    auto* icon = place->AddComponent<MinimapItem>();
    icon->color = colour;
    icon->size = 9;
}

// A child found by name below `root`, with a warning when the model lacks it.
Transform* Part(Transform* root, const char* name) {
    Transform* found = root ? root->Find(name) : nullptr;
    if (!found) Log::Warning(Log::Str("Orders: '", root ? root->gameObject()->name() : "?", "' has no part '", name, "'"));
    return found;
}

// The person of a pickup or a hand-over (the two components name these fields alike).
template <class Zone>
void WirePerson(Zone& zone, const kit::PersonParts& person, GameObject* bag, GameObject* arrow, Transform* walkTarget,
                const Color& highlight, bool carrying) {
    zone.characterOutline = AddOutline(person.root, highlight);
    zone.character = person.root;
    zone.characterAnimator = person.animator;
    zone.food_bag = bag;
    zone.characterArrow = arrow;
    zone.targetPoint = walkTarget;
    if (person.animator) GiveWalkAndCarry(*person.animator, carrying);
}

void WirePickup(const RestaurantPlace& r, int i) {
    auto* pickup = r.pickup->AddComponent<PickUpPoint>();
    WirePerson(*pickup, r.cook, r.cookFoodBag, r.cookArrow, r.walkTarget, kRestaurantMapColour, true);
    pickup->TriggerParticle = r.triggerParticle;
    pickup->characteratype = i % 2 == 0 ? Character::Male : Character::Female;
    r.area->AddComponent<SquareRegionCreator>();
    MapIcon(r.pickup, kRestaurantMapColour);
}

void WireCustomer(const CustomerPlace& c, int i) {
    auto* deliver = c.zone->AddComponent<DeliverPoint>();
    WirePerson(*deliver, c.customer, c.customerFoodBag, c.customerArrow, c.walkTarget, kCustomerMapColour, false);
    deliver->triggerArea = c.zone;
    deliver->deliverCharacterType = i % 2 == 0 ? DeliverCharacter::Female : DeliverCharacter::Male;
    c.area->AddComponent<SquareRegionCreatorDeliver>();
    MapIcon(c.deliverPoint, kCustomerMapColour);
}

MissionData Mission(const MissionPlaces& m) {
    MissionData d;
    d.pickUpPoint = m.restaurant.pickup;
    d.pickUpDestinationPoint = m.restaurant.destination;
    d.pickPointArrow = m.restaurant.pickPointArrow;
    d.deliverPoint = m.customer.deliverPoint;
    d.devliverDestinationPoint = m.customer.destination;
    d.deliverArrow = m.customer.deliverArrow;
    d.deliverPointingArrow = m.deliverPointingArrow;
    return d;
}

// The raised phone in front of the rider's eyes, where the order pages on it can be read and
// pressed: 0.2 m ahead of the first-person camera (the phone then fills half the picture's
// height) and a little below its line of sight.
void RaisePhoneIntoView(BikeData* bike) {
    Transform* mount = bike ? bike->mobileParent.get() : nullptr;
    GameObject* eyes = bike ? bike->fpsCamera.get() : nullptr;
    if (!mount || !eyes) return;
    bike->mobilePosition = mount->InverseTransformPoint(eyes->transform()->TransformPoint({0, -0.04f, 0.2f}));
}

void WireBikeBag(GameObject* bag) {
    if (!bag) return;
    Transform* zone = Part(bag->transform(), "BagZone");
    if (!zone) return;
    auto* trigger = zone->gameObject()->AddComponent<DeliverBagTrigger>();
    if (Transform* box = Part(bag->transform(), "Box")) trigger->deliverBadOutine = AddOutline(box->gameObject(), {1.0f, 0.95f, 0.4f, 1});
    trigger->bag_Open = Part(bag->transform(), "BagLid");
    if (Transform* food = Part(bag->transform(), "BagFood")) trigger->food_Bag = food->gameObject();
}

void WireVanDoors(GameObject* doors) {
    if (!doors) return;
    Transform* zone = Part(doors->transform(), "RearDoorZone");
    if (!zone) return;
    auto* trigger = zone->gameObject()->AddComponent<VanDeliverTrigger>();
    trigger->door1 = Part(doors->transform(), "RearDoor_Left");
    trigger->door2 = Part(doors->transform(), "RearDoor_Right");
    if (Transform* food = Part(doors->transform(), "VanFood")) trigger->foodBag = food->gameObject();
    // The doors' own highlight: both leaves, under their hinges.
    trigger->vanDoor = AddOutline(doors, {1.0f, 0.95f, 0.4f, 1});
}

}  // namespace

std::string DisplayName(const char* placeName) {
    std::string out;
    for (const char* p = placeName; p && *p; ++p) {
        if (p != placeName && std::isupper(static_cast<unsigned char>(*p))) out += ' ';
        out += *p;
    }
    return out;
}

FoodDeliveryManager* BuildOrders(World& world, const CityPlaces& places, const Vehicles& vehicles,
                                 const PlayerParts& player, const GameplayHud& hud) {
    GameObject* root = kit::Node(world, "Orders", nullptr);
    auto* orders = root->AddComponent<FoodDeliveryManager>();
    for (int i = 0; i < kOrderCount; ++i) {
        const MissionPlaces& m = places.missions[static_cast<size_t>(i)];
        orders->missionData.push_back(Mission(m));
        orders->missions.push_back(m.root);
        WirePickup(m.restaurant, i);
        WireCustomer(m.customer, i);
    }
    BuildPhonePages(world, *orders, player, hud);
    BuildOrderHud(world, *orders, places, hud);

    for (const BikeParts& bike : vehicles.bikes) {
        WireBikeBag(bike.bag);
        RaisePhoneIntoView(bike.data);
    }
    for (const VanParts& van : vehicles.vans) WireVanDoors(van.rearDoors);

    // The player walks by its speed and holds the bag in both arms.
    if (ThirdPersonController* walker = player.controller)
        if (Animator* body = walker->playerAnimator.get()) {
            GiveWalkAndCarry(*body, false, true);
            walker->animator = body;
        }
    return orders;
}

}  // namespace scenes::gameplay
