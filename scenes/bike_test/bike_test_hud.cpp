/*
 * Lays out the test scene's on-screen controls under one canvas and returns pointers to the parts
 * that other code connects. Hold buttons carry a component whose held state is read, while click
 * buttons are plain Buttons that get their listeners later. Positions and object names come from
 * BikeTestLayout; the visible labels are given here.
 */
#include "scenes/bike_test/bike_test_hud.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/bike/bike_input_provider.h"
#include "game/bike/ui_button_torvik_pro.h"
#include "scenes/bike_test/bike_test_scene.h"
#include "scenes/common/ui_elements.h"
#include "scenes/common/ui_layout.h"

namespace scenes::bike_test {

namespace {

using namespace engine;
using L = BikeTestLayout;

RectLayout At(const L::ButtonRect& r) { return kit::BottomLeft(r.x, r.y, r.w, r.h); }

// Returns the hold component rather than the panel, since that is what a bike's input is pointed
// at.
Torvik_Pro::UiButton_Torvik_Pro* HoldButton(World& world, Transform* canvas, const L::ButtonRect& r,
                                            const char* label) {
    const kit::ButtonStyle style{kit::colour::kHoldButton, {26, kit::colour::kTextSoft}};
    return kit::LabelledPanel(world, r.name, canvas, At(r), label, style)
        ->AddComponent<Torvik_Pro::UiButton_Torvik_Pro>();
}

// Wired by the scene once the bike tools exist.
Button* ClickButton(World& world, Transform* canvas, const L::ButtonRect& r, const char* label) {
    // No listener is attached here, so a click does nothing until the scene hands the button to
    // the bike switcher or the reset tool.
    return kit::TextButton(world, r.name, canvas, At(r), label);
}

}  // namespace

BikeTestHud BuildBikeTestHud(World& world) {
    Transform* c = kit::ScreenCanvas(world, "HUD")->transform();
    // The six hold fields come from the BikeHoldButtons base, which lets the scene pass the whole
    // hud to WireHoldButtons.
    BikeTestHud hud;
    hud.steerLeft = HoldButton(world, c, L::kSteerLeft, "Left");
    hud.steerRight = HoldButton(world, c, L::kSteerRight, "Right");
    // One control for braking and reversing, like the S key in the hint below.
    hud.reverse = HoldButton(world, c, L::kReverse, "Brake");
    hud.accelerate = HoldButton(world, c, L::kAccelerate, "Throttle");
    hud.handBrake = HoldButton(world, c, L::kHandBrake, "Hand brake");
    hud.wheelie = HoldButton(world, c, L::kWheelie, "Wheelie");
    // A camera rig reads its button's hold like a key press; it looks like the click buttons.
    hud.switchCamera = kit::LabelledPanel(world, L::kSwitchCamera.name, c, At(L::kSwitchCamera), "Camera")
                           ->AddComponent<Torvik_Pro::UiButton_Torvik_Pro>();
    hud.previousBike = ClickButton(world, c, L::kPreviousBike, "< Bike");
    hud.nextBike = ClickButton(world, c, L::kNextBike, "Bike >");
    hud.resetBike = ClickButton(world, c, L::kResetBike, "Reset");
    // Fixed text, not read from the bindings: a changed key has to be changed here too.
    kit::Label(world, "KeysHint", c, kit::TopLeft(20, -16, 860, 40),
               "W throttle   S brake / reverse   A D steer   Space hand brake   Shift wheelie   C camera",
               {20, kit::colour::kTextHint, TextAnchor::UpperLeft});
    return hud;
}

}  // namespace scenes::bike_test
