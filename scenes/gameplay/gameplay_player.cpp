// The on-foot player: a person walking on the character controller (its capsule tagged "Player",
// which the zones look for), the food bag in its hands (hidden until the cook hands it over),
// the walking route line along the city's navmesh, its minimap marker and camera and the camera
// that follows it. Also the phone prop: the hub moves it onto the equipped vehicle; its screen
// carries the phone's world-space canvas.
#include <memory>

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/packages/character_motor.h"
#include "engine/packages/minimap_camera.h"
#include "engine/packages/minimap_item.h"
#include "engine/packages/minimap_route.h"
#include "engine/packages/navmesh_mesh.h"
#include "engine/packages/path_line_drawer.h"
#include "engine/physics/fall_recovery.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/Scripts/third_person_controller.h"
#include "scenes/common/kit.h"
#include "scenes/gameplay/city_builder.h"

namespace scenes::gameplay {

using namespace engine;
using L = CityLayout;

namespace {

// The phone: a body, and on it the screen (the first child of the first child) holding the
// world-space canvas the phone's pages go on. The screen is off while the phone is lowered.
void BuildPhone(World& world, PlayerParts& p) {
    p.phone = kit::Make(world, "Phone").At(L::kStartPoint + Vector3(0, 1.2f, 0));
    GameObject* body = kit::Make(world, "PhoneBody", p.phone->transform())
                           .At({}, Quaternion::Euler(-20, 0, 0))
                           .Box({0.08f, 0.15f, 0.012f}, Material::Lit({0.08f, 0.08f, 0.1f, 1}, "PhoneBody"));
    GameObject* screen = kit::Element(world, "Screen", body->transform(), kit::Centred(280, 500));
    kit::Edit(*screen).At({0, 0, -0.007f}, Quaternion::Euler(0, 180, 0)).Scale({0.00025f, 0.00025f, 0.00025f}).Inactive();
    p.phoneCanvas = screen->AddComponent<Canvas>();
    p.phoneCanvas->setRenderMode(RenderMode::WorldSpace);
    p.phoneCanvas->setSortingOrder(5);
    screen->AddComponent<Image>()->setColor({0.1f, 0.14f, 0.22f, 1});
    kit::Label(world, "Title", screen->transform(), kit::TopLeft(0, -20, 280, 60), "Rider Rush", {30});
}

}  // namespace

PlayerParts BuildPlayer(World& world, const CityPlaces& places) {
    PlayerParts p;
    p.player = kit::Make(world, "Player")
                   .Tag("Player")
                   .At(L::kPlayerStart, Quaternion::Euler(0, L::kPlayerStartYaw, 0));
    const kit::PersonParts body =
        kit::Person(world, {.name = "Body", .parent = p.player->transform(), .look = kit::TownsfolkLook(1), .armsDown = 70});
    GameObject* bag = kit::Make(world, "CarriedFoodBag", body.root->transform())
                          .At({0, 1.0f, 0.34f})
                          .Box({0.34f, 0.3f, 0.24f}, Material::Lit({0.85f, 0.35f, 0.15f, 1}, "FoodBag"))
                          .Inactive();

    // The follow camera; the view's orbit component goes on it with the HUD's drag area.
    p.camera = kit::Make(world, "PlayerCamera")
                   .Tag("MainCamera")
                   .At(L::kPlayerStart + Vector3(-5, 2.6f, 0.6f), Quaternion::Euler(16, 90, 0));
    auto* camera = p.camera->AddComponent<Camera>();
    camera->farClipPlane = 400;
    p.camera->AddComponent<AudioListener>();

    // The capsule first, so the hub can hold it from the start (the controller would add one).
    auto* motor = p.player->AddComponent<CharacterMotor>();
    motor->radius = 0.3f;
    motor->height = 1.8f;
    // A walker who slips through a gap in the colliders comes back where it last stood.
    p.player->AddComponent<FallRecovery>()->fallLimit = -10;
    auto* controller = p.player->AddComponent<ThirdPersonController>();
    p.controller = controller;
    controller->mainCamera = p.camera->transform();
    controller->playerAnimator = body.animator;
    controller->playerFood_Bag = bag;
    controller->walkSpeed = 2.2f;
    controller->runSpeed = 5.5f;

    // One navmesh for the walking route and the minimap route; the route line bakes it from the
    // city's static colliders when it starts.
    auto navmesh = std::make_shared<Navmesh>();
    auto* route = p.player->AddComponent<NavMeshPathLine>();
    route->navmesh = navmesh;
    route->repathDistance = 2;
    p.routeLine = route;
    controller->playerPathDraw = route;

    p.minimapItem = p.player->AddComponent<MinimapItem>();
    p.minimapItem->color = {0.25f, 0.65f, 1.0f, 1};
    p.minimapItem->size = 5;
    GameObject* mapCam = kit::Make(world, "PlayerMinimap");
    p.minimap = mapCam->AddComponent<MinimapCamera>();
    p.minimap->setTarget(p.player->transform());
    p.minimap->viewSize = 35;

    GameObject* mapRoute = kit::Make(world, "MinimapRoute");
    p.minimapRoute = mapRoute->AddComponent<MinimapRoute>();
    p.minimapRoute->navmesh = navmesh;
    p.minimapRoute->startPoint = places.dummyPoint;
    p.minimapRoute->destinationPoint = places.dummyPoint;
    p.minimapRoute->width = 4;

    BuildPhone(world, p);
    return p;
}

}  // namespace scenes::gameplay
