// The extras of the gameplay scene that are no panels: the follow camera on the on-foot
// player's camera with the drag area that turns it, the zones of the fuel pumps and the stop
// points, the tutorial hands on the HUD's hints and the performance overlay (F3).
#include "scenes/gameplay/gameplay_extras.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/Scripts/camera_drag_area.h"
#include "game/Scripts/camera_follow.h"
#include "game/Scripts/fuel_pump_trigger.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/mobile_fps_display.h"
#include "game/Scripts/tutorial_hands.h"
#include "game/Scripts/ui_manager.h"
#include "scenes/common/kit.h"

namespace scenes::gameplay {

using namespace engine;

namespace {

CameraFollow* BuildFollowCamera(World& world, const PlayerParts& player, const GameplayHud& hud) {
    auto* follow = player.camera->AddComponent<CameraFollow>();
    follow->Player = player.player->transform();
    // Behind the player as the scene stands them, looking the way they face.
    follow->x = player.player->transform()->eulerAngles().y;
    if (GameObject* managers = world.Find("Managers/GameManager"))
        if (auto* hub = managers->GetComponent<GameManager>()) hub->playerFollowCamera = follow;
    if (GameObject* area = hud.dragArea) area->AddComponent<CameraDragArea>()->cameraFollow = follow;
    return follow;
}

void BuildZones(const CityPlaces& places) {
    for (const FuelPlace& fuel : places.fuel)
        if (fuel.zone) fuel.zone->AddComponent<FuelPumpTrigger>();
    // Each stop point hands over to the next along the main road; the last one to the first.
    const size_t n = places.stopPoints.size();
    for (size_t i = 0; i < n; ++i) {
        auto* stop = places.stopPoints[i]->AddComponent<StopVehicle>();
        stop->triggerAreaOn = places.stopPoints[(i + 1) % n];
    }
}

// The hand image of a hint ("Hand" inside it), or null.
RectTransform* HandOf(const Ref<GameObject>& hint) {
    GameObject* h = hint.get();
    Transform* hand = h ? h->transform()->Find("Hand") : nullptr;
    return hand ? hand->gameObject()->GetComponent<RectTransform>() : nullptr;
}

// The drag hint circles and drags; every tap hint circles. The hand sits at the left end of
// its hint's strip, so the circles stay small enough to keep off the hint's text.
void BuildTutorialHands(const GameplayHud& hud) {
    UIManager* ui = hud.ui;
    if (!ui) return;
    if (RectTransform* hand = HandOf(ui->mobileDrag)) {
        auto* drag = ui->mobileDrag->AddComponent<ScreenDragTutHand>();
        drag->hand = hand;
        drag->circleRadius = 14;
        drag->verticalDistance = 40;
    }
    for (const Ref<GameObject>* hint : {&ui->useJoystick, &ui->tapToEnterAndExit, &ui->tapToMobile, &ui->acceptOrder,
                                        &ui->tapToPickOrder, &ui->putOrder, &ui->takeOrderFormBag,
                                        &ui->tap_GetFastVehicle, &ui->switchHandImage})
        if (RectTransform* hand = HandOf(*hint)) {
            auto* tap = (*hint)->AddComponent<TutorialHandCircle>();
            tap->hand = hand;
            tap->radius = 10;
        }
}

// Hidden until F3; it keeps the frame-rate target the hub sets (60) and takes no touches.
void BuildPerformanceOverlay(World& world) {
    GameObject* canvas = kit::ScreenCanvas(world, MobileFPSDisplay::kCanvasName, {.sortingOrder = 9999});
    Text* text = kit::Label(world, MobileFPSDisplay::kTextName, canvas->transform(), kit::TopLeft(0, 0, 300, 80), "",
                            {18, kit::colour::kText, TextAnchor::UpperLeft});
    text->gameObject()->SetActive(false);
    GameObject* host = kit::Make(world, "PerformanceOverlay", canvas->transform());
    auto* overlay = host->AddComponent<MobileFPSDisplay>();
    overlay->fpsText = text;
    overlay->showFPS = false;
    overlay->fontSize = 18;
    overlay->offset = {16, -296};  // below the minimap
    host->AddComponent<PerformanceOverlayKey>()->display = overlay;
}

}  // namespace

void BuildExtras(World& world, const CityPlaces& places, const PlayerParts& player, const GameplayHud& hud) {
    BuildFollowCamera(world, player, hud);
    BuildZones(places);
    BuildFuelPanels(world, hud);
    BuildShopPanel(world, hud);
    BuildTutorialHands(hud);
    BuildPerformanceOverlay(world);
    BuildAdsWhenAlone(world);
}

}  // namespace scenes::gameplay
