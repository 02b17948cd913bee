// The HUD of each mode: the on-foot controls (drag area, joystick, view toggle), the bike HUD
// (its drive controls, the camera switch, the fuel gauge and the low-fuel icon) and the van's
// pedals. The bike's hold buttons and the van's pedals sit in the same places, so the thumbs
// find them whatever the player drives.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "game/Scripts/on_foot_joystick.h"
#include "game/Scripts/ui_manager.h"
#include "game/bike/ui_button_torvik_pro.h"
#include "scenes/common/kit.h"
#include "scenes/gameplay/gameplay_hud.h"

namespace scenes::gameplay::hud_detail {

using namespace engine;
using Torvik_Pro::UiButton_Torvik_Pro;

namespace {

// The thumbs' places, from the bottom corners.
constexpr RectLayout kSteerLeft = kit::BottomLeft(40, 40, 150, 150);
constexpr RectLayout kSteerRight = kit::BottomLeft(210, 40, 150, 150);
constexpr RectLayout kBrake = kit::Pinned(kit::anchor::kBottomRight, -210, 40, 150, 150);
constexpr RectLayout kThrottle = kit::Pinned(kit::anchor::kBottomRight, -40, 40, 150, 150);
constexpr RectLayout kHandBrake = kit::Pinned(kit::anchor::kBottomRight, -210, 210, 150, 90);
constexpr RectLayout kWheelie = kit::Pinned(kit::anchor::kBottomRight, -40, 210, 150, 90);
constexpr RectLayout kCameraSwitch = kit::BottomLeft(40, 210, 150, 90);

// The keyboard's part, for a player at a desk: a line along the bottom edge, under the buttons.
void KeysHint(World& world, Transform* parent, const RectLayout& rect, const char* keys) {
    Image* strip = kit::Panel(world, "KeysHint", parent, rect, {0.05f, 0.06f, 0.1f, 0.55f});
    strip->setRaycastTarget(false);
    kit::Label(world, "Text", strip->transform(), kit::Inset(0), keys, {16, kit::colour::kTextHint});
}
constexpr RectLayout kDriveKeys = kit::Pinned(kit::anchor::kBottom, 0, 8, 548, 26);

UiButton_Torvik_Pro* HoldButton(World& world, const char* name, Transform* parent, const RectLayout& rect,
                                const char* label) {
    const kit::ButtonStyle style{kit::colour::kHoldButton, {26, kit::colour::kTextSoft}};
    return kit::LabelledPanel(world, name, parent, rect, label, style)->AddComponent<UiButton_Torvik_Pro>();
}

void BuildOnFoot(World& world, Transform* canvas, GameplayHud& hud) {
    GameObject* onFoot = kit::Element(world, "PlayerUI", canvas, kit::Stretched());
    hud.playerUI = onFoot;
    Transform* t = onFoot->transform();
    // First, so every on-foot button lies above it; see-through but it takes the drags.
    Image* drag = kit::Panel(world, "DragArea", t, kit::Stretched({512, 0}, {0, 0}), {0, 0, 0, 0});
    hud.dragArea = drag->gameObject();

    Image* base = kit::Panel(world, "Joystick", t, kit::BottomLeft(60, 60, 220, 220), {0.1f, 0.1f, 0.12f, 0.5f});
    Image* knob = kit::Panel(world, "Knob", base->transform(), kit::Centred(96, 96), {1, 1, 1, 0.7f});
    knob->setRaycastTarget(false);
    kit::Label(world, "Label", knob->transform(), kit::Inset(0), "Walk", {22, kit::colour::kTextDark});
    auto* joystick = base->gameObject()->AddComponent<OnFootJoystick>();
    joystick->knob = knob->gameObject()->GetComponent<RectTransform>();
    joystick->radius = 70;
    hud.joystick = joystick;
    hud.ui->playerJoyStick = base->gameObject();

    KeysHint(world, t, kit::BottomLeft(20, 8, 360, 26), "Keys: W A S D walk, Shift run");
    hud.onFootViewToggle = kit::TextButton(world, "ViewToggle", t,
                                           kit::Pinned(kit::anchor::kBottomRight, -40, 40, 150, 64), "View");
    // Shown by the scene once the hub's near/far view switch is bound to it: a button that
    // does nothing is worse than none.
    hud.onFootViewToggle->gameObject()->SetActive(false);
}

void BuildFuelGauge(World& world, Transform* bikeHud, UIManager& ui) {
    Image* track = kit::Panel(world, "FuelGauge", bikeHud, kit::Pinned(kit::anchor::kTop, 0, -16, 320, 40),
                              kit::colour::kTrack);
    track->setRaycastTarget(false);
    ui.fillImage = kit::FilledImage(world, "Fill", track->transform(), kit::Inset(5), kit::colour::kGood);
    kit::Label(world, "Label", track->transform(), kit::Inset(0), "FUEL", {22, kit::colour::kText});
    Image* low = kit::Panel(world, "LowFuelIcon", bikeHud, kit::Pinned(kit::anchor::kTop, 222, -16, 110, 40),
                            {0.9f, 0.2f, 0.12f, 1});
    low->setRaycastTarget(false);
    kit::Label(world, "Label", low->transform(), kit::Inset(0), "LOW", {22, kit::colour::kText});
    low->gameObject()->SetActive(false);
    ui.fuelIndicator = low;
}

void BuildBike(World& world, Transform* canvas, GameplayHud& hud) {
    GameObject* bike = kit::Element(world, "BikeHUD", canvas, kit::Stretched());
    hud.ui->playerBikeCanvas = kit::AddGroup(*bike, 0);  // the player starts on foot
    Transform* t = bike->transform();
    GameObject* drive = kit::Element(world, "DriveControls", t, kit::Stretched());
    hud.ui->bikePanelCanvas = kit::AddGroup(*drive, 1);
    Transform* d = drive->transform();
    hud.steerLeft = HoldButton(world, "SteerLeftButton", d, kSteerLeft, "Left");
    hud.steerRight = HoldButton(world, "SteerRightButton", d, kSteerRight, "Right");
    hud.reverse = HoldButton(world, "BrakeButton", d, kBrake, "Brake");
    hud.accelerate = HoldButton(world, "ThrottleButton", d, kThrottle, "Throttle");
    hud.handBrake = HoldButton(world, "HandBrakeButton", d, kHandBrake, "Hand brake");
    hud.wheelie = HoldButton(world, "WheelieButton", d, kWheelie, "Wheelie");
    // The view switch stays usable on an empty tank.
    hud.switchCamera = HoldButton(world, "CameraButton", t, kCameraSwitch, "Camera");
    KeysHint(world, t, kDriveKeys, "W throttle, S brake, A/D steer, Space hand brake, Shift wheelie, C view");
    BuildFuelGauge(world, t, *hud.ui);
}

void BuildVan(World& world, Transform* canvas, GameplayHud& hud) {
    GameObject* van = kit::Element(world, "VanUI", canvas, kit::Stretched());
    hud.vanUI = van;
    Transform* t = van->transform();
    hud.vanSteerLeft = HoldButton(world, "SteerLeftButton", t, kSteerLeft, "Left");
    hud.vanSteerRight = HoldButton(world, "SteerRightButton", t, kSteerRight, "Right");
    hud.vanBrake = HoldButton(world, "BrakeButton", t, kBrake, "Brake");
    hud.vanThrottle = HoldButton(world, "ThrottleButton", t, kThrottle, "Gas");
    hud.vanHandBrake = HoldButton(world, "HandBrakeButton", t, kHandBrake, "Hand brake");
    KeysHint(world, t, kDriveKeys, "W gas, S brake / reverse, A/D steer, Space hand brake");
    van->SetActive(false);
}

}  // namespace

void BuildModeControls(World& world, Transform* canvas, GameplayHud& hud) {
    BuildOnFoot(world, canvas, hud);
    BuildBike(world, canvas, hud);
    BuildVan(world, canvas, hud);
}

}  // namespace scenes::gameplay::hud_detail
